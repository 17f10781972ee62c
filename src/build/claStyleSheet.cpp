/*
 * Stores the bodies of a rule set without their closing line end and compares sets by key.
 */
#include "build/claStyleSheet.h"

#include "model/EndOfLine.h"

QString claStyleSheet::WithoutLineEnd(const QString& body)
{
    const QStringView chopped = WithoutLineEnd(QStringView(body));
    // When nothing was cut, body itself is returned, sharing its data instead of copying the text.
    return chopped.size() == body.size() ? body : chopped.toString();
}

QStringView claStyleSheet::WithoutLineEnd(QStringView body)
{
    const QString eol = EndOfLine();
    // Of two closing line ends, the first stays.
    return body.endsWith(eol) ? body.chopped(eol.size()) : body;
}

void claStyleSheet::AddStyle(const QString& body, const QString& key)
{
    Style.SetValue(key, WithoutLineEnd(body));
}

// Not symmetric: an empty set equals any other, but a filled one never equals an empty one.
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
