#pragma once

#include "inspector/claPropertyEditText.h"

// A number row for a margin, padding or border measure that moves the bag's outer size
// ("Width" or "Height") by the same amount, so the inner size stays as it was.
class claPropertyEditTextSizeReduce : public claPropertyEditText
{
public:
    claPropertyEditTextSizeReduce(const DynPtr& dyn, const QString& caption, const QString& key, bool changeSize,
                                  const QString& outerKey);

protected:
    void Event_TextAction() override;
    void Event_TextChangeValue() override;

private:
    bool ChangeSize;
    QString mOuterKey;
    // The value when the field was last shown for this row.
    int32_t OldValue = 0;
};
