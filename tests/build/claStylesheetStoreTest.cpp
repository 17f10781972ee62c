/*
 * Checks the names a style sheet store gives to rules and the text it writes for them. Tests add
 * single rules or sets of pseudo-class rules, compare the names returned, and then export the
 * store and read its file. Equal content may share a name, so what was added before decides each
 * answer. The last test compares the store with ScanningStore, a plain search over all stored
 * sets, using the same long run of random requests.
 */
#include "build/claStyleSheet.h"
#include "build/claStylesheetStore.h"
#include "build/claTextFile.h"

#include "BuildTestSupport.h"

#include <QTemporaryDir>
#include <random>
#include <gtest/gtest.h>

namespace {

class StylesheetStoreTest : public testing::Test
{
protected:
    QString Path() const { return mFolder.filePath(QStringLiteral("style.css")); }
    // Exports the store and returns what its file holds.
    QByteArray Exported()
    {
        mStore.ExportStyle();
        // The file has to be closed before it is read, so that buffered text is on disk.
        mStore.File->Close();
        return ReadBytes(Path());
    }
    // A set with one colour under four keys. Their order here is the order in which the exported
    // rules are expected.
    static std::shared_ptr<claStyleSheet> LinkSet(const QString& colour)
    {
        auto sheet = std::make_shared<claStyleSheet>();
        for (const char* key : {"link", "visited", "hover", "active"})
            sheet->AddStyle(QStringLiteral("color:") + colour + QStringLiteral(";\r"), QString::fromLatin1(key));
        return sheet;
    }

    QTemporaryDir mFolder;
    // Declared after mFolder because Path() reads it.
    claStylesheetStore mStore{std::make_shared<claTextFile>(Path(), QStringConverter::Utf8)};
};

}

TEST_F(StylesheetStoreTest, WritesThePageAreaRuleExactly)
{
    // Carriage returns separate the declarations; each gets its own line, indented by two blanks,
    // and the last one adds no empty line.
    EXPECT_EQ(mStore.AddStyle(QStringLiteral("page_area"), QStringLiteral("position:absolute;\rmargin:0px;\r")), QStringLiteral("page_area_1"));
    EXPECT_EQ(Exported(), QByteArray(".page_area_1\r\n{\r\n  position:absolute;\r\n  margin:0px;\r\n}\r\n"));
}

TEST_F(StylesheetStoreTest, NamesFollowOneCounterAndEqualSetsShareANameWithinAPrefix)
{
    // One counter serves all prefixes, so page_item gets 2, not 1. Case and a final carriage
    // return do not make a body different. A stored name is shared if it begins with the prefix
    // asked for: form_element finds form_element_div_4, but form_label_div does not find
    // form_label_5 and gets 6.
    const struct {
        const char* prefix;
        const char* css;
        const char* name;
    } requests[] = {
        {"page_area", "a:1;", "page_area_1"},
        {"page_area", "a:1;", "page_area_1"},
        {"page_area", "A:1;\r", "page_area_1"},
        {"PAGE_AREA", "a:1;", "page_area_1"},
        {"page_item", "a:1;", "page_item_2"},
        {"body", "b:2;", "body_3"},
        {"form_element_div", "c:3;", "form_element_div_4"},
        {"form_element", "c:3;", "form_element_div_4"},
        {"form_label", "d:4;", "form_label_5"},
        {"form_label_div", "d:4;", "form_label_div_6"},
    };
    for (const auto& r : requests)
        EXPECT_EQ(mStore.AddStyle(QString::fromLatin1(r.prefix), QString::fromLatin1(r.css)).toStdString(), r.name)
            << r.prefix << " " << r.css;
    // Ten requests leave six rules, and a shared rule keeps the spelling it was first given.
    EXPECT_EQ(Exported(), QByteArray(
        ".page_area_1\r\n{\r\n  a:1;\r\n}\r\n"
        ".page_item_2\r\n{\r\n  a:1;\r\n}\r\n"
        ".body_3\r\n{\r\n  b:2;\r\n}\r\n"
        ".form_element_div_4\r\n{\r\n  c:3;\r\n}\r\n"
        ".form_label_5\r\n{\r\n  d:4;\r\n}\r\n"
        ".form_label_div_6\r\n{\r\n  d:4;\r\n}\r\n"));
}

