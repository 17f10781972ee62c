/*
 * Tests how a text item keeps its styled text through saving, loading, copying, drawing and feed
 * output, and how it reports the media it uses. Many cases style the fixture's item, write it into
 * an area record, read that record into a new area and compare the result with the first item. A
 * stored text is parsed only when something needs its runs, so some cases look at an item while it
 * is still unread and again after use. The last cases start this program as a child, since the
 * font rules must be seen in a process that has read no text yet.
 */
#include "TextItemTestSupport.h"

#include "media/claMedia.h"
#include "pages/claItemKinds.h"
#include "pages/claItemNotSupported.h"
#include "pages/claItemPrototypes.h"
#include "pages/claPageArea.h"
#include "parts/claLink.h"
#include "platform/BinaryStream.h"
#include "platform/Dictionary.h"
#include "support/CaseNames.h"
#include "support/ChildRun.h"
#include "support/MediaEntries.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>

namespace {

class ItemTextTest : public TextItemFixture
{
protected:
    // Loading finds the class for an item's type tag among the registered kinds, so "Text" has to
    // be registered before a record is read. The destructor takes it out again, so that the next
    // test can register it afresh.
    ItemTextTest() { claItemKinds::Register<claItemText>(QStringLiteral("Text")); }
    ~ItemTextTest() override { claItemKinds::Unregister(QStringLiteral("Text")); }

