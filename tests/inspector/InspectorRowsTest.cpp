/*
 * Builds inspector rows over an in-memory bag of settings, sends them clicks and typed text, and
 * checks what the bag holds afterwards. Bag fills the settings, Driver passes clicks and commits
 * to a row, and a FakeProject, where one is given, counts the rebuilds the row asks for. The bag
 * is the state that row and test share: the row writes to it and the test reads it back, often
 * with its type. Rows that also change the item's size need their field shown before a commit,
 * because they work with the value remembered then.
 */
#include "InspectorDoubles.h"
#include "inspector/claPropertyEditCheckbox.h"
#include "inspector/claPropertyEditColor.h"
#include "inspector/claPropertyEditPopup.h"
#include "inspector/claPropertyEditText.h"
#include "inspector/claPropertyEditTextHeightReduce.h"
#include "inspector/claPropertyEditTextWidthReduce.h"
#include "inspector/claPropertyMessage.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Each value goes in with the type its QVariant has, which matters because several tests check the
// stored type after a commit.
DynPtr Bag(std::initializer_list<std::pair<const char*, QVariant>> entries)
{
    auto bag = std::make_shared<claDynamicVariables>();
    for (const auto& [key, value] : entries)
        bag->SetValue(QString::fromUtf8(key), value);
    return bag;
}

// Drives a row through the element interface, as a section does.
class Driver
{
public:
    static constexpr int32_t Width = 229; // canvas width 231 less 2

    explicit Driver(PropertyElementPtr row) : mRow(std::move(row)) {}
    // x 10 lies in the caption half of the 231 wide canvas, and the default 180 of ClickEditor in
    // the editor half. The result tells whether the row took the click.
    bool ClickCaption() { return mRow->CallAction(10, 5, Width + 2, 100); }
    bool ClickEditor(int32_t x = 180) { return mRow->CallAction(x, 5, Width + 2, 100); }
    // Sends the text without opening the field first, so a test of a row that remembers its old
    // value calls ClickEditor or CallSetFocus beforehand.
    void Commit(const QString& text) { mRow->CallChangeValue(QVariant(text)); }

private:
    PropertyElementPtr mRow;
};

}

TEST(InspectorTextRow, TextRowStoresExactlyWhatWasTyped)
{
    auto bag = Bag({{"HtmlId", QStringLiteral("old")}});
    auto row = std::make_shared<claPropertyEditText>(bag, QStringLiteral("Id"), QStringLiteral("HtmlId"),
                                                     claPropertyEditText::TypeText, nullptr, QString());
    // Outer blanks must survive, an empty text is stored as an empty string, and "-5" stays text
    // although it reads as a number.
    for (const QString& typed : {QStringLiteral(" a b "), QString(), QStringLiteral("-5")}) {
        Driver(row).Commit(typed);
        EXPECT_EQ(bag->Value(QStringLiteral("HtmlId")).typeId(), QMetaType::QString);
        EXPECT_EQ(bag->StringValue(QStringLiteral("HtmlId")), typed);
    }
}

TEST(InspectorTextRow, NumberRowStoresAnInt32ForAnyText)
{
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    // Leading digits count and the rest is dropped, so "12px" gives 12. Text without a number
    // gives 0, and a number beyond the range of int32_t stops at the nearer end, so "99999999999"
    // gives 2147483647.
    const struct {
        const char* typed;
        int32_t stored;
    } cases[] = {{"15", 15}, {"-5", -5}, {"+8", 8}, {"abc", 0}, {"", 0}, {"12px", 12},
                 {"99999999999", max}, {"-99999999999", min}};
    auto bag = Bag({{"Left", int32_t(3)}});
    FakeProject project;
    auto row = std::make_shared<claPropertyEditText>(bag, QStringLiteral("Left"), QStringLiteral("Left"),
                                                     claPropertyEditText::TypeInteger, &project, QString());
    // The cases share one row and one bag. "abc" and "" store 0 one after the other, so the eight
    // rebuilds counted below include a commit that left the value as it was.
    for (const auto& c : cases) {
        Driver(row).Commit(QString::fromUtf8(c.typed));
        EXPECT_EQ(bag->Value(QStringLiteral("Left")).typeId(), QMetaType::Int) << c.typed;
        EXPECT_EQ(bag->IntegerValue(QStringLiteral("Left")), c.stored) << c.typed;
    }
    // A row given a project asks its editor to rebuild after every commit.
    EXPECT_EQ(project.Rebuilds, 8);
    // The last case leaves the lowest int32_t in the bag, and the row shows it in full with its
    // minus sign.
    EXPECT_EQ(row->ValueText(), QString::number(min));
}

