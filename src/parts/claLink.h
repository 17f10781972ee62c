#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

class Dictionary;
class claCreateWebsite;
class claHtmlFile;
class claProject;

// Works on one link record: the target of a picture item or a text run, stored as one bag value
// under "Link". A record is its fields joined by TAB: kind ("0" page, "1" e-mail, "2" media file,
// "3" custom address), new window ("1" or "0"), target, and for a page its element ("0" the page,
// "1" its news feed). The empty text and the Int32 -1 stand for no target.
class claLink
{
public:
    enum Kind : int32_t { KindPage = 0, KindEmail = 1, KindFile = 2, KindCustom = 3 };

    explicit claLink(claProject* project);
    virtual ~claLink() = default;

    // Runs the link dialog on Link; true when the user confirmed a kind, and Link then holds the
    // new record.
    virtual bool Edit();
    // The link dialog, answering the new record or "" when cancelled; the user interface sets
    // it. Without one Edit changes nothing.
    using LinkEditor = std::function<QString(claLink& link)>;
    static void SetEditor(LinkEditor editor);
    // The href value for Link, already escaped for a double-quoted attribute; also replaces the
    // attributes GetParams returns.
    virtual QString GetAdress(claHtmlFile& file, claCreateWebsite& website);
    virtual void SetBase(claProject* project);
    // " target=\"_blank\"" and a media file's title, as the last GetAdress left them.
    virtual QString GetParams() const;
    // Marks the media id of a media-file record.
    virtual void UseMedia(Dictionary& used) const;

    // Field n (from 1) of a record in its text form; "" beyond the last field.
    static QString Field(const QVariant& record, int n);
    // The whole number a field starts with; 0 when it starts with none.
    static int32_t NumericField(const QVariant& record, int n);
    // A record from its parts; a negative element writes no fourth field. TAB, CR and LF are
    // dropped from the target so the record can never be split by its own separator.
    static QString MakeRecord(int32_t kind, bool newWindow, const QString& target, int32_t element = -1);

    QVariant Link;
    claProject* Base = nullptr;

private:
    QString PageAddress(claHtmlFile& file, claCreateWebsite& website) const;
    QString MediaAddress(claHtmlFile& file, claCreateWebsite& website);

    QString Params;
};
