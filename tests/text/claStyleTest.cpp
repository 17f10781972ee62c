#include "TextTestSupport.h"

#include "support/ChildRun.h"

#include <atomic>
#include <latch>
#include <thread>
#include <tuple>
#include <vector>

namespace {

struct WordsCase
{
    const char* Name;
    QString Text;
    QStringList Words;
};

class SetTextTest : public testing::TestWithParam<WordsCase>
{
protected:
    claProject project;
};

TEST_P(SetTextTest, CutsAfterSpacesAndCarriageReturnsAndJoinsBack)
{
    claStyle run(&project, nullptr);
    run.SetText(GetParam().Text);
    QStringList words;
    for (const claWord& word : run.Word)
        words << word.Text;
    EXPECT_EQ(words, GetParam().Words);
    EXPECT_EQ(run.GetText(), GetParam().Text);
    EXPECT_EQ(run.GetCharCount(), GetParam().Text.size());
    EXPECT_EQ(run.EndsParagraph(), GetParam().Text.endsWith(u'\r'));
}

INSTANTIATE_TEST_SUITE_P(
    Words, SetTextTest,
    testing::Values(WordsCase{"Empty", "", {}}, WordsCase{"OneSpace", "a b", {"a ", "b"}},
                    WordsCase{"TwoSpaces", "a  b", {"a ", " ", "b"}}, WordsCase{"OnlySpace", " ", {" "}},
                    WordsCase{"Paragraphs", "one\rtwo\r", {"one\r", "two\r"}}, WordsCase{"OnlyReturn", "\r", {"\r"}},
                    WordsCase{"TabAndLineFeedStayInside", "a\tb\nc d", {"a\tb\nc ", "d"}},
                    WordsCase{"Accents", QString::fromUtf8("été là"), {QString::fromUtf8("été "), QString::fromUtf8("là")}}),
    [](const testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.Name); });

class claStyleTest : public StyledTextFixture
{
};

// Whether a run closes a paragraph follows its last word through every change of its words.
TEST_F(claStyleTest, EndsParagraphFollowsTheLastWord)
{
    claStyle run(&project, nullptr);
    run.SetText(QStringLiteral("one two\r"));
    run.ReplaceWords(2, 2, {claWord(QStringLiteral("two"))});
    EXPECT_FALSE(run.EndsParagraph());
    run.ReplaceWords(3, 2, {claWord(QStringLiteral("\r"))});
    EXPECT_TRUE(run.EndsParagraph());
    run.ReplaceWords(1, 3, {});
    EXPECT_FALSE(run.EndsParagraph());
    OneBasedList<claWord> words;
    words.Append(claWord(QStringLiteral("three\r")));
    run.SetWords(words);
    EXPECT_TRUE(run.EndsParagraph());
}

TEST_F(claStyleTest, NewRunHasTheRunKeysAndNoWords)
{
    claStyle run(&project, text.LinkFont);
    EXPECT_EQ(run.GetText(), QString());
    EXPECT_EQ(run.MaxWordWidth, 0);
    EXPECT_FALSE(run.Dyn->BooleanValue("HasLink"));
    EXPECT_EQ(run.Dyn->StringValue("Link"), QString());
    EXPECT_EQ(run.Dyn->IntegerValue("TextType"), 0);
    EXPECT_EQ(run.Dyn->IntegerValue("ListPadding"), 20);
    EXPECT_FALSE(run.Dyn->BooleanValue("ListHasPicture"));
    EXPECT_EQ(run.Dyn->IntegerValue("ListPictureId"), 0);
    EXPECT_EQ(run.Dyn->IntegerValue("Size"), 12);
    EXPECT_EQ(run.Dyn->IntegerValue("LineSpace"), 5);
    EXPECT_EQ(run.Dyn->IntegerValue("Alignment"), 0);
}

