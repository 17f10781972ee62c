#pragma once

#include "platform/Dictionary.h"

#include <QString>

// One rule set: the declarations of a class rule ("" key) and of its pseudo-class rules
// ("link", "visited", "hover", "active"), kept in the order they were added.
class claStyleSheet
{
public:
    claStyleSheet() = default;
    virtual ~claStyleSheet() = default;

    // Stores body under key, without one trailing line end; a present key is replaced.
    virtual void AddStyle(const QString& body, const QString& key);
    // body without one trailing line end, as AddStyle stores it.
    static QString WithoutLineEnd(const QString& body);
    static QStringView WithoutLineEnd(QStringView body);
    // Every key of this set is in other with a body equal but for letter case. Keys only other
    // has are not looked at: callers of one prefix always fill the same keys.
    virtual bool IsEqual(const claStyleSheet& other) const;

    Dictionary Style;
};
