/*
 * Keeps a frame as two bag values, an address and a scrollbar flag, and turns them into an iframe
 * when the site is built. Event_Construct sets their defaults, the inspector edits them under the
 * same keys, and Event_Export reads them back. Drawing in the editor uses neither value, only the
 * box made in Event_Construct, which must therefore have run first.
 */
#include "items/frame/claItemFrame.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claStylesheets.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEditCheckbox.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditText.h"
#include "model/EndOfLine.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

void claItemFrame::Event_Construct()
{
    Type = QStringLiteral("Frame");
    Bag().SetDefault(FrameUrlKey, DefaultUrl);
    Bag().SetDefault(ShowScrollbarsKey, true);
    Box = std::make_unique<claTranslucentItemBox>(picToolIconFrame());
    MinWidth = MinimumSize;
    MinHeight = MinimumSize;
}

PageItemPtr claItemFrame::Event_Duplicate(claProject* project, claMedia*, claMedia*)
{
    // The media arguments go unused: the frame's own values are an address and a flag, with no
    // picture to carry over.
    return New<claItemFrame>(project, Bag().Duplicate());
}

void claItemFrame::Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t,
                                int32_t)
{
    // Size and border come from the class alone; shapes use the same prefix and share equal rules.
    const QString rules = QStringLiteral("width:%1px;").arg(width) + EndOfLine()
        + QStringLiteral("height:%1px;").arg(height) + EndOfLine() + QStringLiteral("border-width:0px;") + EndOfLine();
    // AddStyle returns the class name that the iframe tag below has to carry to get these rules.
    const QString className = Checked(file.Style).AddStyle(QStringLiteral("rectangle"), rules);
    const bool scrollbars = Bag().BooleanValue(ShowScrollbarsKey);
    file.Write(QStringLiteral("<iframe src=\"") + website.GetHtmlString(Bag().StringValue(FrameUrlKey))
               + QStringLiteral("\" class=\"") + className + QLatin1Char('"'));
    // With auto the browser shows scrollbars only when the framed page is larger than the frame;
    // no suppresses them.
    file.WriteLine(QStringLiteral(" scrolling=\"") + (scrollbars ? QStringLiteral("auto") : QStringLiteral("no"))
                   + QStringLiteral("\">"));
    file.WriteLine(QStringLiteral("</iframe>"));
}

void claItemFrame::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double)
{
    Checked(Box.get()).Draw(g, x, y, width, height);
}

void claItemFrame::Event_BuildPropertiesSelected(claProperties& inspector)
{
    auto section = std::make_shared<claPropertyEditSection>(Multilingual::GetString(QStringLiteral("FramePropertyFrame")));
    section->Properties.Append(std::make_shared<claPropertyEditText>(
        Dyn, Multilingual::GetString(QStringLiteral("FramePropertyUrlOfFrameContent")), FrameUrlKey,
        claPropertyEditText::TypeText, nullptr, QString()));
    section->Properties.Append(std::make_shared<claPropertyEditCheckbox>(
        Dyn, Multilingual::GetString(QStringLiteral("FramePropertyShowScrollbars")), ShowScrollbarsKey, nullptr));
    inspector.Section.Append(section);
}