    // The record of an area holding item.
    QByteArray AreaRecord(const PageItemPtr& saved)
    {
        // The same number and name are used at each call, so two records can be compared byte for
        // byte and differ only where their items do.
        claPageArea area(&project, std::make_shared<claDynamicVariables>(), 5, QStringLiteral("area"));
        area.Item.Append(saved);
        QByteArray bytes;
        BinaryStream writer(&bytes);
        area.Save(writer);
        return bytes;
    }
    // The item saved in an area record and read back into a new area.
    std::shared_ptr<claItemText> SavedAndLoaded(const PageItemPtr& saved)
    {
        QByteArray bytes = AreaRecord(saved);
        claPageArea loaded(&project, std::make_shared<claDynamicVariables>(), 0, QString());
        BinaryStream reader(&bytes);
        claItemPrototypes prototypes;
        loaded.Load(reader, prototypes);
        // Items count from 1, so the only one is Item(1). The cast gives null if the record came
        // back as another kind, which is why callers assert the result before they use it.
        EXPECT_EQ(loaded.Item.Count(), 1);
        return std::dynamic_pointer_cast<claItemText>(loaded.Item(1));
    }
    // A text of every kind of run: styles, colour, size, font, link, list picture, alignment
    // and line space.
    void StyleEveryWay()
    {
        // The fixture's text is "Hello bold world\rsecond line", 28 characters. Positions start at
        // 0 and the end is left out: 6 to 10 is "bold", 11 to 16 is "world", and 17 is the first
        // character after the paragraph end at 16.
        Bold(6, 10);
        Colour(11, 16, QColor(0xcc, 0x33, 0x00));
        // Size covers 0 to 3, the font 2 to 8 and the link 0 to 5, so the character at 2 carries
        // all three at once, and the styles cannot be stored as separate, unmixed runs.
        Style(0, 3, QStringLiteral("Size"), {{claStyle::KeySizeEnabled, true}, {claStyle::KeySize, 18}});
        // The font name holds the bar, tilde and backslash that a stored text uses as its own
        // marks. It comes back right only if saving keeps them apart from those marks.
        Style(2, 8, QStringLiteral("Font"), {{claStyle::KeyFontEnabled, true}, {claStyle::KeyFont, QStringLiteral("Serif|~\\x")}});
        Link(0, 5, QStringLiteral("2\t0\t9"));
        Style(17, 20, claStyle::KeyTextType,
              {{claStyle::KeyTextType, claStyle::TypeListPicture}, {claStyle::KeyListPictureId, 7},
               {claStyle::KeyListHasPicture, true}, {claStyle::KeyListPadding, 30}});
        // This range and the next are empty: they name just a position, 0 in the first paragraph
        // and 17 in the second.
        Style(0, 0, claStyle::KeyAlignment, {{claStyle::KeyAlignmentEnabled, true}, {claStyle::KeyAlignment, 2}});
        Style(17, 17, claStyle::KeyLineSpace, {{claStyle::KeyLineSpaceEnabled, true}, {claStyle::KeyLineSpace, 9}});
    }
    static QStringList RunTexts(const claStyledText& text)
    {
        QStringList texts;
        // Entry 0 is skipped because the runs with text begin at 1, so run n stands at n - 1 in
        // the returned list.
        for (qsizetype i = 1; i < text.Style.size(); ++i)
            texts << text.Style.at(i)->GetText();
        return texts;
    }
};

TEST_F(ItemTextTest, ANewItemHoldsThePlaceholderAndIsAFeedEntryOfNow)
{
    // One second of slack at either end allows for a date that is held less finely than the clock.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    auto made = claPageItem::New<claItemText>(nullptr, std::make_shared<claDynamicVariables>());
    const claDynamicVariables& bag = made->Bag();
    EXPECT_EQ(made->Type, "Text");
    // GetText(0, 0) gives the whole text, not an empty part; the cases below rely on this too.
    EXPECT_EQ(made->TheText().GetText(0, 0), bag.StringValue("Text"));
    EXPECT_EQ(bag.StringValue("Text").size(), 485);
    EXPECT_TRUE(bag.StringValue("Text").startsWith("Lorem ipsum dolor sit amet, elit elit et morbi eu mi,"));
    EXPECT_FALSE(bag.BooleanValue("RenderAsPicture"));
    EXPECT_TRUE(bag.BooleanValue("AddToRssFeed"));
    EXPECT_EQ(bag.StringValue("FeedEntryTitle"), "New entry");
    EXPECT_GE(bag.DateValue("FeedEntryPublishDate"), before);
    EXPECT_LE(bag.DateValue("FeedEntryPublishDate"), QDateTime::currentDateTimeUtc().addSecs(1));
    // The link style of the text lives in the item's own bag.
    EXPECT_EQ(bag.ColorValue("LinkColor"), QColor(0x00, 0x00, 0xff));
    EXPECT_TRUE(made->CallIsEditable());
}

TEST_F(ItemTextTest, AStyledTextComesBackWithItsRunsAndKeysAfterSavingAndLoading)
{
    Bold(6, 10);
    Colour(11, 16, QColor(0xcc, 0x33, 0x00));
    Link(0, 5, QStringLiteral("3\t1\thttp://example.org/a"));
    TextType(17, 28, claStyle::TypeListSquare);
    // An ampersand in the title would show a value that was encoded on the way, and a UTC time one
    // minute before midnight would show a shift to local time as another day.
    item->Bag().SetValue("FeedEntryTitle", QStringLiteral("Spring & more"));
    const QDateTime date(QDate(2009, 4, 30), QTime(23, 59, 0), Qt::UTC);
    item->Bag().SetValue("FeedEntryPublishDate", date);
    // Both flags are set to the opposite of their defaults. A value lost in the record and filled
    // in on loading would therefore fail below.
    item->Bag().SetValue("RenderAsPicture", true);
    item->Bag().SetValue("AddToRssFeed", false);
    const QString before = Text().GetStyledText(0, Text().GetCharCount());

    auto loaded = SavedAndLoaded(item);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->TheText().GetStyledText(0, loaded->TheText().GetCharCount()), before);
    EXPECT_EQ(RunTexts(loaded->TheText()), RunTexts(Text()));
    // The styles cut the text at 5, 6, 10, 11, 16 and 17. That gives seven runs with text and an
    // empty one at the end; the spaces and the paragraph end between styled parts stay runs of
    // their own.
    EXPECT_EQ(RunTexts(loaded->TheText()), QStringList({"Hello", " ", "bold", " ", "world", "\r", "second line", ""}));
    const claDynamicVariables& bag = loaded->Bag();
    EXPECT_EQ(bag.StringValue("FeedEntryTitle"), "Spring & more");
    EXPECT_EQ(bag.DateValue("FeedEntryPublishDate"), date);
    EXPECT_TRUE(bag.BooleanValue("RenderAsPicture"));
    EXPECT_FALSE(bag.BooleanValue("AddToRssFeed"));
    // Counted from 1 as in the list above, run 3 is "bold" and run 7 is "second line".
    EXPECT_TRUE(loaded->TheText().Style.at(3)->Dyn->BooleanValue(claStyle::KeyBold));
    EXPECT_EQ(loaded->TheText().Style.at(7)->TextType(), claStyle::TypeListSquare);
}

