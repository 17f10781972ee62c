/*
 * Builds the inspector's sections for a text item and works their rows as a user would, checking
 * which rows appear and what they change. The sections of a selected item depend on the item's
 * feed flag, on the page in the editor and on that page's parent, while those of a text being
 * edited depend on the paragraph type at the selection. Tests therefore set the selection first,
 * build the rows from it, trigger a row and then read the result from the text's runs. Dialogs are
 * replaced by static hooks, which are reset after use.
 */
#include "TextItemTestSupport.h"

#include "inspector/claProperties.h"
#include "inspector/claPropertyEditCheckbox.h"
#include "inspector/claPropertyEditText.h"
#include "inspector/claPropertyMessage.h"
#include "items/text/claPropertyEditButtonFontText.h"
#include "items/text/claPropertyEditButtonLinkText.h"
#include "items/text/claPropertyEditDate.h"
#include "items/text/claPropertyEditFileTextList.h"
#include "items/text/claPropertyEditPopupTextType.h"
#include "items/text/claPropertyEditTextTextListPadding.h"
#include "support/CaseNames.h"

#include <QRegularExpression>
#include <typeinfo>

namespace {

// The selected item's rows are asked for by the page-item base, which the canvas drives.
class InspectableText : public claItemText
{
public:
    using claItemText::Event_BuildPropertiesSelected;
};

// The page in the editor is a child of page 1, and the feed rows follow the parent's feed flag, so
// tests switch the feed on through parent. Pages start without a feed.
class ItemTextPropertiesTest : public TextItemFixture
{
protected:
    ItemTextPropertiesTest()
    {
        // Page 3 names its parent by id only, so it can be added before page 1 exists.
        editor.Page = AddPage(3, 1);
        parent = AddPage(1, 0);
        // item and inspected are the same object. The base's helpers work on item, while inspected
        // keeps the type that makes the selection event callable. A test that assigns a new item
        // leaves inspected behind, so BuildSelected would still show the old one.
        item = inspected;
    }
    void BuildSelected(claProperties& inspector) { inspected->Event_BuildPropertiesSelected(inspector); }
    std::shared_ptr<claPage> AddPage(int id, int parentId)
    {
        auto added = std::make_shared<claPage>(&project, std::make_shared<claDynamicVariables>(), id, parentId, QString());
        added->Bag().SetValue(claPage::HasNewsFeedKey, false);
        project.Page.Append(added);
        return added;
    }
    // Section titles, and per section the kinds of its rows.
    QStringList Titles(const claProperties& inspector) const
    {
        QStringList titles;
        for (const SectionPtr& section : inspector.Section)
            titles << section->Title;
        return titles;
    }
    static QStringList Kinds(const claPropertyEditSection& section)
    {
        QStringList kinds;
        for (const PropertyElementPtr& row : section.Properties) {
            // typeid gives the row's actual class only for a reference to the object; applied to
            // the shared pointer it would name the pointer type.
            const claPropertyElement& element = *row;
            QString name = QString::fromLatin1(typeid(element).name());
            // GCC and Clang put the length in front of the class name, as in
            // "23claPropertyEditCheckbox", so leading digits are dropped.
            name.remove(QRegularExpression(QStringLiteral("^[0-9]+")));
            kinds << name;
        }
        return kinds;
    }
    QStringList FeedRows()
    {
        claProperties inspector;
        BuildSelected(inspector);
        EXPECT_EQ(inspector.Section.Count(), 3);
        // Sections count from 1, so 3 is the last one. With any other count an empty list is
        // returned, and the caller's comparison fails without reaching for a section that is not
        // there.
        return inspector.Section.Count() == 3 ? Kinds(*inspector.Section(3)) : QStringList();
    }
    // The returned section belongs to the inspector, so the caller has to keep the inspector alive
    // while using it.
    claPropertyEditSection& EditSection(claProperties& inspector)
    {
        item->CallBuildProperties(inspector);
        EXPECT_EQ(inspector.Section.Count(), 1);
        return *inspector.Section(1);
    }
    // Returns the first row of the wanted class, or null when the section has none. The result
    // shares ownership of the row.
    template <typename T>
    std::shared_ptr<T> Row(claPropertyEditSection& section)
    {
        for (const PropertyElementPtr& row : section.Properties)
            if (auto found = std::dynamic_pointer_cast<T>(row))
                return found;
        return nullptr;
    }
    // The type of every paragraph, read from the run holding its first character.
    QList<int> TypesOfParagraphs()
    {
        QList<int> types;
        int start = 0;
        for (const QString& paragraph : Text().GetText(0, 0).split(u'\r')) {
            types << Text().Style.at(Text().GetStyleIdOfCharPos(start + 1))->TextType();
            // The extra 1 skips the paragraph break. For "one\rtwo\rthree" the starts are 0, 4 and
            // 8, and as character positions count from 1, the runs are looked up at 1, 5 and 9.
            start += paragraph.size() + 1;
        }
        return types;
    }

