#include "text/claWord.h"

claWord::claWord(const QString& text)
    : Text(text)
{
}

claWord claWord::Duplicate() const
{
    claWord copy(Text);
    copy.DrawWidth = DrawWidth;
    return copy;
}

bool claWord::EndsParagraph() const
{
    return Text.endsWith(u'\r');
}
