#pragma once

#include "platform/Dictionary.h"

#include <QColor>
#include <QDateTime>
#include <memory>

class BinaryStream;

// The attribute bag: every stored value of a model object, keyed by case-insensitive names.
// Six kinds are stored: Int32 (int), Double (double), Date (QDateTime), String (QString),
// Boolean (bool) and Color (QColor, 24-bit RGB).
class claDynamicVariables : public Dictionary
{
public:
    enum TypeCode : int32_t {
        TypeInt32 = 2,
        TypeDouble = 5,
        TypeDate = 7,
        TypeString = 8,
        TypeObject = 9, // any other kind: written as code and key only, dropped on reading
        TypeBoolean = 11,
        TypeColor = 16,
    };

    void Save(BinaryStream& stream) const;
    void Load(BinaryStream& stream);
    void CopyValuesToDyn(claDynamicVariables& target) const;
    void SetSave(const QString& key, const claDynamicVariables& source, const QString& sourceKey);
    void SetDefault(const QString& key, const QVariant& value);
    std::shared_ptr<claDynamicVariables> Duplicate() const;

    // Typed reads of a present key (absent keys throw); stored kinds convert where sensible.
    int32_t IntegerValue(const QString& key) const;
    double DoubleValue(const QString& key) const;
    QString StringValue(const QString& key) const;
    bool BooleanValue(const QString& key) const;
    QColor ColorValue(const QString& key) const;
    QDateTime DateValue(const QString& key) const;

    static TypeCode TypeCodeOf(const QVariant& value);
    static int32_t ToInteger(const QVariant& value);
    static bool ToBoolean(const QVariant& value);
    static QColor ToColor(const QVariant& value);
};

using DynPtr = std::shared_ptr<claDynamicVariables>;
