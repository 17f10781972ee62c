/*
 * Binds the size-adjusting number row to claEditorPart::WidthKey as its outer size; the base class
 * does the arithmetic.
 */
#include "inspector/claPropertyEditTextWidthReduce.h"

#include "pages/claEditorPart.h"

claPropertyEditTextWidthReduce::claPropertyEditTextWidthReduce(const DynPtr& dyn, const QString& caption,
                                                               const QString& key, bool changeSize)
    : claPropertyEditTextSizeReduce(dyn, caption, key, changeSize, claEditorPart::WidthKey)
{
}