// The key a run is measured by is worked out again only once its bag changed: a layout of a long
// text asks every run for it.
TEST_F(claStyleTest, AMeasuringKeyIsKeptUntilTheBagChanges)
{
    claStyle run(&project, text.LinkFont);
    const QString key = run.MeasuringKey();
    EXPECT_EQ(run.MeasuringKey().constData(), key.constData());
    run.Dyn->SetValue("Bold", false);
    EXPECT_EQ(run.MeasuringKey().constData(), key.constData()) << "a value stored again changes nothing";
    run.Dyn->SetValue("StyleEnabled", true);
    run.Dyn->SetValue("Bold", true);
    EXPECT_NE(run.MeasuringKey(), key);
    claStyle bold(&project, text.LinkFont);
    bold.Dyn->SetValue("StyleEnabled", true);
    bold.Dyn->SetValue("Bold", true);
    EXPECT_EQ(run.MeasuringKey(), bold.MeasuringKey());
}

TEST_F(claStyleTest, EqualsComparesAttributesNotWords)
{
    claStyle a(&project, text.LinkFont);
    claStyle b(&project, text.LinkFont);
    a.SetText("one");
    b.SetText("two words");
    EXPECT_TRUE(a.Equals(&b));
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"Link", QStringLiteral("3\t0\thttp://example.org")}, {"ListHasPicture", true}, {"Size", 14}}) {
        claStyle other(&project, text.LinkFont);
        other.Dyn->SetValue(key, value);
        EXPECT_FALSE(a.Equals(&other)) << key;
    }
}

TEST_F(claStyleTest, DuplicateHasOwnBagAndFontAndKeepsWidths)
{
    claStyle run(&project, text.LinkFont);
    run.SetText("ab cd");
    run.Word(1).DrawWidth = 30;
    run.Word(1).DrawX = 7;
    const auto copy = run.Duplicate();
    EXPECT_EQ(copy->GetText(), "ab cd");
    EXPECT_EQ(copy->Word(1).DrawWidth, 30);
    EXPECT_EQ(copy->Word(1).DrawX, 0);
    EXPECT_EQ(copy->LinkFont, run.LinkFont);
    EXPECT_NE(copy->Font, run.Font);
    EXPECT_TRUE(copy->Equals(&run));
    copy->Dyn->SetValue("Size", 30);
    EXPECT_EQ(run.Dyn->IntegerValue("Size"), 12);
}

TEST_F(claStyleTest, CalculateWidthKeepsWidestWordWithItsSpace)
{
    claStyle run(&project, text.LinkFont);
    run.SetText("a bbb cc");
    QPainter g(&image);
    run.CalculateWidth(g, *measurer);
    EXPECT_EQ(run.Word(1).DrawWidth, 20);
    EXPECT_EQ(run.Word(2).DrawWidth, 40);
    EXPECT_EQ(run.MaxWordWidth, 40);
    run.SetText("");
    run.CalculateWidth(g, *measurer);
    EXPECT_EQ(run.MaxWordWidth, 0);
}

// The widest word follows the words put in: a wider one is the widest at once, and when the
// widest goes the next widest is, without measuring the run again.
TEST_F(claStyleTest, ReplacedWordsKeepTheWidestWord)
{
    const struct
    {
        const char* Name;
        int32_t First;
        int32_t Last;
        const char* Put;
        int32_t Widest;
    } cases[] = {{"a narrow word by a narrow one", 1, 1, "b ", 40},  {"a narrow word by a wider one", 3, 3, "ccccc", 50},
                 {"the widest by a narrow one", 2, 2, "b ", 20},     {"the widest taken away", 2, 2, "", 20},
                 {"a wider word put in before it", 2, 1, "dddddd ", 70}};
    QPainter g(&image);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        claStyle run(&project, text.LinkFont);
        run.SetText("a bbb cc");
        run.CalculateWidth(g, *measurer);
        QList<claWord> put;
        if (*each.Put) {
            claWord word(QString::fromLatin1(each.Put));
            // As the measurer measures: ten pixels a letter.
            word.DrawWidth = 10 * static_cast<int32_t>(word.Text.size());
            put.append(word);
        }
        run.ReplaceWords(each.First, each.Last, put);
        EXPECT_EQ(run.MaxWordWidth, each.Widest);
    }
}