TEST_F(ItemTextTest, ACharacterOutsideTheBasicPlaneStaysWholeWhenTypedAroundAndSaved)
{
    item = NewItem(QString());
    for (const QString& key : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(u"\U0001F600"), QStringLiteral("c")})
        item->PressKey(key, Qt::NoModifier);
    const QString left = QChar(claItemText::CodeLeft);
    // The caret stands after "c". The first step left passes "c", the second passes the emoji,
    // which takes two UTF-16 units in a QString. A step of a single unit would put "x" between its
    // halves and break the character.
    item->PressKey(left, Qt::NoModifier);
    item->PressKey(left, Qt::NoModifier);
    item->PressKey(QStringLiteral("x"), Qt::NoModifier);
    const QString typed = QStringLiteral(u"abx\U0001F600c");
    EXPECT_EQ(Text().GetText(0, 0), typed);

    auto loaded = SavedAndLoaded(item);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->TheText().GetText(0, 0), typed);
}

TEST_F(ItemTextTest, AnOlderRecordWithoutAKeyGetsItsDefault)
{
    // With the keys taken out of the bag, the record is like one written before they existed.
    // Loading gives them the values of a new item, while the stored text must not fall back to the
    // placeholder.
    item->Bag().Remove(QStringLiteral("FeedEntryTitle"));
    item->Bag().Remove(QStringLiteral("RenderAsPicture"));
    auto loaded = SavedAndLoaded(item);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Bag().StringValue("FeedEntryTitle"), "New entry");
    EXPECT_FALSE(loaded->Bag().BooleanValue("RenderAsPicture"));
    EXPECT_EQ(loaded->TheText().GetText(0, 0), "Hello bold world\rsecond line");
}

TEST_F(ItemTextTest, ACopyHasTheSameTextOverItsOwnBag)
{
    Bold(6, 10);
    auto copy = std::dynamic_pointer_cast<claItemText>(item->CallDuplicate(&project, project.Media.get(), project.Media.get()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->TheText().GetStyledText(0, copy->TheText().GetCharCount()),
              Text().GetStyledText(0, Text().GetCharCount()));
    // The text keeps its link style in the bag of its item. If the copy's text still pointed to
    // the source's bag, the LinkColor set below would change the original, or be lost when the
    // copy is saved.
    EXPECT_EQ(copy->TheText().Dyn, copy->Dyn);
    EXPECT_NE(copy->Dyn, item->Dyn);

    copy->Bag().SetValue("LinkColor", QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(item->Bag().ColorValue("LinkColor"), QColor(0x00, 0x00, 0xff));
    auto loaded = SavedAndLoaded(copy);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Bag().ColorValue("LinkColor"), QColor(0x12, 0x34, 0x56));
}

// Copying every text of a project for its undo snapshot must not read them all: a text still
// unread is copied unread, unless its media get new ids in another library.
TEST_F(ItemTextTest, AnUnreadTextIsCopiedUnreadUnlessItsMediaMoveToAnotherLibrary)
{
    // The entries differ in content, so the bytes found in the other library tell which one was
    // carried over, whatever id it got there.
    AddMediaEntries(*project.Media, {{5, "bullet"}, {6, "file"}, {10, "tenth bullet"}});
    claProject other;
    // In the bullet records the last number is the media id: 5 leads to "bullet" and 10 to "tenth
    // bullet", so an id of two digits has to be read whole. The record with a page link has a
    // picture id of 0 and names no media, so it can move to the other library unread.
    struct Case {
        QString stored;
        bool toOther;
        // The media the copy's first run refers to in the other library (its bullet picture, or
        // its link's file when it has none), none when it stays unread.
        QByteArray moved;
    };
    // Records in a short form that reading writes out in full.
    const Case cases[] = {
        {QStringLiteral("plain|\\"), true, {}},
        {QStringLiteral("page link|q~0\t3\t|T~0~20~0|\\"), true, {}},
        {QStringLiteral("bullet|T~12~20~5|\\"), false, {}},
        {QStringLiteral("bullet|T~12~20~5|\\"), true, "bullet"},
        {QStringLiteral("bullet|T~12~20~10|\\"), true, "tenth bullet"},
        {QStringLiteral("file|Q~2\t0\t6|\\"), true, "file"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.stored.toStdString());
        auto unread = claPageItem::New<claItemText>(&project, std::make_shared<claDynamicVariables>());
        unread->Bag().SetValue(claItemText::KeyText, test.stored);
        unread->CallLoad();
        claProject& target = test.toOther ? other : project;
        auto copy = std::dynamic_pointer_cast<claItemText>(unread->CallDuplicate(&target, project.Media.get(), target.Media.get()));
        ASSERT_TRUE(copy);
        // A text that had been read would be saved in the full form. Finding the short string
        // unchanged after CallSave shows that neither the duplication nor the save read it.
        if (test.moved.isEmpty()) {
            copy->CallSave();
            EXPECT_EQ(copy->Bag().StringValue(claItemText::KeyText), test.stored);
            continue;
        }
        const claDynamicVariables& run = *copy->TheText().Style.at(1)->Dyn;
        const int32_t picture = run.IntegerValue(claStyle::KeyListPictureId);
        // A picture id above 0 is taken first. Otherwise the file id is the third tab-separated
        // field of the link, which is 6 in the stored "2\t0\t6" and the new library's id in the
        // copy.
        const int32_t id = picture > 0 ? picture : claLink::NumericField(run.Value(claStyle::KeyLink), 3);
        EXPECT_EQ(other.Media->GetMedia(id), test.moved);
    }
}

TEST_F(ItemTextTest, UseMediaReportsListPicturesAndMediaLinksOfEveryRun)
{
    Dictionary plain;
    item->CallUseMedia(plain);
    // A text with neither pictures nor links still reports id 0, so an entry for 0 does not mean
    // that media is in use.
    EXPECT_TRUE(plain.HasKey(0));
    EXPECT_FALSE(plain.HasKey(9));

    Link(0, 5, QStringLiteral("2\t0\t9"));
    Dictionary linked;
    item->CallUseMedia(linked);
    EXPECT_TRUE(linked.HasKey(9));
}

TEST_F(ItemTextTest, DrawingSetsTheMinimumSizeAndANarrowBoxMakesTheTextTaller)
{
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&image);
    item->CallUpdate(g, 0, 0, 300, 120, 1.0);
    const int wide = item->MinHeight;
    EXPECT_EQ(item->MinWidth, Text().MaxWordWidth);
    EXPECT_GT(item->MinWidth, 1);
    // MinWidth is set by drawing, so the wide drawing has to come first. This one is only as wide
    // as the widest word, so lines that fitted into 300 must wrap and the height grows.
    item->CallUpdate(g, 0, 0, item->MinWidth, 120, 1.0);
    EXPECT_GT(item->MinHeight, wide);
}

