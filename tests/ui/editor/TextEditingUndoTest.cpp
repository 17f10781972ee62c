#include "DocumentWindowFixture.h"
#include "PaintedRegions.h"

#include "editor/claEditor.h"
#include "editor/claPagesList.h"
#include "editor/claUndoManager.h"
#include "inspector/claProperties.h"
#include "inspector/ui/claPropertiesEdit.h"
#include "items/text/claItemText.h"
#include "items/text/claPropertyEditPopupTextType.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "support/TextItems.h"
#include "text/claStyle.h"
#include "text/claStyledText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <functional>

namespace {

// A new document whose start page is in area edit mode on one area holding the text "Hello"
// at Left 30, Top 10, 200 by 60; the canvas holds the keyboard focus.
class TextEditingUndoTest : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        Window = &NewWindowWithArea();
        claPage& page = Page();
        const auto text = NewTextItem(Window->Project(), QRect(30, 10, 200, 60), QStringLiteral("Hello"));
        page.Area(1)->Item.Append(text);
        page.ChangeSelection(1);
        page.StartEdit();
        Area().Selected.Append(text);
        Window->canEditor->setFocus();
        ASSERT_TRUE(Window->canEditor->hasFocus());
        claUndoManager::Of(Window->Project()).SavePageForUndo(&page, nullptr);
    }

    claPage& Page() { return *Window->canEditor->Page; }
    claPageArea& Area() { return *Page().Area(1); }
    claItemText& Text() { return dynamic_cast<claItemText&>(*Area().Item(1)); }
    QString Plain() { return Text().TheText().GetText(0, 0); }
    int32_t ParagraphType() { return Text().TheText().Style.at(1)->TextType(); }
    QList<int32_t> Geometry()
    {
        QList<int32_t> values;
        for (const QString& key : {claPageItem::LeftKey, claPageItem::TopKey, claPageItem::WidthKey, claPageItem::HeightKey})
            values << Text().Bag().IntegerValue(key);
        return values;
    }

    // The text item's edit button in the inspector.
    void StartEditing() { Area().StartEdit(-32000, -32000); }
    bool Editing() { return Page().EditSeletedArea && Area().EditSelectedItem && Area().Selected(1) == Area().Item(1); }

    void Type(const QString& keys)
    {
        for (const QChar key : keys)
            QTest::keyClick(Window->canEditor, key.toLatin1());
    }

    // The paragraph type row of the inspector of the text being edited; null when there is none.
    claPropertyEditPopupTextType* ParagraphTypeRow()
    {
        return dynamic_cast<claPropertyEditPopupTextType*>(ParagraphTypeRowShared().get());
    }

    // The row as the inspector holds it: gone once the inspector builds its rows again.
    PropertyElementPtr ParagraphTypeRowShared()
    {
        for (const SectionPtr& section : Window->canProperties->Properties->Section) {
            for (const auto& row : section->Properties) {
                if (dynamic_cast<claPropertyEditPopupTextType*>(row.get()))
                    return row;
            }
        }
        return nullptr;
    }

    // Chooses a paragraph type in the inspector of the text being edited.
    void ChooseParagraphType(int32_t type)
    {
        claPropertyEditPopupTextType* popup = ParagraphTypeRow();
        ASSERT_NE(popup, nullptr) << "no paragraph type row";
        ASSERT_TRUE(popup->Choose(type));
        Window->canProperties->ChangeValues();
    }

    // A value of the selected item typed into the inspector outside item edit mode.
    void ChangeInInspector(const QString& key, int32_t value)
    {
        Text().Bag().SetValue(key, value);
        Window->canProperties->ChangeValues();
    }

    static bool Run(const char* item) { return MainMenu::Instance().Trigger(QLatin1String(item)); }
    static bool Enabled(const char* item)
    {
        MainMenu::Instance().Update();
        return Item(item)->isEnabled();
    }

    winDocument* Window = nullptr;
};

