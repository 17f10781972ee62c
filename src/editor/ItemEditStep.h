#pragma once

#include <QVariant>
#include <cstdint>

// The item that was edited in place when an undo step was recorded (its area's Id and its place
// in that area) and where its edit stood (a text's selection) before the step's change and after.
struct ItemEditStep
{
    int32_t AreaId = 0;
    int32_t ItemIndex = 0;
    QVariant Before;
    QVariant After;
};