// Each word's start follows the words through every change of them, and an offset finds the
// word holding it and the words before it.
TEST_F(claStyleTest, WordStartsFollowTheWords)
{
    const auto starts = [](const claStyle& run) {
        std::vector<int32_t> each;
        for (int32_t w = 1; w <= run.Word.Count(); ++w)
            each.push_back(run.WordStart(w));
        return each;
    };
    claStyle run(&project, nullptr);
    run.SetText(QStringLiteral("one two\rthree"));
    EXPECT_EQ(starts(run), (std::vector<int32_t>{0, 4, 8}));
    for (const auto& [offset, holding, before] : {std::tuple{0, 1, 0}, std::tuple{3, 1, 1}, std::tuple{4, 2, 1},
                                                  std::tuple{5, 2, 2}, std::tuple{12, 3, 3}}) {
        EXPECT_EQ(run.WordHolding(offset), holding) << offset;
        EXPECT_EQ(run.WordsBefore(offset), before) << offset;
    }
    run.ReplaceWords(2, 2, {claWord(QStringLiteral("seven ")), claWord(QStringLiteral("x\r"))});
    EXPECT_EQ(starts(run), (std::vector<int32_t>{0, 4, 10, 12}));
    run.ReplaceWords(1, 3, {});
    EXPECT_EQ(starts(run), std::vector<int32_t>{0});
    OneBasedList<claWord> words;
    words.Append(claWord(QStringLiteral("ab ")));
    words.Append(claWord(QStringLiteral("c")));
    run.SetWords(words);
    EXPECT_EQ(starts(run), (std::vector<int32_t>{0, 3}));
}

TEST_F(claStyleTest, LinkedRunMeasuresInTheLinkStyle)
{
    bag->SetValue("LinkStyleEnabled", true);
    bag->SetValue("LinkBold", true);
    claStyle run(&project, text.LinkFont);
    run.Dyn->SetValue("HasLink", true);
    QPainter g(&image);
    run.SetGraphics(g);
    EXPECT_TRUE(g.font().bold());
    EXPECT_EQ(text.LinkFont->ParentFont, run.Font);
}


constexpr const char* FirstRunsSwitch = "PAVLUNE_TEXT_FIRST_RUNS";

// Not a case of its own: the process the case below starts, so that no text or run was made
// before. Threads make a run and read a stored text each, all at once, as a build's workers read
// the first texts of an opened project: every run starts from the one set of run defaults, shared
// (a run made from defaults gathered over again, or torn, shares no entries), and reads whole.
TEST(FirstRunsChild, RunsMadeOnThreadsAtOnceStartFromOneSetOfDefaults)
{
    if (!qEnvironmentVariableIsSet(FirstRunsSwitch))
        GTEST_SKIP() << "run by FirstRunsTest only";
    claProject project;
    constexpr int threads = 16;
    // Every thread is ready and spinning before any starts, so they start within a few cycles.
    std::latch ready(threads);
    std::atomic<bool> start = false;
    std::vector<std::shared_ptr<claStyle>> runs(threads);
    std::vector<QStringList> read(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            ready.count_down();
            while (!start.load())
                ;
            runs[t] = std::make_shared<claStyle>(&project, nullptr);
            claStyledText text(std::make_shared<claDynamicVariables>(), &project);
            text.SetStyledText(QStringLiteral("words|s~14|\\"));
            const claDynamicVariables& run = *text.Style.at(1)->Dyn;
            read[t] << text.Style.at(1)->GetText() << run.StringValue("Size") << run.StringValue("ListPadding")
                    << run.StringValue("LineSpace") << text.Dyn->StringValue("LinkColorEnabled")
                    << text.Dyn->StringValue("VisitedUnderline");
        });
    }
    ready.wait();
    start = true;
    for (std::thread& worker : workers)
        worker.join();
    for (int t = 0; t < threads; ++t) {
        EXPECT_TRUE(runs[t]->Dyn->SharesEntriesWith(*runs[0]->Dyn)) << t;
        EXPECT_EQ(read[t], QStringList({"words", "14", "20", "5", "true", "true"})) << t;
    }
}

// Only the first runs of a process can meet, so the case starts a few.
TEST(FirstRunsTest, RunsMadeOnThreadsAtOnceStartFromOneSetOfDefaults)
{
    for (int process = 1; process <= 5; ++process) {
        const ChildRun child = RunThisProgram(FirstRunsSwitch, QStringLiteral("1"), "FirstRunsChild.*");
        ASSERT_TRUE(child.Passed()) << child.Output.toStdString();
        ASSERT_TRUE(child.Output.contains(QStringLiteral("[       OK ] FirstRunsChild"))) << child.Output.toStdString();
    }
}

}