TEST_F(TextEditingUndoTest, UndoTakesTypingBackFirstAndRedoBringsBackWhatUndoTook)
{
    ChangeInInspector(claPageItem::TopKey, -56);
    StartEditing();
    ChooseParagraphType(claStyle::TypeListDisc);
    QTest::keyClick(Window->canEditor, Qt::Key_Escape);
    StartEditing();
    Type(QStringLiteral("ABC "));
    ASSERT_EQ(Plain(), "ABC Hello");

    struct Step
    {
        const char* Command;
        const char* Plain;
        int32_t Type;
        int32_t Top;
    };
    const Step steps[] = {
        {"EditUndo", "Hello", claStyle::TypeListDisc, -56},
        {"EditRedo", "ABC Hello", claStyle::TypeListDisc, -56},
        {"EditUndo", "Hello", claStyle::TypeListDisc, -56},
        {"EditUndo", "Hello", 0, -56},
        {"EditUndo", "Hello", 0, 10},
        {"EditRedo", "Hello", 0, -56},
        {"EditRedo", "Hello", claStyle::TypeListDisc, -56},
        {"EditRedo", "ABC Hello", claStyle::TypeListDisc, -56},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << ++index << " " << step.Command);
        ASSERT_TRUE(Enabled(step.Command));
        Run(step.Command);
        ASSERT_EQ(Area().Item.Count(), 1);
        EXPECT_EQ(Plain(), step.Plain);
        EXPECT_EQ(ParagraphType(), step.Type);
        EXPECT_EQ(Geometry(), (QList<int32_t>{30, step.Top, 200, 60}));
        EXPECT_TRUE(Editing()) << "the text stays in edit mode";
        if (QLatin1String(step.Command) == QLatin1String("EditUndo"))
            EXPECT_TRUE(Enabled("EditRedo"));
    }
    EXPECT_FALSE(Enabled("EditRedo"));
}

