#include "DocumentWindowFixture.h"
#include "inspector/InspectorDrawing.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEdit.h"
#include "inspector/claPropertyEditButton.h"
#include "inspector/claPropertyEditFile.h"
#include "inspector/claPropertyEditPopup.h"
#include "inspector/ui/claPropertiesEdit.h"
#include "pages/claItemKinds.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "services/Pictures.h"
#include "support/Languages.h"

#include <QFontMetrics>

namespace {

// Every fixed text the inspector shows fits where it is drawn in the document window, in each
// language: row captions, pop-up entries, button captions and the note of a file row without a
// file, for the project, a page, an area and every item kind, selected and edited.
class InspectorCaptionsTest : public DocumentWindowFixture, public testing::WithParamInterface<const char*>
{
protected:
    using Build = std::function<void(claProperties&)>;

    // The texts of the built rows that the inspector would cut short, and of the rows that each
    // entry of the built pop-ups brings when it is chosen.
    QStringList CutTexts(const Build& build) const
    {
        claProperties inspector;
        build(inspector);
        QStringList cut = CutTextsOf(inspector);
        for (const PropertyEditPtr& row : RowsOf(inspector))
            if (auto* popup = dynamic_cast<claPropertyEditPopup*>(row.get()))
                for (const claPropertyEditPopup::Choice& choice : popup->Choices())
                    if (!choice.IsSeperator && popup->Choose(choice.Tag)) {
                        claProperties chosen;
                        build(chosen);
                        cut << CutTextsOf(chosen);
                    }
        return cut;
    }

    static QList<PropertyEditPtr> RowsOf(const claProperties& inspector)
    {
        QList<PropertyEditPtr> rows;
        for (const SectionPtr& section : inspector.Section)
            for (const PropertyElementPtr& element : section->Properties)
                if (auto row = std::dynamic_pointer_cast<claPropertyEdit>(element))
                    rows << row;
        return rows;
    }

    QStringList CutTextsOf(const claProperties& inspector) const
    {
        QFont font = QApplication::font();
        font.setPixelSize(claPropertyEdit::CaptionTextSize);
        QFont italic = font;
        italic.setItalic(true);
        QStringList cut;
        const auto check = [&cut](const QString& text, int32_t limit, const QFont& shown) {
            const QFontMetrics metrics(shown);
            if (metrics.elidedText(text, Qt::ElideRight, limit) != text)
                cut << QStringLiteral("%1 (%2 > %3)").arg(text).arg(metrics.horizontalAdvance(text)).arg(limit);
        };
        // The editor box is the right half of the row; pop-ups and buttons leave 32 pixels of it
        // to their caps, a file row the width of its icon and 6 pixels.
        const int32_t editorWidth = RowWidth / 2;
        const int32_t capsLimit = editorWidth - 32;
        const auto fileLimit =
            static_cast<int32_t>(editorWidth - InspectorDrawing::PictureOf(picPropertyFile()).width() / 2.0 - 6);
        for (const PropertyEditPtr& row : RowsOf(inspector)) {
            check(row->Caption, row->CaptionWidthLimit(RowWidth), font);
            if (const auto* popup = dynamic_cast<const claPropertyEditPopup*>(row.get()))
                for (const claPropertyEditPopup::Choice& choice : popup->Choices())
                    if (!choice.IsSeperator && !FixedNames.contains(choice.Text))
                        check(choice.Text, capsLimit, font);
            if (const auto* button = dynamic_cast<const claPropertyEditButton*>(row.get()))
                check(button->ButtonCaption, capsLimit, font);
            if (dynamic_cast<const claPropertyEditFile*>(row.get()))
                check(Multilingual::GetString(QStringLiteral("PropertyFileNoFileSelected")),
                      fileLimit, italic);
        }
        return cut;
    }

    // Names that are shown as they are in every language: the media players' own names.
    const QStringList FixedNames = {QStringLiteral("Windows Media Player")};
    // The width the inspector's sections give their rows.
    int32_t RowWidth = 0;
};

TEST_P(InspectorCaptionsTest, EveryTextFitsItsPlace)
{
    LoadLanguage(QString::fromLatin1(GetParam()));
    winDocument& window = Shell->NewFile();
    RowWidth = window.canProperties->width() - 2;
    claProject& project = window.Project();
    claPage& page = *project.Page(1);
    QStringList cut = CutTexts([&](claProperties& p) { project.BuildProperties(p); });
    cut << CutTexts([&](claProperties& p) { page.CallBuildProperties(p); });
    page.Area.Append(std::make_shared<claPageArea>(&project, std::make_shared<claDynamicVariables>(), 1, QStringLiteral("Area")));
    claPageArea& area = *page.Area(page.Area.Count());
    cut << CutTexts([&](claProperties& p) { area.CallBuildProperties(p); });
    for (const QString& tag : claItemKinds::PaletteOrder()) {
        const PageItemPtr item = claItemKinds::Create(tag, &project, std::make_shared<claDynamicVariables>());
        if (!item)
            continue;
        area.Item.Append(item);
        area.Selected.Clear();
        area.Selected.Append(item);
        const Build selected = [&](claProperties& p) {
            area.EditSelectedItem = false;
            area.CallBuildProperties(p);
        };
        const Build edited = [&](claProperties& p) { item->CallBuildProperties(p); };
        for (const Build& build : {selected, edited})
            for (const QString& text : CutTexts(build))
                cut << tag + QStringLiteral(": ") + text;
    }
    area.Selected.Clear();
    cut.removeDuplicates();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, InspectorCaptionsTest, testing::Values("English", "German"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}
