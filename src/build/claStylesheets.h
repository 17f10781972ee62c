#pragma once

#include <QString>
#include <memory>

class claStyleSheet;
class claStylesheetStore;
class claTextFile;

// A page's front to the style stores: every request goes to the page's own store when the
// preferences keep style rules inside the pages, otherwise to the build's global store.
class claStylesheets
{
public:
    // store: the build's global store; file: the page's own text file.
    claStylesheets(std::shared_ptr<claStylesheetStore> store, std::shared_ptr<claTextFile> file);
    virtual ~claStylesheets() = default;

    virtual QString AddStyle(const QString& prefix, const QString& css);
    virtual QString AddPseudoStyle(const QString& prefix, const std::shared_ptr<claStyleSheet>& sheet);
    // Writes the page's own rules into the page's file.
    virtual void ExportLocalStyle();
    // Tells the global store that page links its file.
    void NoteLink(const QString& page);

    // The file this page's rules stand in; paths inside rules are relative to it.
    std::shared_ptr<claTextFile> File;

private:
    // The store the preference chooses now.
    claStylesheetStore& Target() const;

    std::shared_ptr<claStylesheetStore> GlobalStyles;
    std::shared_ptr<claStylesheetStore> LocalStyles;
};
