#pragma once

#include "inspector/claPropertyEditTextSizeReduce.h"

// Keeps the bag's "Width" in step with the measure the row edits.
class claPropertyEditTextWidthReduce : public claPropertyEditTextSizeReduce
{
public:
    claPropertyEditTextWidthReduce(const DynPtr& dyn, const QString& caption, const QString& key, bool changeSize);
};