    std::shared_ptr<claPage> parent;
    std::shared_ptr<InspectableText> inspected = NewItem<InspectableText>(QStringLiteral("Hello bold world\rsecond line"));
};

TEST_F(ItemTextPropertiesTest, TheSelectedItemShowsTextLinkStyleAndFeedSections)
{
    claProperties inspector;
    BuildSelected(inspector);
    EXPECT_EQ(Titles(inspector), QStringList({"Text", "Link style", "News feed"}));
    EXPECT_EQ(Kinds(*inspector.Section(1)), QStringList({"claPropertyEditCheckbox"}));
    EXPECT_GT(inspector.Section(2)->Properties.Count(), 3);
}

TEST_F(ItemTextPropertiesTest, WithoutAFeedOnlyTheNoFeedMessageShows)
{
    // The feed section itself stays, as FeedRows expects three sections; only its content shrinks
    // to the message.
    EXPECT_EQ(FeedRows(), QStringList({"claPropertyMessage"}));
}

TEST_F(ItemTextPropertiesTest, TheParentsFeedShowsTheEntryRowsWhileTheTextIsAnEntry)
{
    parent->Bag().SetValue(claPage::HasNewsFeedKey, true);
    EXPECT_EQ(FeedRows(), QStringList({"claPropertyEditCheckbox", "claPropertyEditText", "claPropertyEditDate",
                                       "claPropertyMessage"}));
    // With the flag off the title and date rows go, but the check box stays so that the text can
    // be made an entry again. FeedRows builds a new inspector each time and so sees the changed
    // value.
    item->Bag().SetValue("AddToRssFeed", false);
    EXPECT_EQ(FeedRows(), QStringList({"claPropertyEditCheckbox", "claPropertyMessage"}));
}

TEST_F(ItemTextPropertiesTest, ATemplateAreaShowsNoFeedSection)
{
    // No page in the editor stands for editing a template area. FeedRows cannot be used here
    // because it insists on three sections.
    editor.Page = nullptr;
    claProperties inspector;
    BuildSelected(inspector);
    EXPECT_EQ(Titles(inspector), QStringList({"Text", "Link style"}));
}

struct TypeRowsCase
{
    int type;
    QStringList kinds;
};

class TypeRowsTest : public ItemTextPropertiesTest, public testing::WithParamInterface<TypeRowsCase>
{
};

TEST_P(TypeRowsTest, TheParagraphTypeDecidesTheListRows)
{
    TextType(0, 3, GetParam().type);
    // The rows follow the paragraph at the selection, so the selection is put inside the
    // characters that were just given the type.
    Text().SetSelection(1, 2);
    claProperties inspector;
    EXPECT_EQ(Kinds(EditSection(inspector)), GetParam().kinds);
}

const QStringList kPlainRows = {"claPropertyEditPopupTextType", "claPropertyEditButtonFontText",
                                "claPropertyEditButtonLinkText"};
const QStringList kListRows = {"claPropertyEditPopupTextType", "claPropertyEditTextTextListPadding",
                               "claPropertyEditButtonFontText", "claPropertyEditButtonLinkText"};
const QStringList kPictureListRows = {"claPropertyEditPopupTextType", "claPropertyEditTextTextListPadding",
                                      "claPropertyEditFileTextList", "claPropertyEditButtonFontText",
                                      "claPropertyEditButtonLinkText"};

// The types sit at the edges of each group: 0 and 6 are the first and last without list rows, 7
// and 11 the first and last with an indent row only, and 12 alone adds the row for the bullet
// picture.
INSTANTIATE_TEST_SUITE_P(Types, TypeRowsTest,
                         testing::Values(TypeRowsCase{0, kPlainRows}, TypeRowsCase{6, kPlainRows},
                                         TypeRowsCase{7, kListRows}, TypeRowsCase{11, kListRows},
                                         TypeRowsCase{12, kPictureListRows}),
                         CaseNames<TypeRowsCase>([](const TypeRowsCase& c) { return QString::number(c.type); }));

TEST_F(ItemTextPropertiesTest, ThePopupListsTheTypesWithSeparators)
{
    claProperties inspector;
    auto popup = Row<claPropertyEditPopupTextType>(EditSection(inspector));
    ASSERT_TRUE(popup);
    QStringList entries;
    // A separator carries no type, so it is noted as "-"; for the others the number that Choose
    // takes is put in front of the caption.
    for (const auto& choice : popup->Choices())
        entries << (choice.IsSeperator ? QStringLiteral("-") : choice.Tag.toString() + u' ' + choice.Text);
    EXPECT_EQ(entries, QStringList({"0 Normal", "-", "1 Headline 1", "2 Headline 2", "3 Headline 3", "4 Headline 4",
                                    "5 Headline 5", "6 Headline 6", "-", "7 Plain list", "8 Numbered list",
                                    "9 Disc list", "10 Circle list", "11 Square list", "12 Picture list"}));
}

TEST_F(ItemTextPropertiesTest, AChosenTypeAndIndentGoToEveryParagraphOfTheSelection)
{
    item = NewItem(QStringLiteral("one\rtwo\rthree"));
    // The selection runs from inside "one" to just after the "t" of "two". The type still goes to
    // both paragraphs as a whole, while "three" keeps type 0.
    Text().SetSelection(2, 5);
    claProperties inspector;
    auto popup = Row<claPropertyEditPopupTextType>(EditSection(inspector));
    ASSERT_TRUE(popup->Choose(8));
    EXPECT_EQ(Text().GetText(0, 0), "one\rtwo\rthree");
    EXPECT_EQ(TypesOfParagraphs(), QList<int>({8, 8, 0}));

    // The indent row exists only for list types, so the rows have to be built again after the type
    // was changed to 8.
    claProperties rebuilt;
    auto indent = Row<claPropertyEditTextTextListPadding>(EditSection(rebuilt));
    ASSERT_TRUE(indent);
    indent->CallChangeValue(QStringLiteral("33"));
    EXPECT_EQ(TypesOfParagraphs(), QList<int>({8, 8, 0}));
    // Checks the runs up to the one that begins with "three", which lies outside the selection.
    // Runs are looked at from index 1.
    for (qsizetype i = 1; i < Text().Style.size() && !Text().Style.at(i)->GetText().startsWith("three"); ++i)
        EXPECT_EQ(Text().Style.at(i)->ListPadding(), 33);
}

TEST_F(ItemTextPropertiesTest, ClearingTheBulletPictureSetsItsIdToZero)
{
    // 28 is the whole text: 16 characters, the break and another 11. Type 12 is needed because
    // only the picture list has the bullet row.
    Style(0, 28, claStyle::KeyTextType, {{claStyle::KeyTextType, 12}, {claStyle::KeyListHasPicture, true},
                                         {claStyle::KeyListPictureId, 5}});
    Text().SetSelection(0, 28);
    claProperties inspector;
    auto bullet = Row<claPropertyEditFileTextList>(EditSection(inspector));
    ASSERT_TRUE(bullet);
    EXPECT_TRUE(bullet->CallAction(10, 5, 200, 0));
    for (qsizetype i = 1; i < Text().Style.size(); ++i) {
        EXPECT_EQ(Text().Style.at(i)->Dyn->IntegerValue(claStyle::KeyListPictureId), 0);
        EXPECT_FALSE(Text().Style.at(i)->Dyn->BooleanValue(claStyle::KeyListHasPicture));
    }
}

TEST_F(ItemTextPropertiesTest, TheLinkCheckBoxAppliesAndRemovesTheLinkAtOnce)
{
    Text().SetSelection(6, 10);
    // The link is only prepared on the selection here; pressing the row is what puts it on "bold",
    // the characters from 6 to 10.
    Text().SelectionDyn->SetValue(claStyle::KeyLink, QStringLiteral("3\t0\thttp://example.org"));
    claProperties inspector;
    auto link = Row<claPropertyEditButtonLinkText>(EditSection(inspector));
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->CallAction(10, 5, 200, 0));
    // An empty selection inside the word makes SelectionDyn show what is stored there, which
    // proves that the link reached the text.
    Text().SetSelection(7, 7);
    EXPECT_TRUE(Text().SelectionDyn->BooleanValue(claStyle::KeyHasLink));
    Text().SetSelection(6, 10);
    claProperties again;
    // The same press now removes the link, since the rows were rebuilt from a selection that
    // already has one.
    EXPECT_TRUE(Row<claPropertyEditButtonLinkText>(EditSection(again))->CallAction(10, 5, 200, 0));
    Text().SetSelection(7, 7);
    EXPECT_FALSE(Text().SelectionDyn->BooleanValue(claStyle::KeyHasLink));
}