TEST(InspectorTextRow, WidthRowMovesWidthByTheChange)
{
    auto bag = Bag({{"Width", int32_t(300)}, {"PaddingLeft", int32_t(10)}, {"PaddingRight", int32_t(4)}});
    // The final argument true lets the row move Width; the test of rows that keep the size passes
    // false.
    auto left = std::make_shared<claPropertyEditTextWidthReduce>(bag, QStringLiteral("L"), QStringLiteral("PaddingLeft"), true);
    auto right = std::make_shared<claPropertyEditTextWidthReduce>(bag, QStringLiteral("R"), QStringLiteral("PaddingRight"), true);
    Driver(left).ClickEditor(); // showing the field remembers the value
    // 15 less the remembered 10 is 5, so Width goes from 300 to 305.
    Driver(left).Commit(QStringLiteral("15"));
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("PaddingLeft")), 15);
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("Width")), 305);
    // Opening the field again remembers 15, so committing 15 is a change of 0 and Width stays.
    Driver(left).ClickEditor();
    Driver(left).Commit(QStringLiteral("15"));
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("Width")), 305);
    // The next row remembers its own value when the field opens on it (Tab).
    right->CallSetFocus();
    // -6 less the remembered 4 is -10, which takes Width from 305 to 295. A negative padding is
    // stored as typed.
    Driver(right).Commit(QStringLiteral("-6"));
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("PaddingRight")), -6);
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("Width")), 295);
}

TEST(InspectorTextRow, HeightRowAndRowsThatKeepTheSize)
{
    auto bag = Bag({{"Width", int32_t(300)}, {"Height", int32_t(50)}, {"MarginTop", int32_t(0)}, {"MarginLeft", int32_t(0)}});
    auto top = std::make_shared<claPropertyEditTextHeightReduce>(bag, QStringLiteral("T"), QStringLiteral("MarginTop"), true);
    auto fixed = std::make_shared<claPropertyEditTextWidthReduce>(bag, QStringLiteral("L"), QStringLiteral("MarginLeft"), false);
    top->CallSetFocus();
    // MarginTop goes from 0 to 7, so Height grows from 50 to 57.
    Driver(top).Commit(QStringLiteral("7"));
    fixed->CallSetFocus();
    // Created with false, this row stores its 9 but leaves Width at 300.
    Driver(fixed).Commit(QStringLiteral("9"));
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("Height")), 57);
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("MarginLeft")), 9);
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("Width")), 300);
}

TEST(InspectorRowBase, CheckboxTogglesOnlyOnTheLiveCaptionHalf)
{
    auto bag = Bag({{"ShowScrollbars", false}});
    FakeProject project;
    auto row = std::make_shared<claPropertyEditCheckbox>(bag, QStringLiteral("Scroll bars"), QStringLiteral("ShowScrollbars"), &project);
    // A click in the editor half is not taken and must leave the value alone, so the single
    // rebuild counted below comes from the caption click.
    EXPECT_FALSE(Driver(row).ClickEditor());
    EXPECT_FALSE(bag->BooleanValue(QStringLiteral("ShowScrollbars")));
    EXPECT_TRUE(Driver(row).ClickCaption());
    EXPECT_TRUE(bag->BooleanValue(QStringLiteral("ShowScrollbars")));
    EXPECT_EQ(project.Rebuilds, 1);
    // The half of the canvas width belongs to the editor half.
    EXPECT_FALSE(row->CallAction(115, 5, 230, 0));
    // Half of 230 is 115, so x 114 is the last one of the caption half. This click switches the
    // value back to false, which is what the disabled row has to keep below.
    EXPECT_TRUE(row->CallAction(114, 5, 230, 0));
    row->Enabled = false;
    EXPECT_FALSE(Driver(row).ClickCaption());
    EXPECT_FALSE(bag->BooleanValue(QStringLiteral("ShowScrollbars")));
}

