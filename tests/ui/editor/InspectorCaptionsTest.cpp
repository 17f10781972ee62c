#include "DocumentWindowFixture.h"
#include "inspector/claProperties.h"
#include "inspector/ui/claPropertiesEdit.h"
#include "inspector/claPropertyEdit.h"
#include "pages/claItemKinds.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "support/Languages.h"

#include <QFontMetrics>

namespace {

// Every caption the inspector shows fits its column in the document window, in each language.
class InspectorCaptionsTest : public DocumentWindowFixture, public testing::WithParamInterface<const char*>
{
protected:
    // The captions of the built rows that the inspector would cut short.
    QStringList CutCaptions(const std::function<void(claProperties&)>& build, int32_t width) const
    {
        claProperties inspector;
        build(inspector);
        QFont font = QApplication::font();
        font.setPixelSize(claPropertyEdit::CaptionTextSize);
        const QFontMetrics metrics(font);
        QStringList cut;
        for (const SectionPtr& section : inspector.Section)
            for (const PropertyElementPtr& element : section->Properties)
                if (const auto* row = dynamic_cast<const claPropertyEdit*>(element.get()))
                    if (metrics.horizontalAdvance(row->Caption) > row->CaptionWidthLimit(width))
                        cut << row->Caption;
        return cut;
    }
};

TEST_P(InspectorCaptionsTest, EveryRowCaptionFitsItsColumn)
{
    LoadLanguage(QString::fromLatin1(GetParam()));
    winDocument& window = Shell->NewFile();
    const int32_t width = window.canProperties->width();
    claProject& project = window.Project();
    claPage& page = *project.Page(1);
    QStringList cut = CutCaptions([&](claProperties& p) { project.BuildProperties(p); }, width);
    cut << CutCaptions([&](claProperties& p) { page.CallBuildProperties(p); }, width);
    page.Area.Append(std::make_shared<claPageArea>(&project, std::make_shared<claDynamicVariables>(), 1, QStringLiteral("Area")));
    claPageArea& area = *page.Area(page.Area.Count());
    cut << CutCaptions([&](claProperties& p) { area.CallBuildProperties(p); }, width);
    for (const QString& tag : claItemKinds::PaletteOrder()) {
        const PageItemPtr item = claItemKinds::Create(tag, &project, std::make_shared<claDynamicVariables>());
        if (!item)
            continue;
        area.Item.Append(item);
        for (const QString& caption : CutCaptions([&](claProperties& p) { item->CallBuildProperties(p); }, width))
            cut << tag + QStringLiteral(": ") + caption;
    }
    cut.removeDuplicates();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, InspectorCaptionsTest, testing::Values("English", "German"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}
