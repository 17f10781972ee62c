#pragma once

#include "model/claItemPart.h"

#include <QStringList>

// The meta tags of the project or of a page, stored as one String under "MetaTags" in the
// owner's bag: records each ended by CR, fields separated by BS (name, content, http-equiv
// "1" or "0"). Only text closed by a CR forms a record.
class claMetaTags : public claItemPart
{
public:
    claMetaTags(DynPtr dyn, const QString& prefix, claProject* project);

    // The meta elements of this list, then those of other's list whose names this list does not
    // use (letter case ignored); each element followed by the build's line end.
    QString Export(const claMetaTags& other) const;

    // The records of a list, without their closing CR; text after the last CR is dropped.
    static QStringList Records(const QString& list);
    // Field n (from 1) of a record; "" beyond the last field.
    static QString Field(const QString& record, int n);
    // A record from its parts, with its closing CR. CR, LF and BS are dropped from name and
    // content so a record can never be split by its own separators.
    static QString MakeRecord(const QString& name, const QString& content, bool httpEquiv);

    // The bag key of the list, after the owner's prefix.
    static inline const QString ListKey = QStringLiteral("MetaTags");
    static inline const QChar RecordEnd = QChar(13);
    static inline const QChar FieldSeparator = QChar(8);

protected:
    void Event_BuildProperties(claPropertyEditSection& section) override;

private:
    QStringList OwnRecords() const;
    static QString GetTag(const QString& record);
};