TEST_F(TextEditingUndoTest, ControlZUndoesOneRunOfTypingAndTheCaretGoesBackToWhereItBegan)
{
    StartEditing();
    QTest::keyClick(Window->canEditor, Qt::Key_Down);
    Type(QStringLiteral("ab"));
    QTest::keyClick(Window->canEditor, Qt::Key_Left);
    Type(QStringLiteral("cd"));
    ASSERT_EQ(Plain(), "Helloacdb");
    QTest::keyClick(Window->canEditor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Plain(), "Helloab");
    EXPECT_TRUE(Editing());
    Type(QStringLiteral("x"));
    EXPECT_EQ(Plain(), "Helloaxb") << "the caret stands where the undone typing began";
    EXPECT_FALSE(Enabled("EditRedo")) << "new typing drops the undone step";
    QTest::keyClick(Window->canEditor, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(Window->canEditor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Plain(), "Hello");
    QTest::keyClick(Window->canEditor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Plain(), "Helloab");
    EXPECT_TRUE(Editing());
    // The application keeps the modifiers of the last key event: none for the tests after this.
    QTest::keyClick(Window->canEditor, Qt::Key_Escape);
}

// Typing keeps the inspector's rows while the attributes at the caret stay the same, and builds
// them again when the caret comes into text of other attributes: they always show what rows
// built afresh show.
TEST_F(TextEditingUndoTest, TypingBuildsTheInspectorRowsAgainOnlyWhenWhatTheyShowChanges)
{
    StartEditing();
    QTest::keyClick(Window->canEditor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(Window->canEditor, Qt::Key_Return);
    Type(QStringLiteral("World"));
    ChooseParagraphType(claStyle::TypeListDisc);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(Window->canEditor, Qt::Key_Left);
    QCoreApplication::processEvents();
    ASSERT_EQ(Plain(), "Hello\rWorld");
    ASSERT_EQ(Text().TheText().SelTo, 7);
    const auto shownType = [&] {
        const claPropertyEditPopupTextType* row = ParagraphTypeRow();
        const claPropertyEditPopup::Choice* choice = row ? row->CurrentChoice() : nullptr;
        return choice ? choice->Tag.toInt() : -1;
    };
    struct Step
    {
        // A letter typed, else the key.
        char Letter;
        Qt::Key Key;
        const char* Plain;
        bool SameRows;
    };
    const Step steps[] = {
        {'a', Qt::Key_unknown, "Hello\rWaorld", true},
        {0, Qt::Key_Backspace, "Hello\rWorld", true},
        {0, Qt::Key_Backspace, "Hello\rorld", true},
        {0, Qt::Key_Backspace, "Helloorld", false},
        {'x', Qt::Key_unknown, "Helloxorld", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Plain);
        // A row built anew can take the place in memory of the one it replaces, so the test
        // watches whether the old row is gone rather than comparing addresses.
        const std::weak_ptr<claPropertyElement> rows = ParagraphTypeRowShared();
        ASSERT_FALSE(rows.expired());
        const int32_t before = shownType();
        if (step.Letter)
            QTest::keyClick(Window->canEditor, step.Letter);
        else
            QTest::keyClick(Window->canEditor, step.Key);
        QCoreApplication::processEvents();
        ASSERT_EQ(Plain(), step.Plain);
        const int32_t shown = shownType();
        EXPECT_EQ(!rows.expired() && ParagraphTypeRowShared() == rows.lock(), step.SameRows);
        EXPECT_EQ(shown == before, step.SameRows);
        Window->canEditor->UpdateSelection();
        QCoreApplication::processEvents();
        EXPECT_EQ(shown, shownType()) << "the rows show what rows built afresh show";
    }
    QTest::keyClick(Window->canEditor, Qt::Key_Escape);
}

// Typing into a text on a page repaints the canvas around the edited lines, and from them down
// when the text's height changes; moving the caret repaints all of it.
TEST_F(TextEditingUndoTest, TypingRepaintsOnlyTheEditedLines)
{
    StartEditing();
    ASSERT_TRUE(Editing());
    QCoreApplication::processEvents();
    claEditor& canvas = *Window->canEditor;
    const QRect whole = canvas.rect();
    const auto paintedBy = [&](auto key) {
        PaintedRegions regions(&canvas);
        QTest::keyClick(&canvas, key);
        QCoreApplication::processEvents();
        return regions.Painted.boundingRect();
    };
    const QRect typed = paintedBy('x');
    EXPECT_EQ(Plain(), "xHello");
    EXPECT_GE(typed.top(), Text().DrawContentY - 1);
    EXPECT_GT(typed.top(), claEditor::RulerWidth) << "the rulers and what lies above the text stay";
    EXPECT_GT(typed.bottom(), Text().DrawContentY + Text().TheText().DrawLineTop.last());
    EXPECT_LT(typed.bottom(), whole.bottom()) << "what lies below the edited line stays";
    const QRect newParagraph = paintedBy(Qt::Key_Return);
    EXPECT_EQ(Plain(), "x\rHello");
    EXPECT_GE(newParagraph.top(), Text().DrawContentY - 1);
    EXPECT_EQ(newParagraph.bottom(), whole.bottom());
    // The rulers follow only the view.
    EXPECT_EQ(paintedBy(Qt::Key_Right), whole.adjusted(claEditor::RulerWidth, claEditor::RulerWidth, 0, 0));
}


TEST_F(TextEditingUndoTest, UndoWhileEditingTakesBackThePasteAloneAndRedoBringsItBack)
{
    StartEditing();
    Type(QStringLiteral("ab"));
    QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
    ASSERT_TRUE(Enabled("EditPaste"));
    Run("EditPaste");
    ASSERT_EQ(Plain(), "abXYHello");
    const char* expected[][2] = {{"EditUndo", "abHello"}, {"EditUndo", "Hello"}, {"EditRedo", "abHello"}, {"EditRedo", "abXYHello"}};
    for (const auto& [command, plain] : expected) {
        Run(command);
        EXPECT_EQ(Plain(), plain) << command;
        EXPECT_TRUE(Editing());
    }
}

// Runs of typing and deleting in one text, with changes through the inspector, a paste and a
// change of another item between them: Undo walks the page back through every step and Redo
// forward again, each text and each item's place as they were after that step.
TEST_F(TextEditingUndoTest, UndoAndRedoWalkThePageThroughRunsOfTypingAndTheChangesBetweenThem)
{
    auto other = claPageItem::New<claItemText>(&Window->Project(), std::make_shared<claDynamicVariables>());
    other->Bag().SetValue(claPageItem::TopKey, 100);
    other->TheText().SetSelection(0, other->TheText().GetCharCount());
    other->TheText().InsertText(QStringLiteral("World"));
    Area().Item.Append(other);
    claUndoManager::Of(Window->Project()).SavePageForUndo(&Page(), nullptr);
    const auto pageState = [&] {
        QStringList items;
        for (int k = 1; k <= Area().Item.Count(); ++k) {
            claStyledText& text = dynamic_cast<claItemText&>(*Area().Item(k)).TheText();
            items << text.GetStyledText(0, text.GetCharCount())
                  << QString::number(Area().Item(k)->Bag().IntegerValue(claPageItem::TopKey));
        }
        return items;
    };
    QList<QStringList> states{pageState()};
    const auto step = [&](const std::function<void()>& change) {
        change();
        states << pageState();
    };
    StartEditing();
    step([&] { Type(QStringLiteral("ab")); });
    step([&] { ChooseParagraphType(claStyle::TypeListDisc); });
    step([&] {
        Type(QStringLiteral("cd"));
        QTest::keyClick(Window->canEditor, Qt::Key_Return);
        Type(QStringLiteral("ef"));
    });
    step([&] {
        QTest::keyClick(Window->canEditor, Qt::Key_Backspace);
        QTest::keyClick(Window->canEditor, Qt::Key_Backspace);
    });
    step([&] {
        QTest::keyClick(Window->canEditor, Qt::Key_Escape);
        other->Bag().SetValue(claPageItem::TopKey, 150);
        Window->canProperties->ChangeValues();
    });
    step([&] {
        StartEditing();
        QTest::keyClick(Window->canEditor, Qt::Key_End, Qt::ControlModifier);
        Type(QStringLiteral("gh"));
    });
    step([&] {
        QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
        Run("EditPaste");
    });
    step([&] { Type(QStringLiteral("ij")); });
    ASSERT_EQ(states.size(), 9);
    for (qsizetype k = 1; k < states.size(); ++k)
        ASSERT_NE(states.at(k), states.at(k - 1)) << "step " << k << " changed the page";
    for (qsizetype k = states.size() - 2; k >= 0; --k) {
        Run("EditUndo");
        EXPECT_EQ(pageState(), states.at(k)) << "undone to step " << k;
    }
    for (qsizetype k = 1; k < states.size(); ++k) {
        Run("EditRedo");
        EXPECT_EQ(pageState(), states.at(k)) << "redone to step " << k;
    }
    QTest::keyClick(Window->canEditor, Qt::Key_Escape);
}

// A letter typed over another leaves the word as long as it was: the undo step and a duplicate of
// the item copy the word as it reads now, and Undo brings back the word as it read before.
TEST_F(TextEditingUndoTest, ALetterTypedOverAnotherIsCopiedAsTheWordNowReads)
{
    StartEditing();
    QTest::keyClick(Window->canEditor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(Window->canEditor, Qt::Key_Left, Qt::ShiftModifier);
    Type(QStringLiteral("p"));
    ASSERT_EQ(Plain(), "Hellp");
    QTest::keyClick(Window->canEditor, Qt::Key_Escape);
    ASSERT_TRUE(Enabled("EditDuplicate"));
    Run("EditDuplicate");
    ASSERT_EQ(Area().Item.Count(), 2);
    EXPECT_EQ(dynamic_cast<claItemText&>(*Area().Item(2)).TheText().GetText(0, 0), "Hellp");
    const char* expected[][2] = {{"EditUndo", "Hellp"}, {"EditUndo", "Hello"}, {"EditRedo", "Hellp"}};
    for (const auto& [command, plain] : expected) {
        Run(command);
        EXPECT_EQ(Plain(), plain) << command;
    }
}

// One edit of "one two three" from a selection (anchor, caret), then Undo, or Undo, a caret move
// and Redo, then a letter typed: after Undo the selection is the one the edit started from, after
// Redo the one the edit left, and the letter lands there.
struct UndoCaretCase
{
    const char* Name;
    int32_t Anchor;
    int32_t Caret;
    enum class Edit { Typing, Return, Paste, Cut, Backspace, Delete, Style } Kind;
    // The text with "Z" typed after Undo, and after Undo and Redo.
    const char* AfterUndo;
    const char* AfterRedo;
};

void PrintTo(const UndoCaretCase& edit, std::ostream* out)
{
    *out << edit.Name;
}

class UndoCaretTest : public TextEditingUndoTest, public testing::WithParamInterface<std::tuple<UndoCaretCase, bool>>
{
protected:
    void SetUp() override
    {
        TextEditingUndoTest::SetUp();
        claStyledText& text = Text().TheText();
        text.SetSelection(0, text.GetCharCount());
        text.InsertText(QStringLiteral("one two three"));
        text.SetSelection(0, 0);
        claUndoManager::Of(Window->Project()).SavePageForUndo(&Page(), nullptr);
    }

    std::pair<int32_t, int32_t> Selection() { return {Text().TheText().SelFrom, Text().TheText().SelTo}; }

    void Select(int32_t anchor, int32_t caret)
    {
        for (int32_t k = 0; k < anchor; ++k)
            QTest::keyClick(Window->canEditor, Qt::Key_Right);
        for (int32_t k = anchor; k != caret; k += caret > anchor ? 1 : -1)
            QTest::keyClick(Window->canEditor, caret > anchor ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
    }

    void MakeEdit(UndoCaretCase::Edit kind)
    {
        using Edit = UndoCaretCase::Edit;
        switch (kind) {
        case Edit::Typing:
            Type(QStringLiteral("xy"));
            break;
        case Edit::Return:
            QTest::keyClick(Window->canEditor, Qt::Key_Return);
            break;
        case Edit::Paste:
            QGuiApplication::clipboard()->setText(QStringLiteral("XY "));
            Run("EditPaste");
            break;
        case Edit::Cut:
            Run("EditCut");
            break;
        case Edit::Backspace:
        case Edit::Delete:
            for (int k = 0; k < 2; ++k)
                QTest::keyClick(Window->canEditor, kind == Edit::Backspace ? Qt::Key_Backspace : Qt::Key_Delete);
            break;
        case Edit::Style:
            ChooseParagraphType(claStyle::TypeListDisc);
            break;
        }
    }
};

TEST_P(UndoCaretTest, ALetterTypedAfterUndoOrRedoLandsWhereTheEditBeganOrEnded)
{
    const auto& [edit, redo] = GetParam();
    StartEditing();
    Select(edit.Anchor, edit.Caret);
    const std::pair<int32_t, int32_t> before = Selection();
    ASSERT_EQ(before, std::pair(edit.Anchor, edit.Caret));
    MakeEdit(edit.Kind);
    const std::pair<int32_t, int32_t> after = Selection();
    Run("EditUndo");
    ASSERT_EQ(Plain(), "one two three");
    if (redo) {
        QTest::keyClick(Window->canEditor, Qt::Key_Home, Qt::ControlModifier);
        Run("EditRedo");
    }
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Selection(), redo ? after : before);
    Type(QStringLiteral("Z"));
    EXPECT_EQ(Plain(), redo ? edit.AfterRedo : edit.AfterUndo);
    QTest::keyClick(Window->canEditor, Qt::Key_Escape);
}

using Edit = UndoCaretCase::Edit;
const UndoCaretCase UndoCaretCases[] = {
    {"Typing", 4, 4, Edit::Typing, "one Ztwo three", "one xyZtwo three"},
    {"TypingOverASelection", 4, 7, Edit::Typing, "one Z three", "one xyZ three"},
    {"Return", 3, 3, Edit::Return, "oneZ two three", "one\rZ two three"},
    {"Paste", 4, 4, Edit::Paste, "one Ztwo three", "one XY Ztwo three"},
    {"PasteOverASelection", 7, 4, Edit::Paste, "one Z three", "one XY Z three"},
    {"Cut", 8, 4, Edit::Cut, "one Zthree", "one Zthree"},
    {"Backspace", 7, 7, Edit::Backspace, "one twoZ three", "one tZ three"},
    {"Delete", 4, 4, Edit::Delete, "one Ztwo three", "one Zo three"},
    {"StyleOfASelection", 4, 7, Edit::Style, "one Z three", "one Z three"},
};

INSTANTIATE_TEST_SUITE_P(Edits, UndoCaretTest, testing::Combine(testing::ValuesIn(UndoCaretCases), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<UndoCaretCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).Name) + (std::get<1>(info.param) ? "Redo" : "Undo");
                         });

// Delete deletes the character after the caret, from the main block and from the keypad alike:
// Edit > Delete's shortcut does not take it from the text.
class TextDeleteKeyTest : public TextEditingUndoTest, public testing::WithParamInterface<Qt::KeyboardModifier>
{
};

TEST_P(TextDeleteKeyTest, DeletesTheNextCharacter)
{
    StartEditing();
    QTest::keyClick(Window->canEditor, Qt::Key_Right);
    QTest::keyClick(Window->canEditor, Qt::Key_Delete, GetParam());
    EXPECT_EQ(Plain(), "Hllo");
    EXPECT_TRUE(Editing());
    QTest::keyClick(Window->canEditor, Qt::Key_Escape);
}

INSTANTIATE_TEST_SUITE_P(Keys, TextDeleteKeyTest, testing::Values(Qt::NoModifier, Qt::KeypadModifier));

} // namespace
