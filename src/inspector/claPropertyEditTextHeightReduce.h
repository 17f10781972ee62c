#pragma once

#include "inspector/claPropertyEditTextSizeReduce.h"

// Keeps the bag's "Height" in step with the measure the row edits.
class claPropertyEditTextHeightReduce : public claPropertyEditTextSizeReduce
{
public:
    claPropertyEditTextHeightReduce(const DynPtr& dyn, const QString& caption, const QString& key, bool changeSize);
};
