/*
 * Binds the size-adjusting number row to claEditorPart::HeightKey as its outer size; the base
 * class does the arithmetic.
 */
#include "inspector/claPropertyEditTextHeightReduce.h"

#include "pages/claEditorPart.h"

claPropertyEditTextHeightReduce::claPropertyEditTextHeightReduce(const DynPtr& dyn, const QString& caption,
                                                               const QString& key, bool changeSize)
    : claPropertyEditTextSizeReduce(dyn, caption, key, changeSize, claEditorPart::HeightKey)
{
}
