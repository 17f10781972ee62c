/*
 * A page item that leaves its content to a claCode part: export, inspector rows, media use and a
 * change of project are all passed on to it. The item itself only draws the placeholder box. Both
 * parts are made in Event_Construct, which therefore has to run before the other events.
 */
#include "items/code/claItemCode.h"

#include "build/claHtmlFile.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertyEditSection.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

void claItemCode::Event_Construct()
{
    Type = QStringLiteral("Code");
    Code = std::make_unique<claCode>(Dyn, QString(), Base, QStringLiteral("CodePropertyHtmlCode"));
    Box = std::make_unique<claTranslucentItemBox>(picToolIconCode());
}

PageItemPtr claItemCode::Event_Duplicate(claProject* project, claMedia*, claMedia*)
{
    return New<claItemCode>(project, Bag().Duplicate());
}

void claItemCode::Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t, int32_t, int32_t, int32_t)
{
    // The item's size and position are ignored here: the code goes out without a wrapper element
    // of its own.
    file.Write(Checked(Code.get()).Export(&file, &website));
}

void claItemCode::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double)
{
    Checked(Box.get()).Draw(g, x, y, width, height);
}

void claItemCode::Event_BuildPropertiesSelected(claProperties& inspector)
{
    auto section = std::make_shared<claPropertyEditSection>(Multilingual::GetString(QStringLiteral("CodePropertyHtmlCode")));
    Checked(Code.get()).CallBuildProperties(*section);
    inspector.Section.Append(section);
}

void claItemCode::Event_UseMedia(Dictionary& used)
{
    Checked(Code.get()).CallUseMedia(used);
}

void claItemCode::Event_SetBase(claProject* project)
{
    Checked(Code.get()).CallSetBase(project);
}
