#include "build/claStyleSheet.h"

#include "model/EndOfLine.h"

void claStyleSheet::AddStyle(const QString& body, const QString& key)
{
    QString stored = body;
    if (stored.endsWith(EndOfLine()))
        stored.chop(EndOfLine().size());
    Style.SetValue(key, stored);
}

bool claStyleSheet::IsEqual(const claStyleSheet& other) const
{
    for (int i = 0; i < Style.Count(); ++i) {
        const QVariant key = Style.Key(i);
        if (!other.Style.HasKey(key))
            return false;
        if (other.Style.Value(key).toString().compare(Style.ValueAt(i).toString(), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}
