/*
 * Drives the inspector canvas and its text field without the rest of the editor: rows are put into
 * the canvas by hand, clicks go in through RouteClick, and keys are sent to the field. A click on
 * a row's box opens the field over it; Return, Tab or another click commits the text into the
 * variable bag the row was built on. The tests then compare the bag, the row the field holds and
 * the signals counted by SignalCount. Click positions are plain canvas coordinates, so they depend
 * on the row heights and on which sections are open. Later tests build their own canvas to cover
 * rebuilding during a commit, keyboard focus and refused colour codes.
 */
#include "inspector/InspectorDoubles.h"
#include "services/App.h"
#include "inspector/ui/claPropertiesEdit.h"
#include "inspector/claPropertyEditColor.h"
#include "inspector/claPropertyEditText.h"
#include "inspector/ui/claPropertyField.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Counts the emissions of a signal and keeps its last argument while it lives; the canvas
// outlives it, so it must let go of the signal when it goes.
struct SignalCount
{
    // Works for a signal with any number of arguments: the fold assigns them in turn, so the final
    // one stays in last. A signal without arguments only raises count and leaves last at -1.
    template <typename Signal>
    SignalCount(claPropertiesEdit* sender, Signal signal)
        : connection(QObject::connect(sender, signal, sender, [this](auto... values) {
            ++count;
            ((last = values), ...);
        }))
    {
    }
    ~SignalCount() { QObject::disconnect(connection); }
    // The connected lambda holds this object's address, so a copy would share the connection while
    // the counting still went to the original.
    SignalCount(const SignalCount&) = delete;
    SignalCount& operator=(const SignalCount&) = delete;

    QMetaObject::Connection connection;
    int count = 0;
    int32_t last = -1;
};

class InspectorCanvas : public ::testing::Test
{
protected:
    // Builds one open section with the rows Left, a separator and Id. The second row's caption and
    // key differ: it is labelled Id but reads and writes HtmlId in the bag.
    void SetUp() override
    {
        canvas.resize(231, 414);
        bag->SetValue(QStringLiteral("Left"), int32_t(5));
        bag->SetValue(QStringLiteral("HtmlId"), QStringLiteral("box"));
        left = std::make_shared<claPropertyEditText>(bag, QStringLiteral("Left"), QStringLiteral("Left"),
                                                     claPropertyEditText::TypeInteger, nullptr, QString());
        id = std::make_shared<claPropertyEditText>(bag, QStringLiteral("Id"), QStringLiteral("HtmlId"),
                                                   claPropertyEditText::TypeText, nullptr, QString());
        auto section = std::make_shared<claPropertyEditSection>(QStringLiteral("Item"));
        section->Properties.Append(left);
        section->AddSeperator();
        section->Properties.Append(id);
        // Sections are numbered from 1, so this opens the one appended next.
        canvas.Properties->Open = std::make_shared<claPropertiesOpen>(1);
        canvas.Properties->Section.Append(section);
        Draw();
    }

    // Paints the canvas once into an image and returns the last scroll range reported meanwhile.
    // Without a report the result is -1, so a test that expects 0 also proves that the signal
    // came.
    int32_t Draw()
    {
        SignalCount scroll(&canvas, &claPropertiesEdit::SetScrollY);
        QImage image(canvas.size(), QImage::Format_RGB32);
        QPainter g(&image);
        canvas.Update(g);
        return scroll.last;
    }

    // sendEvent delivers the key to the field directly and returns when it has been handled. The
    // commit can therefore be checked on the next line, and the field needs neither focus nor a
    // visible window.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&field, &event);
    }

    // Must stay declared before the field, which is built with its address: members are destroyed
    // in reverse order, so the field goes first.
    claPropertiesEdit canvas;
    claPropertyField field{&canvas};
    DynPtr bag = std::make_shared<claDynamicVariables>();
    std::shared_ptr<claPropertyEditText> left;
    std::shared_ptr<claPropertyEditText> id;
};

// Section rows are drawn from y 23 (Left), 45 (separator) and 52 (HtmlId); boxes on the right half.
constexpr int32_t BoxX = 180;
// Inside the Left row, which spans y 23 to 45.
constexpr int32_t LeftY = 30;
// Inside the HtmlId row, which starts at y 52, below the 7 high separator.
constexpr int32_t IdY = 60;

}

TEST_F(InspectorCanvas, ClickOnABoxOpensTheFieldOverIt)
{
    EXPECT_EQ(canvas.Field, &field);
    canvas.RouteClick(BoxX, IdY);
    ASSERT_TRUE(field.IsEditing());
    EXPECT_EQ(field.TheProperty, id);
    EXPECT_EQ(field.text(), QStringLiteral("box"));
    // The whole text is selected on opening, so that typing replaces it.
    EXPECT_EQ(field.selectedText(), QStringLiteral("box"));
    // Box left 229 / 2 = 114, drawn top 52: the field covers the white inside of its outline.
    EXPECT_EQ(field.geometry(), QRect(114 + 3, 52 + 3, 114 - 6, 22 - 6));
}