TEST_F(ItemTextPropertiesTest, TheFontButtonAppliesTheGroupsTheDialogMarked)
{
    InspectorDialogs::EditFont = [](claFont&, Dictionary* changed) {
        changed->SetValue(QStringLiteral("Style"), true);
        return false;
    };
    Text().SetSelection(6, 10);
    Text().SelectionDyn->SetValue(claStyle::KeyStyleEnabled, true);
    Text().SelectionDyn->SetValue(claStyle::KeyItalic, true);
    claProperties inspector;
    auto font = Row<claPropertyEditButtonFontText>(EditSection(inspector));
    ASSERT_TRUE(font);
    font->CallAction(150, 5, 200, 0);
    // The hook is static and would otherwise stay in place for later tests.
    InspectorDialogs::EditFont = nullptr;
    Text().SetSelection(7, 7);
    EXPECT_TRUE(Text().SelectionDyn->BooleanValue(claStyle::KeyItalic));
    // Offset 2 lies in "Hello", outside the selection, and must not have become italic.
    Text().SetSelection(2, 2);
    EXPECT_FALSE(Text().SelectionDyn->BooleanValue(claStyle::KeyItalic));
}

TEST_F(ItemTextPropertiesTest, TheDateRowStoresTheDialogsDateOnlyOnOk)
{
    const QDateTime stored(QDate(2009, 1, 31), QTime(23, 59), Qt::UTC);
    item->Bag().SetValue("FeedEntryPublishDate", stored);
    auto row = std::make_shared<claPropertyEditDate>(item->Dyn, QStringLiteral("Date"), QStringLiteral("FeedEntryPublishDate"), nullptr);
    bool confirm = false;
    // The hook moves the date on whether or not it confirms, so a cancelled dialog shows that the
    // row stores nothing by itself. confirm is captured by reference, which lets the test switch
    // the answer later.
    claPropertyEditDate::EditDate = [&confirm](QDateTime& date) {
        date = date.addDays(1);
        return confirm;
    };
    EXPECT_FALSE(row->CallAction(10, 5, 200, 0)) << "the caption half opens nothing";
    EXPECT_FALSE(row->CallAction(150, 5, 200, 0));
    EXPECT_EQ(item->Bag().DateValue("FeedEntryPublishDate"), stored);
    confirm = true;
    EXPECT_TRUE(row->CallAction(150, 5, 200, 0));
    // One day after 31 January 23:59 is 1 February 23:59, so the month rolls over and the time of
    // day is kept.
    EXPECT_EQ(item->Bag().DateValue("FeedEntryPublishDate"), stored.addDays(1));
    // The lambda refers to the local confirm, so it must not remain reachable after the test
    // returns.
    claPropertyEditDate::EditDate = nullptr;
}

} // namespace

namespace {

TEST(PropertyEditDate, ShowsTheDayInTheAbbreviatedFormWithoutTheTime)
{
    // Day and month order depends on the locale, so it is fixed to the British one, where 5 June
    // is written 05/06. The default is global to the process and is therefore set back afterwards,
    // which also happens when the check fails, as EXPECT does not end the test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(claPropertyEditDate::DateText(QDateTime(QDate(2009, 6, 5), QTime(14, 3))), "05/06/2009");
    QLocale::setDefault(QLocale::system());
}

} // namespace
