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

void claWord::Unmeasure()
{
    DrawWidth = DrawX = DrawY = DrawHeight = 0;
}

bool claWord::EndsParagraph() const
{
    // Asked of every word a layout places: cheaper than QString::endsWith.
    return !Text.isEmpty() && Text.back() == u'\r';
}