TEST_F(InspectorCanvas, ReturnCommitsAndReportsTheChange)
{
    SignalCount changed(&canvas, &claPropertiesEdit::PropertyChanged);
    canvas.RouteClick(BoxX, LeftY);
    field.setText(QStringLiteral("-12"));
    Press(Qt::Key_Return);
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(bag->Value(QStringLiteral("Left")), QVariant(int32_t(-12)));
    EXPECT_EQ(changed.count, 1);
    // Unchanged text still commits and still counts as a change.
    canvas.RouteClick(BoxX, LeftY);
    Press(Qt::Key_Return);
    EXPECT_EQ(changed.count, 2);
}

// Starting from 5 and "box", Tab must skip the separator and open Id, and the way back must show
// the 40 stored a moment before. Qt reports Shift+Tab as Key_Backtab, hence the different key
// code.
TEST_F(InspectorCanvas, TabAndShiftTabCommitAndMoveToTheNextRow)
{
    canvas.RouteClick(BoxX, LeftY);
    field.setText(QStringLiteral("40"));
    Press(Qt::Key_Tab);
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("Left")), 40);
    ASSERT_TRUE(field.IsEditing());
    EXPECT_EQ(field.TheProperty, id);
    field.setText(QStringLiteral("main"));
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(bag->StringValue(QStringLiteral("HtmlId")), QStringLiteral("main"));
    ASSERT_TRUE(field.IsEditing());
    EXPECT_EQ(field.TheProperty, left);
    EXPECT_EQ(field.text(), QStringLiteral("40"));
}

TEST_F(InspectorCanvas, AClickCommitsTheOpenEditBeforeItIsRouted)
{
    SignalCount mouseDown(&canvas, &claPropertiesEdit::MouseDown);
    canvas.RouteClick(BoxX, LeftY);
    field.setText(QStringLiteral("77"));
    canvas.RouteClick(10, 5); // the section header: closes the section
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("Left")), 77);
    EXPECT_FALSE(field.IsEditing());
    // One for each RouteClick: the click that also commits the open edit is still reported just
    // once.
    EXPECT_EQ(mouseDown.count, 2);
}

TEST_F(InspectorCanvas, EditSurvivesARebuildAndStoresIntoItsRow)
{
    canvas.RouteClick(BoxX, IdY);
    // Takes the rows out of the canvas while the field is open on one of them. The fixture's own
    // pointers keep both rows alive, so the comparison with left below remains valid.
    canvas.Properties->DeleteAllRows();
    field.setText(QStringLiteral("kept"));
    Press(Qt::Key_Tab);
    EXPECT_EQ(bag->StringValue(QStringLiteral("HtmlId")), QStringLiteral("kept"));
    EXPECT_EQ(field.TheProperty, left);
}

TEST_F(InspectorCanvas, ReportsTheScrollRange)
{
    // One open section: 26 + 22 + 7 + 22 = 77 high.
    EXPECT_EQ(Draw(), 0);
    canvas.resize(231, 20);
    // 77 of content less the 20 visible leaves 57 to scroll.
    EXPECT_EQ(Draw(), 57);
    canvas.Properties->DeleteAllRows();
    // Content shorter than the canvas gives 0, not the negative difference of 0 - 20.
    EXPECT_EQ(Draw(), 0);
    QImage image(canvas.size(), QImage::Format_RGB32);
    QPainter g(&image);
    canvas.Update(g);
    g.end();
    // A new QImage has undefined pixels, so the grey must come from Update. The first and the last
    // pixel of the 231 x 20 canvas are checked to show that the background reaches both corners.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0xE8, 0xE8, 0xE8));
    EXPECT_EQ(image.pixel(230, 19), qRgb(0xE8, 0xE8, 0xE8));
}

