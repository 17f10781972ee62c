/*
 * Works out the names pages get in the built site and keeps alias names valid and unique among
 * siblings. IsValid judges a name as it stands, while Repair cleans, shortens and numbers one
 * until it is free; both compare through Taken, which looks at output names and not at the pages'
 * bare names.
 */
#include "pages/claAliasName.h"

#include "model/claProject.h"
#include "pages/claPage.h"
#include "pages/claPageTree.h"
#include "platform/SafeOutput.h"
#include "services/App.h"

#include <algorithm>

namespace {

// Counts UTF-8 bytes, not characters: "ü" takes two.
bool FitsBytes(const QString& name)
{
    return name.toUtf8().size() <= claAliasName::MaximumBytes;
}

// The page with this id is left out so that it does not clash with its own name; Repair passes 0
// for a page that does not exist yet.
bool Taken(const claProject& project, const QString& name, int32_t id, int32_t parent)
{
    return std::any_of(project.Page.begin(), project.Page.end(), [&](const PagePtr& page) {
        return page->Id() != id && page->Bag().IntegerValue(claPage::ParentKey) == parent
            && claAliasName::OutputName(*page).compare(name, Qt::CaseInsensitive) == 0;
    });
}

QString WithoutForbiddenCharacters(const QString& name)
{
    QString clean;
    for (const QChar c : name)
        clean += c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F ? QLatin1Char('_') : c;
    // Replaces the dots and adds one "_" in front: an empty name becomes "_", "." becomes "__" and
    // ".." becomes "___".
    if (clean.isEmpty() || clean == QLatin1String(".") || clean == QLatin1String(".."))
        clean.replace(QLatin1Char('.'), QLatin1Char('_')).prepend(QLatin1Char('_'));
    return clean;
}

// The base shortened, a whole character at a time, until base + tail fits.
QString Fitted(QString base, const QString& tail)
{
    // A surrogate pair goes as one, since half of it is no valid character. The tail is never cut,
    // so it must fit by itself; Repair sees to that by limiting the extension to 127 bytes.
    while (!base.isEmpty() && !FitsBytes(base + tail))
        base.chop(base.size() >= 2 && base.at(base.size() - 1).isLowSurrogate() ? 2 : 1);
    return base + tail;
}

}

QString claAliasName::OutputName(const claPage& page)
{
    const claDynamicVariables& bag = page.Bag();
    const QString name = bag.StringValue(claPage::NameKey);
    if (!bag.StringValue(claPage::AliasKey).isEmpty() || bag.BooleanValue(claPage::HasSubPagesKey))
        return name;
    return name + QLatin1Char('.') + App::Preferences().CodeFileSuffix;
}

bool claAliasName::IsValid(const claProject& project, const QString& name, int32_t id, int32_t parent)
{
    return SafeOutput::IsSafeName(name) && FitsBytes(name) && !Taken(project, name, id, parent);
}

QString claAliasName::Repair(const claProject& project, const QString& fileName, int32_t parent)
{
    const QString clean = WithoutForbiddenCharacters(fileName);
    // The extension is what follows the last "." that is not the first character.
    const qsizetype dot = clean.lastIndexOf(QLatin1Char('.'));
    // An extension that leaves no room for a base and a number is taken as part of the base.
    const bool split = dot > 0 && clean.mid(dot).toUtf8().size() <= MaximumBytes / 2;
    // In ".htaccess" the only dot comes first, so the whole name is the base and a number goes at
    // its end.
    const QString base = split ? clean.left(dot) : clean;
    const QString extension = split ? clean.mid(dot) : QString();
    QString candidate = Fitted(base, extension);
    // If "photo.jpg" is taken, "photo_1.jpg" is tried next. The base is fitted anew each time
    // because a longer number needs more bytes.
    for (int n = 1; Taken(project, candidate, 0, parent); ++n)
        candidate = Fitted(base, QLatin1Char('_') + QString::number(n) + extension);
    return candidate;
}