TEST(InspectorRowBase, CheckboxEnablesItsRows)
{
    auto bag = Bag({{"HasMenuTitle", false}, {"MenuTitle", QStringLiteral("x")}, {"Left", int32_t(0)}});
    auto title = std::make_shared<claPropertyEditText>(bag, QStringLiteral("Title"), QStringLiteral("MenuTitle"),
                                                       claPropertyEditText::TypeText, nullptr, QStringLiteral("HasMenuTitle"));
    auto other = std::make_shared<claPropertyEditText>(bag, QStringLiteral("Left"), QStringLiteral("Left"),
                                                       claPropertyEditText::TypeInteger, nullptr, QString());
    // Ties the other row to the checkbox HasMenuTitle of the title row. That checkbox is off, so
    // the call itself disables the other row, without a click.
    title->CallAddEnableItem(other);
    EXPECT_FALSE(other->Enabled);
    EXPECT_FALSE(title->IsLive());
    EXPECT_FALSE(Driver(title).ClickEditor()); // checkbox off: the box takes no click
    EXPECT_TRUE(Driver(title).ClickCaption());
    EXPECT_TRUE(bag->BooleanValue(QStringLiteral("HasMenuTitle")));
    // The other row was not clicked: switching on the checkbox of the title row enabled it.
    EXPECT_TRUE(other->Enabled);
    EXPECT_TRUE(title->IsLive());
    // A row without a checkbox ignores clicks on its caption.
    EXPECT_FALSE(Driver(other).ClickCaption());
}

namespace {
// Lets the box be switched off but refuses to switch it on, so one class covers both outcomes.
class RefusingCheckbox : public claPropertyEditCheckbox
{
public:
    using claPropertyEditCheckbox::claPropertyEditCheckbox;

protected:
    bool Event_CheckboxAction(bool value) override { return value; }
};
}

TEST(InspectorRowBase, RefusedCheckboxKeepsTheOldValue)
{
    auto bag = Bag({{"HasNewsFeed", false}});
    FakeProject project;
    auto row = std::make_shared<RefusingCheckbox>(bag, QStringLiteral("Feed"), QStringLiteral("HasNewsFeed"), &project);
    EXPECT_FALSE(Driver(row).ClickCaption());
    EXPECT_FALSE(bag->BooleanValue(QStringLiteral("HasNewsFeed")));
    // A refused click changes nothing and so must not ask for a rebuild either.
    EXPECT_EQ(project.Rebuilds, 0);
    // Set in the bag directly, past the row. The next click starts from this true, so the row goes
    // by the bag's present value.
    bag->SetValue(QStringLiteral("HasNewsFeed"), true);
    EXPECT_TRUE(Driver(row).ClickCaption());
    EXPECT_FALSE(bag->BooleanValue(QStringLiteral("HasNewsFeed")));
}

namespace {
// Refuses the tag 2 and accepts others; returning true means refusal here.
class RefusingPopup : public claPropertyEditPopup
{
public:
    using claPropertyEditPopup::claPropertyEditPopup;

protected:
    bool Event_PopupAction(const QVariant& tag) override { return tag.toInt() == 2; }
};
}

TEST(InspectorPopupRow, ChoosingWritesTheTagWithItsType)
{
    auto bag = Bag({{"Method", QStringLiteral("post")}, {"Alignment", int32_t(1)}});
    claPropertyEditPopup method(bag, QStringLiteral("Method"), QStringLiteral("Method"), nullptr, QString());
    method.AddRow(QStringLiteral("post"), QStringLiteral("POST"));
    method.AddSeperator();
    method.AddRow(QStringLiteral("get"), QStringLiteral("GET"));
    ASSERT_NE(method.CurrentChoice(), nullptr);
    EXPECT_EQ(method.CurrentChoice()->Text, QStringLiteral("POST"));
    // Choosing the value already stored is no change, so Choose returns false.
    EXPECT_FALSE(method.Choose(QStringLiteral("post")));
    EXPECT_TRUE(method.Choose(QStringLiteral("get")));
    EXPECT_EQ(bag->Value(QStringLiteral("Method")), QVariant(QStringLiteral("get")));

    RefusingPopup align(bag, QStringLiteral("A"), QStringLiteral("Alignment"), nullptr, QString());
    align.AddRow(int32_t(0), QStringLiteral("left"));
    align.AddRow(int32_t(1), QStringLiteral("centre"));
    align.AddRow(int32_t(1), QStringLiteral("also centre"));
    align.AddRow(int32_t(2), QStringLiteral("right"));
    // Two entries carry the tag 1: CurrentChoice returns the first of them, while IsCurrent holds
    // for the second as well.
    EXPECT_EQ(align.CurrentChoice()->Text, QStringLiteral("centre"));
    EXPECT_TRUE(align.IsCurrent(align.Choices()[2]));
    // The text "1" is not the Int32 1.
    EXPECT_TRUE(align.Choose(QStringLiteral("1")));
    // The bag now holds the string "1", which equals none of the Int32 tags, so no entry is
    // current.
    EXPECT_EQ(align.CurrentChoice(), nullptr);
    EXPECT_TRUE(align.Choose(int32_t(0)));
    EXPECT_EQ(bag->Value(QStringLiteral("Alignment")).typeId(), QMetaType::Int);
    // The refusal makes Choose return false and leaves the 0 chosen before.
    EXPECT_FALSE(align.Choose(int32_t(2)));
    EXPECT_EQ(bag->IntegerValue(QStringLiteral("Alignment")), 0);
}

