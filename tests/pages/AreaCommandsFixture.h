#pragma once

#include "RecordingEditor.h"

#include "media/claMedia.h"
#include "model/claProject.h"
#include "pages/claClipboard.h"
#include "pages/claContextMenu.h"
#include "pages/claPageArea.h"
#include "pages/claPageItem.h"
#include "platform/NilObjectException.h"
#include "support/Languages.h"

#include <QAction>
#include <QStringList>
#include <gtest/gtest.h>

// A page item kind for the command tests: named by its "Label", copies the media entry under
// "FileId" when duplicated, and answers the editor events it receives as its fields say,
// writing down each one it gets.
class CommandItem : public claPageItem
{
public:
    static inline const QString LabelKey = QStringLiteral("Label");
    static inline const QString FileIdKey = QStringLiteral("FileId");

    bool Activates = true;
    bool RefusesToLeave = false;
    bool Editable = true;
    QStringList Received;

    QString Label() const { return Bag().StringValue(LabelKey); }

protected:
    void Event_Construct() override
    {
        Type = QStringLiteral("Shape");
        Bag().SetDefault(FileIdKey, 0);
    }
    PageItemPtr Event_Duplicate(claProject* project, claMedia* source, claMedia* target) override
    {
        DynPtr bag = Bag().Duplicate();
        const int32_t id = Bag().IntegerValue(FileIdKey);
        if (id > 0)
            bag->SetValue(FileIdKey, Checked(source).DuplicateMedia(Checked(target), id));
        return New<CommandItem>(project, bag);
    }
    bool Event_IsEditable() override { return Editable; }
    bool Event_EditActivate(int32_t, int32_t) override { return Note("EditActivate", Activates); }
    bool Event_EditDeactivate(int32_t x, int32_t y) override
    {
        return Note(QStringLiteral("EditDeactivate %1 %2").arg(x).arg(y), RefusesToLeave);
    }
    bool Event_DoubleClick(int32_t, int32_t) override { return Note("DoubleClick", true); }
    bool Event_MenuEditCopy() override { return Note("Copy", true); }
    bool Event_MenuFormatLock() override { return Note("Lock", false); }
    void Event_EnableMenuItems() override { Note("EnableMenuItems", true); }
    bool Event_DragEnter(const QMimeData*, int32_t) override { return Note("DragEnter", true); }
    bool Event_DragOver(int32_t, int32_t, const QMimeData*, int32_t) override { return Note("DragOver", true); }
    void Event_DragExit(const QMimeData*, int32_t) override { Note("DragExit", true); }
    void Event_DropObject(const QMimeData*, int32_t) override { Note("Drop", true); }
    void Event_ConstructContexualMenu(claContextMenu& base, int32_t, int32_t) override
    {
        base.Append(new QAction(QStringLiteral("ItemEntry")));
    }

private:
    bool Note(const QString& event, bool answer)
    {
        Received << event;
        return answer;
    }
};

// A canvas that also writes down the menu items it is asked to enable, at a zoom of its own.
class CommandEditor : public RecordingEditor
{
public:
    QStringList Enabled;
    double Scal = 1.0;

    void EnableMenuItem(const QString& name) override { Enabled << name; }
    double Zoom() const override { return Scal; }
};

// One project shown in a command editor, with an area whose content corner lies at (100, 50);
// the clipboard is emptied before and after each test.
class AreaCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        claClipboard::Instance().Clear();
        area.DrawContentX = 100;
        area.DrawContentY = 50;
    }
    void TearDown() override { claClipboard::Instance().Clear(); }

    // Items labelled by the letters, back to front, each at Left 10 * n, Top 20 * n.
    void AddItems(const QString& labels)
    {
        for (const QChar label : labels) {
            auto item = claPageItem::New<CommandItem>(&project, std::make_shared<claDynamicVariables>());
            const auto n = static_cast<int32_t>(area.Item.Count() + 1);
            item->Bag().SetValue(CommandItem::LabelKey, QString(label));
            item->Bag().SetValue(claPageItem::LeftKey, 10 * n);
            item->Bag().SetValue(claPageItem::TopKey, 20 * n);
            area.Item.Append(item);
        }
    }

    CommandItem& ItemLabelled(QChar label)
    {
        for (const PageItemPtr& item : area.Item)
            if (Of(item).Label() == QString(label))
                return Of(item);
        throw std::logic_error("no item of that label");
    }

    void Select(const QString& labels)
    {
        for (const QChar label : labels)
            for (const PageItemPtr& item : area.Item)
                if (Of(item).Label() == QString(label))
                    area.Selected.Append(item);
    }

    void Lock(const QString& labels)
    {
        for (const QChar label : labels)
            ItemLabelled(label).Bag().SetValue(claPageItem::LockedKey, true);
    }

    static CommandItem& Of(const PageItemPtr& item) { return dynamic_cast<CommandItem&>(*item); }

    static QString Labels(const OneBasedList<PageItemPtr>& items)
    {
        QString labels;
        for (const PageItemPtr& item : items)
            labels += Of(item).Label();
        return labels;
    }

    static bool IsLocked(const PageItemPtr& item) { return item->Bag().BooleanValue(claPageItem::LockedKey); }

    // The menu items the area's update pass enables, as the menu shows them.
    QStringList EnabledItems()
    {
        editor.Enabled.clear();
        area.CallEnableMenuItems();
        return editor.Enabled;
    }

    CommandEditor editor;
    claProject project{&editor};
    claPageArea area{&project, std::make_shared<claDynamicVariables>(), 5, QStringLiteral("Area")};
};
