#pragma once

#include "pages/claPageItem.h"

// A page item kind for tests: tag "Shape", keeps its state in its bag, counts its hooks.
class TestItem : public claPageItem
{
public:
    int Saves = 0;
    int Loads = 0;

protected:
    void Event_Construct() override
    {
        Type = QStringLiteral("Shape");
        Bag().SetDefault(QStringLiteral("FileId"), 0);
    }
    PageItemPtr Event_Duplicate(claProject* project, claMedia*, claMedia*) override
    {
        return New<TestItem>(project, Bag().Duplicate());
    }
    void Event_UseMedia(Dictionary& used) override { used.SetValue(Bag().IntegerValue(QStringLiteral("FileId")), true); }
    void Event_Save() override { ++Saves; }
    void Event_Load() override { ++Loads; }
};