TEST_F(StylesheetStoreTest, BodyEdgeCases)
{
    // Only one carriage return at the end is dropped; the second leaves a line holding just the
    // two blanks of the indent.
    EXPECT_EQ(mStore.AddStyle(QStringLiteral("a"), QStringLiteral("x:1;\r\r")), QStringLiteral("a_1"));
    // A rule with an empty body is still named and written, with one line of two blanks.
    EXPECT_EQ(mStore.AddStyle(QStringLiteral("b"), QString()), QStringLiteral("b_2"));
    EXPECT_EQ(Exported(), QByteArray(".a_1\r\n{\r\n  x:1;\r\n  \r\n}\r\n.b_2\r\n{\r\n  \r\n}\r\n"));
}

TEST_F(StylesheetStoreTest, PseudoClassSetsWriteOneRuleAKey)
{
    EXPECT_EQ(mStore.AddPseudoStyle(QStringLiteral("link_style"), LinkSet(QStringLiteral("#ff0000"))), QStringLiteral("link_style_1"));
    // The colour differs only in the case of its letters, so the first set's name is given again.
    EXPECT_EQ(mStore.AddPseudoStyle(QStringLiteral("link_style"), LinkSet(QStringLiteral("#FF0000"))), QStringLiteral("link_style_1"));
    EXPECT_EQ(mStore.AddPseudoStyle(QStringLiteral("link_style"), LinkSet(QStringLiteral("#00ff00"))), QStringLiteral("link_style_2"));
    const QByteArray first(
        ".link_style_1:link\r\n{\r\n  color:#ff0000;\r\n}\r\n"
        ".link_style_1:visited\r\n{\r\n  color:#ff0000;\r\n}\r\n"
        ".link_style_1:hover\r\n{\r\n  color:#ff0000;\r\n}\r\n"
        ".link_style_1:active\r\n{\r\n  color:#ff0000;\r\n}\r\n");
    QByteArray second = first;
    // The second set differs from the first only in its number and colour, so its expected text is
    // made by replacing both.
    second.replace("_1", "_2").replace("ff0000", "00ff00");
    EXPECT_EQ(Exported(), first + second);
}

TEST_F(StylesheetStoreTest, ASheetOfThousandsOfRulesIsWrittenWholeInOrder)
{
    // Far more than the store writes at a time.
    QByteArray expected;
    for (int i = 1; i <= 3000; ++i) {
        const QByteArray number = QByteArray::number(i);
        mStore.AddStyle(QStringLiteral("item"), QStringLiteral("left:%1px;\rtop:0px;\r").arg(i));
        expected += ".item_" + number + "\r\n{\r\n  left:" + number + "px;\r\n  top:0px;\r\n}\r\n";
    }
    // A piece lost, repeated or out of place where the store passes from one write to the next
    // would show in this comparison.
    EXPECT_EQ(Exported(), expected);
}

TEST_F(StylesheetStoreTest, EmptyStoreWritesNothing)
{
    EXPECT_EQ(Exported(), QByteArray());
}