TEST(InspectorCanvasAccordion, HeaderClicksFollowThePreference)
{
    claPropertiesEdit canvas;
    canvas.resize(231, 414);
    canvas.Properties->Open = std::make_shared<claPropertiesOpen>(1);
    for (int i = 0; i < 3; ++i)
        canvas.Properties->Section.Append(std::make_shared<claPropertyEditSection>(QStringLiteral("S")));
    // Section 1 is open (26 high); the headers of 2 and 3 lie at y 26 and 47.
    const bool saved = App::Preferences().PropertiesClose;
    // The preferences are shared by the whole test program. The checks below are EXPECTs, which
    // let the test run on to the line that puts the saved value back.
    App::Preferences().PropertiesClose = false;
    canvas.RouteClick(10, 30);
    EXPECT_TRUE(canvas.Properties->IsSectionOpen(1));
    EXPECT_TRUE(canvas.Properties->IsSectionOpen(2));
    App::Preferences().PropertiesClose = true;
    canvas.RouteClick(10, 26 + 26 + 3); // section 3's header, below the open 1 and 2
    // With the preference set, opening section 3 closes the others; without it, section 2 opened
    // beside section 1 above.
    EXPECT_FALSE(canvas.Properties->IsSectionOpen(1));
    EXPECT_FALSE(canvas.Properties->IsSectionOpen(2));
    EXPECT_TRUE(canvas.Properties->IsSectionOpen(3));
    // Sections 1 and 2 are closed now and 21 high each, so section 3's header starts at y 42 and
    // the click at 45 meets it. Clicking the header of an open section closes it, leaving none
    // open.
    canvas.RouteClick(10, 21 + 21 + 3);
    EXPECT_FALSE(canvas.Properties->IsSectionOpen(3));
    App::Preferences().PropertiesClose = saved;
}

namespace {
// A project whose editor rebuilds the canvas's content from the bag, as the editor does.
class RebuildingProject : public FakeProject
{
public:
    RebuildingProject(claPropertiesEdit& canvas, DynPtr bag) : mCanvas(canvas), mBag(std::move(bag)) {}

    // Replaces every row object, as a commit may trigger while the canvas is still handling a
    // click. The open state is the same mOpen each time, so section 1 stays open across rebuilds.
    void UpdateSelection() override
    {
        FakeProject::UpdateSelection();
        mCanvas.Properties->DeleteAllRows();
        mCanvas.Properties->Open = mOpen;
        auto section = std::make_shared<claPropertyEditSection>(QStringLiteral("Item"));
        // The rows are given this project, which is how storing a value gets back to
        // UpdateSelection.
        for (const char* key : {"Left", "Top"})
            section->Properties.Append(std::make_shared<claPropertyEditText>(
                mBag, QString(), QString::fromUtf8(key), claPropertyEditText::TypeInteger, this, QString()));
        mCanvas.Properties->Section.Append(section);
        mCanvas.Refresh();
    }

private:
    claPropertiesEdit& mCanvas;
    DynPtr mBag;
    std::shared_ptr<claPropertiesOpen> mOpen = std::make_shared<claPropertiesOpen>(1);
};
}

TEST(InspectorCanvasRebuild, ClickAfterACommitThatRebuiltReachesTheNewRow)
{
    claPropertiesEdit canvas;
    canvas.resize(231, 414);
    claPropertyField field(&canvas);
    auto bag = std::make_shared<claDynamicVariables>();
    bag->SetValue(QStringLiteral("Left"), int32_t(1));
    bag->SetValue(QStringLiteral("Top"), int32_t(2));
    RebuildingProject project(canvas, bag);
    project.UpdateSelection();
    // Holding the old section keeps its memory from being reused, so a different pointer after the
    // commit really means a new section.
    const SectionPtr before = canvas.Properties->Section(1);
    canvas.RouteClick(180, 30); // Left
    field.setText(QStringLiteral("9"));
    // There is no separator here, so Top follows Left directly at y 45.
    canvas.RouteClick(180, 50); // Top: commits Left, which rebuilds, then opens Top
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("Left")), 9);
    EXPECT_NE(canvas.Properties->Section(1), before);
    ASSERT_TRUE(field.IsEditing());
    // Rows count from 1 as well. The field must hold the second row of the new section; a row
    // looked up before the commit would belong to the replaced one.
    EXPECT_EQ(field.TheProperty, canvas.Properties->Section(1)->Properties(2));
    EXPECT_EQ(field.text(), QStringLiteral("2"));
}

