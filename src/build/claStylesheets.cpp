/*
 * Sends each of a page's style requests to one of two stores, chosen by a preference that is read
 * anew at every request. File is settled once, in the constructor, so the preference must stay the
 * same while a page is exported.
 */
#include "build/claStylesheets.h"

#include "services/App.h"
#include "build/claStylesheetStore.h"
#include "platform/NilObjectException.h"

claStylesheets::claStylesheets(std::shared_ptr<claStylesheetStore> store, std::shared_ptr<claTextFile> file)
    : GlobalStyles(std::move(store))
    , LocalStyles(std::make_shared<claStylesheetStore>(file))
{
    File = App::Preferences().CodeFileStylesheetsInternal ? file : Checked(GlobalStyles).File;
}

QString claStylesheets::AddStyle(const QString& prefix, const QString& css)
{
    return Target().AddStyle(prefix, css);
}

QString claStylesheets::AddPseudoStyle(const QString& prefix, const std::shared_ptr<claStyleSheet>& sheet)
{
    return Target().AddPseudoStyle(prefix, sheet);
}

void claStylesheets::ExportLocalStyle()
{
    // Has nothing to write when the preference chose the global store for all requests.
    LocalStyles->ExportStyle();
}

void claStylesheets::NoteLink(const QString& page)
{
    Checked(GlobalStyles).NoteLink(page);
}

claStylesheetStore& claStylesheets::Target() const
{
    return App::Preferences().CodeFileStylesheetsInternal ? *LocalStyles : Checked(GlobalStyles);
}
