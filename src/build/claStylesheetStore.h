#pragma once

#include "platform/OneBasedList.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <utility>

class claStyleSheet;
class claTextFile;

// The rule sets of one output file. An equal rule set asked for again with the same prefix gets
// the name it got the first time; ExportStyle writes every set once under its name.
class claStylesheetStore
{
public:
    explicit claStylesheetStore(std::shared_ptr<claTextFile> file);
    virtual ~claStylesheetStore() = default;

    // Registers a set holding only the class rule css; returns its class name.
    virtual QString AddStyle(const QString& prefix, const QString& css);
    // Returns the name of an equal stored set whose name begins with prefix (letter case
    // ignored), else registers sheet under prefix + "_" + the next counter value.
    virtual QString AddPseudoStyle(const QString& prefix, const std::shared_ptr<claStyleSheet>& sheet);
    // Writes every set as CSS rules into File, in registration order.
    virtual void ExportStyle();
    // Notes a page that links File, so that a build that renames File can link it anew.
    void NoteLink(const QString& page) { mLinkingPages.append(page); }
    // The pages noted by NoteLink, in the order they were written.
    const QStringList& LinkingPages() const { return mLinkingPages; }

    std::shared_ptr<claTextFile> File;

private:
    // AddPseudoStyle's work for a request not seen before.
    QString Register(const QString& prefix, const std::shared_ptr<claStyleSheet>& sheet);
    // Appends the rule of selector with body to text, in the file's own line ends, its last line
    // ended by the next rule or by the write of text.
    static void AppendRule(QString& text, const QString& selector, QStringView body);
    // A set's entries as the index compares them: each rule's key and body case-folded, in
    // sorted order. A body without capitals shares the set's text.
    using Entries = QList<std::pair<QString, QString>>;
    // The first stored set equal to the given entries (see claStyleSheet::IsEqual) whose name
    // begins with prefix; 0 when there is none.
    int FindEqual(const QString& prefix, const Entries& entries) const;
    static Entries FoldedEntries(const claStyleSheet& sheet);

    OneBasedList<std::shared_ptr<claStyleSheet>> Style;
    OneBasedList<QString> StyleName;
    // The numbers in Style of the stored sets, by their folded entries.
    QHash<Entries, QList<int>> StyleByEntries;
    // The name each class rule of AddStyle got, by prefix and body as the set stores it: the key
    // shares the set's text, as a large site asks for a hundred thousand rules.
    QHash<std::pair<QString, QString>, QString> NameByClassRule;
    // The name each request of AddPseudoStyle got, by prefix and set exactly as asked (see
    // RequestKey).
    QHash<QString, QString> NameByRequest;
    int32_t Counter = 0;
    QStringList mLinkingPages;
};