TEST_F(ItemTextTest, AnOpenedTextSavesByteForByteAsItWasReadBeforeAndAfterItIsUsed)
{
    StyleEveryWay();
    const QByteArray saved = AreaRecord(item);
    auto loaded = SavedAndLoaded(item);
    ASSERT_TRUE(loaded);
    // Nothing has asked the loaded item for its runs yet, so this compares the record of a text as
    // it was opened.
    EXPECT_EQ(AreaRecord(loaded), saved);
    EXPECT_EQ(loaded->GetFeedText(), item->GetFeedText());
    EXPECT_EQ(loaded->TheText().GetStyledText(0, loaded->TheText().GetCharCount()),
              Text().GetStyledText(0, Text().GetCharCount()));
    // GetStyledText has made the item read its runs by now. Equal bytes show that opening and
    // using a text does not change the file it is saved to.
    EXPECT_EQ(AreaRecord(loaded), saved);
}

TEST_F(ItemTextTest, AnOpenedTextDrawsAsTheTextItWasSavedFrom)
{
    StyleEveryWay();
    auto loaded = SavedAndLoaded(item);
    ASSERT_TRUE(loaded);
    const auto drawing = [](claItemText& text) {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels. Without the fill, two equal drawings could differ
        // where no text is drawn.
        image.fill(Qt::white);
        QPainter g(&image);
        text.CallUpdate(g, 0, 0, 300, 120, 1.0);
        return image;
    };
    EXPECT_EQ(drawing(*loaded), drawing(*item));
    EXPECT_EQ(loaded->MinHeight, item->MinHeight);
}

TEST_F(ItemTextTest, AnOpenedTextReportsTheMediaOfItsRunsBeforeItIsUsed)
{
    StyleEveryWay();
    auto loaded = SavedAndLoaded(item);
    ASSERT_TRUE(loaded);
    Dictionary used;
    loaded->CallUseMedia(used);
    EXPECT_TRUE(used.HasKey(9));
    EXPECT_TRUE(used.HasKey(7));
    // The three entries are file 9 of the link, list picture 7, and the 0 that a text without
    // media reports as well.
    EXPECT_EQ(used.Count(), 3);
}

