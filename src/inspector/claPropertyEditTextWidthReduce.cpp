#include "inspector/claPropertyEditTextWidthReduce.h"

claPropertyEditTextWidthReduce::claPropertyEditTextWidthReduce(const DynPtr& dyn, const QString& caption,
                                                               const QString& key, bool changeSize)
    : claPropertyEditTextSizeReduce(dyn, caption, key, changeSize, QStringLiteral("Width"))
{
}
