#pragma once

#include "model/claProject.h"
#include "inspector/claPropertyElement.h"

#include <QList>

// A row of a given height that records the clicks and focus offers it receives.
class RecordingRow : public claPropertyElement
{
public:
    struct Click
    {
        int32_t x, y, width, top;
    };

    explicit RecordingRow(int32_t height, bool takesFocus = false, bool changes = false)
        : mHeight(height), mTakesFocus(takesFocus), mChanges(changes) {}

    QList<Click> Clicks;
    int FocusOffers = 0;

protected:
    int32_t Event_GetHeight() override { return mHeight; }
    int32_t Event_Update(QPainter&, int32_t, int32_t, int32_t) override { return mHeight; }
    bool Event_Action(int32_t x, int32_t y, int32_t width, int32_t top) override
    {
        Clicks.append({x, y, width, top});
        return mChanges;
    }
    bool Event_SetFocus() override
    {
        ++FocusOffers;
        return mTakesFocus;
    }

private:
    int32_t mHeight;
    bool mTakesFocus;
    bool mChanges;
};

// A project that counts the editor's rebuilds and serves template areas.
class FakeProject : public claProject
{
public:
    int Rebuilds = 0;
    OneBasedList<DynPtr> Areas;

    void UpdateSelection() override { ++Rebuilds; }
    OneBasedList<DynPtr> TemplateAreaBags() const override { return Areas; }
};