TEST(InspectorColorRow, CodeShownAndCommitted)
{
    auto bag = Bag({{"FillColor", QColor(0x0A, 0x0B, 0x0C)}});
    FakeProject project;
    auto row = std::make_shared<claPropertyEditColor>(bag, QStringLiteral("Fill"), QStringLiteral("FillColor"), &project, QString());
    // The code is in lower case with two digits for each channel, so 0x0A shows as 0a.
    EXPECT_EQ(row->CodeText(), QStringLiteral("#0a0b0c"));
    // Upper or lower case and a left-out # make no difference, and of eight digits the first six
    // count. QColor itself would read "#ff8000aa" as alpha ff and colour 8000aa.
    for (const QString& typed : {QStringLiteral("#FF8000"), QStringLiteral("#ff8000"), QStringLiteral("ff8000"),
                                 QStringLiteral("#ff8000aa")}) {
        // Back to black before each commit, or a spelling that was ignored would pass with the
        // colour of the one before.
        bag->SetValue(QStringLiteral("FillColor"), QColor(0, 0, 0));
        Driver(row).Commit(typed);
        EXPECT_EQ(bag->Value(QStringLiteral("FillColor")).typeId(), QMetaType::QColor);
        // rgb() carries the alpha in its top byte, which the mask drops.
        EXPECT_EQ(bag->ColorValue(QStringLiteral("FillColor")).rgb() & 0xFFFFFF, 0xFF8000u) << typed.toStdString();
    }
    EXPECT_EQ(project.Rebuilds, 4);
}

TEST(InspectorColorRow, ClickZones)
{
    using Zone = claPropertyEditColor::ClickZone;
    // With the box's left at 100, the swatch reaches to offset 20, offsets 21 and 22 are the gap,
    // and the code starts at 23.
    EXPECT_EQ(claPropertyEditColor::ZoneAt(100, 100), Zone::Swatch);
    EXPECT_EQ(claPropertyEditColor::ZoneAt(100, 120), Zone::Swatch);
    EXPECT_EQ(claPropertyEditColor::ZoneAt(100, 121), Zone::Gap);
    EXPECT_EQ(claPropertyEditColor::ZoneAt(100, 122), Zone::Gap);
    EXPECT_EQ(claPropertyEditColor::ZoneAt(100, 123), Zone::Code);
}

TEST(InspectorColorRow, SwatchShowsTheStoredColour)
{
    auto bag = Bag({{"BorderColor", QColor(0x12, 0x34, 0x56)}});
    claPropertyEditColor row(bag, QStringLiteral("Border"), QStringLiteral("BorderColor"), nullptr, QString());
    // A new QImage has undefined pixels, so the colours checked below must come from the row's
    // painting.
    QImage image(231, 22, QImage::Format_RGB32);
    QPainter g(&image);
    EXPECT_EQ(row.CallUpdate(g, 4, 0, 229), 22);
    g.end();
    // Editor box left is 229 / 2 = 114; the swatch fills from left + 3 for 16 pixels.
    EXPECT_EQ(image.pixel(114 + 3, 3), qRgb(0x12, 0x34, 0x56));
    // The far corner of the swatch: 3 + 15 = 18 is the last of its 16 pixels.
    EXPECT_EQ(image.pixel(114 + 18, 18), qRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(image.pixel(114 + 24 + 60, 4), qRgb(255, 255, 255));
}

TEST(InspectorMessageRow, HeightFollowsTheWrappedText)
{
    claPropertyMessage note(QStringLiteral("Several items are selected. Only the settings they share are shown here, "
                                           "and a change applies to every one of them."));
    // Taken before any painting, when the row has not yet been given a width to wrap at.
    const int32_t before = note.CallGetHeight();
    QImage image(300, 300, QImage::Format_RGB32);
    QPainter g(&image);
    const int32_t wide = note.CallUpdate(g, 4, 0, 229);
    // The row keeps the height it found while painting, so CallGetHeight now agrees with it.
    EXPECT_EQ(wide, note.CallGetHeight());
    EXPECT_GT(wide, before);
    // 120 instead of 229 leaves less room on a line, so the same text needs more lines.
    const int32_t narrow = note.CallUpdate(g, 4, 0, 120);
    EXPECT_GT(narrow, wide);
    EXPECT_FALSE(note.CallAction(50, 5, 231, 0));
}