TEST_F(ItemTextTest, AnItemSavedBeforeItsKindExistedOpensEmptyAndSavesAnEmptyText)
{
    // Read while the text kind was not registered, the item kept its own tag and no text.
    auto placeholder = claPageItem::New<claItemNotSupported>(&project, std::make_shared<claDynamicVariables>());
    placeholder->Type = QStringLiteral("Text");
    // With the tag "Text" and without the placeholder's own key, the record loads as a text item
    // that has no stored text.
    placeholder->Bag().Remove(claItemNotSupported::TypeKey);
    auto loaded = SavedAndLoaded(placeholder);
    ASSERT_TRUE(loaded);
    // Unlike other missing keys, a missing text does not get its default: the item opens empty
    // instead of showing the placeholder words of a new one.
    EXPECT_EQ(loaded->GetFeedText(), QString());
    auto again = SavedAndLoaded(loaded);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Bag().StringValue("Text"), QString());
}

TEST_F(ItemTextTest, TheFeedTextIsThePlainTextWithParagraphEnds)
{
    // Bold splits the first paragraph into several runs, so the feed text has to be put together
    // from them without any styling.
    Bold(6, 10);
    EXPECT_EQ(item->GetFeedText(), "Hello bold world\rsecond line");
}

// Carries the order of projects to the child process. In a normal run it is not set, and the child
// case skips itself.
constexpr const char* FontRulesOrder = "PAVLUNE_TEXT_FONT_RULES_ORDER";

// Not a case of its own: the program the cases below start afresh, so that nothing read a text
// before. It reads a stored text for the project of an old file and one for a new project, in
// the order given ("old new" or "new old"): the old file's run, whose record enables no group,
// has every group of its font enabled, and its link fonts the groups their table leaves to the
// rules; the new project's none.
TEST(TextFontRulesChild, EachTextHasItsProjectsFontRules)
{
    const QString order = qEnvironmentVariable(FontRulesOrder);
    if (order.isEmpty())
        GTEST_SKIP() << "run by TextFontRules cases only";
    // Both kinds are read in one process, one after the other, so a rule kept from the first
    // project would show up in the second.
    for (const QString& kind : order.split(u' ')) {
        SCOPED_TRACE(kind.toStdString());
        claProject project;
        // This must be set before the text is read, because the project's flag decides which
        // groups are enabled in the run and in the link fonts.
        project.OpenOldFontHack = kind == "old";
        auto made = claPageItem::New<claItemText>(&project, std::make_shared<claDynamicVariables>());
        made->Bag().SetValue(claItemText::KeyText, QStringLiteral("words|\\"));
        made->CallLoad();
        const claDynamicVariables& run = *made->TheText().Style.at(1)->Dyn;
        ASSERT_EQ(made->TheText().Style.at(1)->GetText(), "words");
        for (const QString group : {"Font", "Color", "Size", "Style", "LineSpace", "Alignment"})
            EXPECT_EQ(run.BooleanValue(group + "Enabled"), project.OpenOldFontHack) << group.toStdString();
        for (const QString state : {"Link", "Hover", "Active", "Visited"})
            for (const QString group : {"Font", "Size"})
                EXPECT_EQ(made->Bag().BooleanValue(state + group + "Enabled"), project.OpenOldFontHack)
                    << (state + group).toStdString();
    }
}

class TextFontRules : public testing::TestWithParam<const char*>
{
};

TEST_P(TextFontRules, WhicheverKindOfProjectComesFirstDecidesOnlyItsOwnTexts)
{
    const ChildRun child = RunThisProgram(FontRulesOrder, QString::fromLatin1(GetParam()), "TextFontRulesChild.*");
    EXPECT_TRUE(child.Passed()) << child.Output.toStdString();
    // GoogleTest counts a skipped case, or a filter that matches nothing, as success. Only the OK
    // line proves that the child case ran its checks.
    EXPECT_TRUE(child.Output.contains(QStringLiteral("[       OK ] TextFontRulesChild"))) << child.Output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Orders, TextFontRules, testing::Values("old new", "new old"),
                         CaseNames<const char*>([](const char* order) { return QString::fromLatin1(order); }));

} // namespace
