#pragma once

#include "pages/claTool.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "services/ResourceFile.h"

// The palette tool of an item kind T: it drags a new item of that kind, a drag rectangle of
// the kind's default size, with the kind's icon and help text.
template <typename T>
class claToolPageItem : public claTool
{
protected:
    using IconAccessor = ResourceFile::Picture (*)();

    claToolPageItem(QString tag, QString helpKey, IconAccessor icon, int32_t width, int32_t height)
        : mTag(std::move(tag)), mHelpKey(std::move(helpKey)), mIcon(icon), mDragWidth(width), mDragHeight(height)
    {
    }

    void Event_Open() override
    {
        mWidth = mDragWidth;
        mHeight = mDragHeight;
        Icon = Checked(mIcon());
        HelpTag = Multilingual::GetString(mHelpKey);
    }
    void Event_Action(QMimeData& drag) override { DragNewItem<T>(drag, mTag); }

private:
    QString mTag;
    QString mHelpKey;
    IconAccessor mIcon;
    int32_t mDragWidth;
    int32_t mDragHeight;
};