// Qt passes the focus on along the focus chain when a focused widget is hidden, and on Tab by
// default. Either would land in the line edit behind the field, so both ways of leaving are tried:
// Return closes the field, Tab keeps it open.
TEST(InspectorCanvasFocus, LeavingTheFieldHandsTheFocusToNoOtherControl)
{
    struct Case
    {
        int key;
        bool editingAfter;
    };
    for (const Case& c : {Case{Qt::Key_Return, false}, Case{Qt::Key_Tab, true}}) {
        SCOPED_TRACE(c.key);
        // A fresh window for each key; as their Qt parent it deletes the widgets created with new
        // below.
        QWidget window;
        auto* canvas = new claPropertiesEdit(&window);
        canvas->resize(231, 414);
        auto* field = new claPropertyField(canvas);
        // A control after the field in the focus chain, as the window's other controls are.
        auto* other = new QLineEdit(&window);
        other->move(0, 420);
        auto bag = std::make_shared<claDynamicVariables>();
        bag->SetValue(QStringLiteral("Left"), int32_t(1));
        auto section = std::make_shared<claPropertyEditSection>(QStringLiteral("Item"));
        section->Properties.Append(std::make_shared<claPropertyEditText>(
            bag, QString(), QStringLiteral("Left"), claPropertyEditText::TypeInteger, nullptr, QString()));
        canvas->Properties->Open = std::make_shared<claPropertiesOpen>(1);
        canvas->Properties->Section.Append(section);
        window.show();
        // hasFocus is true only within the active window, so the window must be shown and
        // activated before the click.
        QApplication::setActiveWindow(&window);
        canvas->Refresh();
        canvas->RouteClick(180, 30);
        ASSERT_TRUE(field->hasFocus());
        field->setText(QStringLiteral("7"));
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &press);
        EXPECT_EQ(bag->IntegerValue(QStringLiteral("Left")), 7);
        EXPECT_EQ(field->IsEditing(), c.editingAfter);
        EXPECT_FALSE(other->hasFocus());
        EXPECT_EQ(field->hasFocus(), c.editingAfter);
    }
}

TEST(InspectorCanvasColour, ACodeThatIsNoColourIsRefusedAndShownInvalid)
{
    claPropertiesEdit canvas;
    canvas.resize(231, 414);
    claPropertyField field(&canvas);
    auto bag = std::make_shared<claDynamicVariables>();
    const QColor old(0x12, 0x34, 0x56);
    auto section = std::make_shared<claPropertyEditSection>(QStringLiteral("Item"));
    section->Properties.Append(std::make_shared<claPropertyEditColor>(bag, QStringLiteral("Fill"), QStringLiteral("Fill"),
                                                                      nullptr, QString()));
    canvas.Properties->Open = std::make_shared<claPropertiesOpen>(1);
    canvas.Properties->Section.Append(section);
    canvas.Refresh();
    const auto press = [&](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&field, &event);
    };
    // Surrounding spaces are ignored, and three digits are doubled one by one: "abc" becomes AA BB
    // CC. Refused are a code of the wrong length ("#12") and codes with a character that is no hex
    // digit, even if only the last one ("#12345g").
    const struct {
        const char* typed;
        int key;
        std::optional<QColor> stored; // none: refused, the old colour stays
    } cases[] = {
        {"  #ABCDEF  ", Qt::Key_Return, QColor(0xAB, 0xCD, 0xEF)},
        {"abc", Qt::Key_Return, QColor(0xAA, 0xBB, 0xCC)},
        {"#12", Qt::Key_Return, std::nullopt},
        {"zzzzzz", Qt::Key_Tab, std::nullopt},
        {"#12345g", Qt::Key_Return, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Resets the colour, so that an accepted code of an earlier case cannot pass for the
        // result of this one.
        bag->SetValue(QStringLiteral("Fill"), old);
        canvas.RouteClick(180, 30);
        ASSERT_TRUE(field.IsEditing());
        field.setText(QString::fromUtf8(c.typed));
        press(c.key);
        EXPECT_EQ(bag->ColorValue(QStringLiteral("Fill")), c.stored.value_or(old));
        // A refused code keeps the field open on the same row, even after Tab, which would
        // otherwise move on.
        EXPECT_EQ(field.IsEditing(), !c.stored.has_value());
        EXPECT_EQ(field.IsInvalid(), !c.stored.has_value());
        if (c.stored)
            continue;
        // Escape drops the refused code; the old colour stays and the field closes.
        press(Qt::Key_Escape);
        EXPECT_FALSE(field.IsEditing());
        EXPECT_FALSE(field.isVisible());
        EXPECT_EQ(bag->ColorValue(QStringLiteral("Fill")), old);
    }
    // A corrected code clears the invalid look and commits.
    canvas.RouteClick(180, 30);
    field.setText(QStringLiteral("#12"));
    press(Qt::Key_Return);
    ASSERT_TRUE(field.IsInvalid());
    field.selectAll();
    field.insert(QStringLiteral("#123456"));
    // The mark goes as soon as the text changes, before anything is committed.
    EXPECT_FALSE(field.IsInvalid());
    press(Qt::Key_Return);
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(bag->ColorValue(QStringLiteral("Fill")), QColor(0x12, 0x34, 0x56));
    // A click elsewhere drops a refused code too.
    bag->SetValue(QStringLiteral("Fill"), old);
    canvas.RouteClick(180, 30);
    field.setText(QStringLiteral("nothing"));
    // Unlike Return and Tab, a click on the section header closes the field although the code was
    // refused.
    canvas.RouteClick(10, 5);
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(bag->ColorValue(QStringLiteral("Fill")), old);
}
