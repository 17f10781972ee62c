/*
 * Notes the number when the inline field opens and, after the commit, moves the outer size by the
 * difference. Event_TextAction therefore has to run before the new value is stored.
 */
#include "inspector/claPropertyEditTextSizeReduce.h"

#include "inspector/InspectorHost.h"

claPropertyEditTextSizeReduce::claPropertyEditTextSizeReduce(const DynPtr& dyn, const QString& caption,
                                                             const QString& key, bool changeSize,
                                                             const QString& outerKey)
    : claPropertyEditText(dyn, caption, key, TypeInteger, nullptr, QString())
    , ChangeSize(changeSize)
    , mOuterKey(outerKey)
{
}

void claPropertyEditTextSizeReduce::Event_TextAction()
{
    OldValue = Dyn->IntegerValue(Text);
}

void claPropertyEditTextSizeReduce::Event_TextChangeValue()
{
    if (!ChangeSize)
        return;
    // 32-bit wrap-around arithmetic, without signed overflow.
    const uint32_t outer = static_cast<uint32_t>(Dyn->IntegerValue(mOuterKey));
    const uint32_t value = static_cast<uint32_t>(Dyn->IntegerValue(Text));
    // With an outer size of 200, changing the measure from 10 to 15 stores 200 + 15 - 10 = 205.
    Dyn->SetValue(mOuterKey, static_cast<int32_t>(outer + value - static_cast<uint32_t>(OldValue)));
    if (InspectorHost* host = Host())
        host->Refresh();
}