TEST(StyleSheet, EqualityLooksAtTheKeysOfTheReceiverOnly)
{
    claStyleSheet plain, link, empty;
    plain.AddStyle(QStringLiteral("a:1;"), QString());
    link.AddStyle(QStringLiteral("a:1;"), QString());
    link.AddStyle(QStringLiteral("b:2;"), QStringLiteral("HOVER"));
    // The only key of plain is the empty one, and link has the same body there; link's further key
    // is not looked at.
    EXPECT_TRUE(plain.IsEqual(link));
    // The other way round, plain has nothing to match link's hover key.
    EXPECT_FALSE(link.IsEqual(plain));
    // With no keys there is nothing that could differ, so an empty sheet equals any other.
    EXPECT_TRUE(empty.IsEqual(plain));
    EXPECT_FALSE(plain.IsEqual(empty));
    claStyleSheet other;
    other.AddStyle(QStringLiteral("b:2;"), QStringLiteral("hover"));
    other.AddStyle(QStringLiteral("A:1;"), QString());
    // Neither the order of adding nor the case of keys and bodies matters: HOVER matches hover and
    // a:1; matches A:1;.
    EXPECT_TRUE(link.IsEqual(other));
    // Changes what the hover key holds, so one differing body under a shared key is enough to end
    // the equality.
    other.AddStyle(QStringLiteral("b:3;"), QStringLiteral("hover"));
    EXPECT_FALSE(link.IsEqual(other));
}

namespace {

// The names a store gave by comparing each request with every stored set in turn.
class ScanningStore
{
public:
    QString Add(const QString& prefix, const std::shared_ptr<claStyleSheet>& sheet)
    {
        // The oldest match wins. The stored set is the receiver of IsEqual, so it also matches a
        // request that has more keys than it does; turning the comparison round would give other
        // names.
        for (qsizetype i = 0; i < mSets.size(); ++i)
            if (mSets.at(i)->IsEqual(*sheet) && mNames.at(i).startsWith(prefix, Qt::CaseInsensitive))
                return mNames.at(i);
        mSets.append(sheet);
        // The set has already been appended, so the size is its own number and the first name ends
        // in _1.
        mNames.append(prefix + QStringLiteral("_%1").arg(mSets.size()));
        return mNames.last();
    }

private:
    QList<std::shared_ptr<claStyleSheet>> mSets;
    QStringList mNames;
};

}

TEST_F(StylesheetStoreTest, NamesEqualThoseOfAScanOverEveryStoredSet)
{
    // Prefixes that begin one another, keys that differ in case and subsets of one another,
    // bodies equal but for case: every way a request can match a stored set or not. Class rules
    // asked for alone (AddStyle) and in sets meet the same stored sets.
    const QStringList prefixes{QStringLiteral("item"), QStringLiteral("ITEM"), QStringLiteral("item_text"), QStringLiteral("page")};
    const QStringList keys{QString(), QStringLiteral("hover"), QStringLiteral("Hover"), QStringLiteral("link")};
    const QStringList bodies{QStringLiteral("a:1;"), QStringLiteral("A:1;"), QStringLiteral("b:2;\r")};
    ScanningStore scan;
    // The fixed seed gives the same requests in each run, so a failing request number can be found
    // again.
    std::mt19937 random(36);
    for (int request = 0; request < 2000; ++request) {
        auto sheet = std::make_shared<claStyleSheet>();
        const QString prefix = prefixes.at(random() % prefixes.size());
        if (random() % 3 == 0) {
            const QString body = bodies.at(random() % bodies.size());
            // AddStyle takes only a body; for the scan the same request is a set with that body
            // under the empty key.
            sheet->AddStyle(body, QString());
            ASSERT_EQ(mStore.AddStyle(prefix, body), scan.Add(prefix, sheet)) << "request " << request;
            continue;
        }
        // From none to three entries. None gives an empty set, which once stored matches each
        // later request whose prefix begins its name.
        const int entries = static_cast<int>(random() % 4);
        for (int k = 0; k < entries; ++k)
            sheet->AddStyle(bodies.at(random() % bodies.size()), keys.at(random() % keys.size()));
        // Stops at the first difference, because each later name depends on what both sides have
        // stored so far. Both are given the same sheet, so it must not be changed after this.
        ASSERT_EQ(mStore.AddPseudoStyle(prefix, sheet), scan.Add(prefix, sheet)) << "request " << request;
    }
}
