#pragma once

#include "items/text/TextEditingHost.h"
#include "items/text/claItemText.h"
#include "model/claProject.h"
#include "pages/EditorHost.h"
#include "pages/claPage.h"
#include "support/Languages.h"
#include "text/claStyle.h"
#include "text/claStyledText.h"

#include <QColor>
#include <QStringList>
#include <gtest/gtest.h>

// The canvas as a text item being edited sees it: counts what the item asks for.
class RecordingTextEditor : public EditorHost, public TextEditingHost
{
public:
    void Refresh() override { ++Refreshes; }
    void UpdateSelection() override { ++SelectionUpdates; }
    void SetTextCursor(bool textCursor) override { TextCursor = textCursor; }
    void SetLockUndo(bool locked) override { LockUndo = locked; }
    std::shared_ptr<claPage> ShownPage() const override { return Page; }
    void Beep() override { ++Beeps; }
    void EnableMenuItem(const QString& name) override { Enabled << name; }
    void UpdateSelectionBetween(int32_t top, int32_t bottom) override
    {
        Keep(top, bottom);
        UpdateSelection();
    }
    void RefreshBetween(int32_t top, int32_t bottom) override
    {
        Keep(top, bottom);
        Refresh();
    }
    void Keep(int32_t top, int32_t bottom)
    {
        KeptAbove << top;
        KeptFrom << bottom;
    }
    double Zoom() const override { return Scale; }
    int32_t ViewHeight() const override { return ShownHeight; }

    int Refreshes = 0;
    int SelectionUpdates = 0;
    // The rows above which edits left the canvas as it was.
    QList<int32_t> KeptAbove;
    // The rows from which they left it as it was.
    QList<int32_t> KeptFrom;
    int UndoSteps = 0;
    // The run of every undo step asked for, 0 for a step of no run.
    QList<quint64> Runs;
    int SaveChanges = 0;
    int Beeps = 0;
    bool TextCursor = false;
    bool LockUndo = false;
    QStringList Enabled;
    std::shared_ptr<claPage> Page;
    double Scale = 1.0;
    // The height of the canvas's view of the page.
    int32_t ShownHeight = 400;

protected:
    void Event_SetUndoStep() override { Event_SetUndoStepOfRun(0, nullptr); }
    void Event_SetUndoStepOfRun(quint64 run, claPageItem*) override
    {
        ++UndoSteps;
        Runs << run;
    }
    void Event_SetSaveChanges() override { ++SaveChanges; }
};

// A text item of a project shown by a recording editor.
class TextItemFixture : public testing::Test
{
protected:
    template <typename T = claItemText>
    std::shared_ptr<T> NewItem(const QString& plain)
    {
        auto made = claPageItem::New<T>(&project, std::make_shared<claDynamicVariables>());
        made->Bag().SetValue(QStringLiteral("Width"), 300);
        made->Bag().SetValue(QStringLiteral("Height"), 120);
        made->TheText().SetSelection(0, made->TheText().GetCharCount());
        made->TheText().InsertText(plain);
        made->TheText().SetSelection(0, 0);
        return made;
    }
    claStyledText& Text() { return item->TheText(); }
    // Sets the selection to first..last, writes the values into the selection's bag and
    // applies group, as the inspector rows do.
    void Style(int first, int last, const QString& group, const QList<QPair<QString, QVariant>>& values)
    {
        Text().SetSelection(first, last);
        for (const auto& [key, value] : values)
            Text().SelectionDyn->SetValue(key, value);
        item->ApplySelectionStyle(group);
        Text().SetSelection(0, 0);
    }
    void Bold(int first, int last)
    {
        Style(first, last, QStringLiteral("Style"), {{claStyle::KeyStyleEnabled, true}, {claStyle::KeyBold, true}});
    }
    void Colour(int first, int last, const QColor& colour)
    {
        Style(first, last, QStringLiteral("Color"), {{claStyle::KeyColorEnabled, true}, {claStyle::KeyColor, colour}});
    }
    void Link(int first, int last, const QString& record)
    {
        Style(first, last, claStyle::KeyLink, {{claStyle::KeyHasLink, true}, {claStyle::KeyLink, record}});
    }
    void TextType(int first, int last, int type)
    {
        Style(first, last, claStyle::KeyTextType, {{claStyle::KeyTextType, type}});
    }

    // Texts of new items come from the translation table.
    const bool languageLoaded = (LoadLanguage(), true);
    RecordingTextEditor editor;
    claProject project{&editor};
    std::shared_ptr<claItemText> item = NewItem(QStringLiteral("Hello bold world\rsecond line"));
};
