/*
 * Checks how claMetaTags merges a page's list of meta tags with the project's and writes them as
 * HTML elements. A list is one string in a bag under MetaTags: each record has a name, a content
 * and a flag, split by character 8 and closed by character 13. Export is called on the page's list
 * with the project's as argument; page records come first, then those project records whose names
 * the page does not use.
 */
#include "LinkTestSupport.h"
#include "parts/claMetaTags.h"

#include <gtest/gtest.h>

namespace {

const QChar BS(8);
const QChar CR(13);

// Records from (name, content, flag) triples, each closed by CR.
QString List(const QList<QStringList>& records)
{
    QString list;
    for (const QStringList& record : records)
        list += record.join(BS) + CR;
    return list;
}

QString Merge(const QString& page, const QString& project)
{
    auto pageBag = std::make_shared<claDynamicVariables>();
    auto projectBag = std::make_shared<claDynamicVariables>();
    pageBag->SetValue(QStringLiteral("MetaTags"), page);
    projectBag->SetValue(QStringLiteral("MetaTags"), project);
    return claMetaTags(pageBag, QString(), nullptr).Export(claMetaTags(projectBag, QString(), nullptr));
}

}

TEST(MetaTags, ConstructorKeepsAStoredList)
{
    auto fresh = std::make_shared<claDynamicVariables>();
    claMetaTags empty(fresh, QString(), nullptr);
    EXPECT_EQ(fresh->StringValue(QStringLiteral("MetaTags")), QString());
    auto stored = std::make_shared<claDynamicVariables>();
    // The key is stored in lower case, so the constructor must find it regardless of case.
    // Otherwise it would put an empty list in its place.
    stored->SetValue(QStringLiteral("metatags"), QStringLiteral("a"));
    claMetaTags kept(stored, QStringLiteral("X"), nullptr);
    EXPECT_EQ(stored->StringValue(QStringLiteral("MetaTags")), QStringLiteral("a"));
}

TEST(MetaTags, ExportMergesPageAndProjectLists)
{
    const QString keywords = R"(<meta name="keywords" content="cool" />)";
    const QString refresh = R"(<meta http-equiv="refresh" content="5" />)";
    // Names are compared without regard to case or flag, so a page's "refresh" displaces the
    // project's even when their flags differ. Repeats within one list are all kept. A record
    // without its closing character is dropped, which is why the project's "b" appears with
    // content 3. Only the flag "1" gives http-equiv, and missing cells read as empty.
    const struct
    {
        QString page;
        QString project;
        QStringList elements;
    } cases[] = {
        {"", "", {}},
        {"", List({{"keywords", "cool", "0"}, {"refresh", "5", "1"}}), {keywords, refresh}},
        {List({{"Keywords", "page", "0"}}), List({{"keywords", "cool", "0"}}),
         {R"(<meta name="Keywords" content="page" />)"}},
        {List({{"refresh", "x", "0"}}), List({{"refresh", "5", "1"}}), {R"(<meta name="refresh" content="x" />)"}},
        {List({{"a", "1", "0"}, {"a", "2", "0"}}), "",
         {R"(<meta name="a" content="1" />)", R"(<meta name="a" content="2" />)"}},
        {"", List({{"b", "1", "0"}, {"b", "2", "0"}}),
         {R"(<meta name="b" content="1" />)", R"(<meta name="b" content="2" />)"}},
        {List({{"a", "1", "0"}}) + "b" + BS + "2" + BS + "0", List({{"b", "3", "0"}}),
         {R"(<meta name="a" content="1" />)", R"(<meta name="b" content="3" />)"}},
        {List({{"x", "", "yes"}, {"y", "", ""}, {"z", "", "1"}}), "",
         {R"(<meta name="x" content="" />)", R"(<meta name="y" content="" />)", R"(<meta http-equiv="z" content="" />)"}},
        {QString("only") + CR + CR, "", {R"(<meta name="only" content="" />)", R"(<meta name="" content="" />)"}},
        {List({{"description", R"(Say "hi" & <go>)", "0"}}), "",
         {R"(<meta name="description" content="Say &quot;hi&quot; &amp; &lt;go&gt;" />)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.page).replace(BS, '|').replace(CR, '/').toStdString());
        QString expected;
        // Each element ends with a carriage return, so two empty lists give an empty string.
        for (const QString& element : c.elements)
            expected += element + CR;
        EXPECT_EQ(Merge(c.page, c.project), expected);
    }
}

TEST(MetaTags, MakeRecordDropsSeparatorsFromItsCells)
{
    // Separators are taken out of the cells, as one left inside would split the record in two or
    // shift its cells.
    EXPECT_EQ(claMetaTags::MakeRecord("a\rb\nc", QString("d") + BS + "e", true), QString("abc") + BS + "de" + BS + "1" + CR);
    // Empty cells keep their separators, so the flag stays in third place.
    EXPECT_EQ(claMetaTags::MakeRecord({}, {}, false), QString(BS) + BS + "0" + CR);
}
