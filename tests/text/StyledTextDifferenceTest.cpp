/*
 * Checks which characters DifferenceFrom reports when a text is compared with an earlier state of
 * itself. A case fills two texts, one run per piece, and the later text is asked for its
 * difference from the earlier. The answer is a pair of offsets into the later text, counted across
 * runs with paragraph ends included; the second offset is one past the last differing character.
 */
#include "TextTestSupport.h"

#include <optional>
#include <utility>

namespace {

// A run's text, bold or not.
struct Piece
{
    QString Text;
    bool Bold = false;
};

struct DifferenceCase
{
    const char* Name;
    QList<Piece> Before;
    QList<Piece> After;
    // The characters of After that differ; none when the two read alike.
    std::optional<std::pair<int32_t, int32_t>> Differing;
};

void PrintTo(const DifferenceCase& params, std::ostream* out)
{
    *out << params.Name;
}

class StyledTextDifferenceTest : public StyledTextFixture, public testing::WithParamInterface<DifferenceCase>
{
protected:
    // Gives text one run per piece.
    void SetPieces(claStyledText& into, const QList<Piece>& pieces)
    {
        // Entry 0 stays, because runs are counted from 1.
        into.Style.resize(1);
        for (const Piece& piece : pieces) {
            auto run = std::make_shared<claStyle>(&project, into.LinkFont);
            run->SetText(piece.Text);
            // A plain piece stores false under both keys, so plain and bold runs differ in values,
            // not in which keys they hold.
            run->Dyn->SetValue(QStringLiteral("StyleEnabled"), piece.Bold);
            run->Dyn->SetValue(QStringLiteral("Bold"), piece.Bold);
            into.Style.append(run);
        }
        into.RunsSetAnew();
    }
};

TEST_P(StyledTextDifferenceTest, FindsTheCharactersThatDiffer)
{
    claStyledText before(std::make_shared<claDynamicVariables>(), &project, measurer);
    SetPieces(before, GetParam().Before);
    SetPieces(text, GetParam().After);
    EXPECT_EQ(text.DifferenceFrom(before), GetParam().Differing);
}

// A deletion leaves an empty range where the characters were: "abdef" gives 2, 2. Separate changes
// give one range around them: B at 1 and Y at 4 + 4 + 1 = 9 give 1, 10.
const DifferenceCase DifferenceCases[] = {
    {"Alike", {{"one\r"}, {"two", true}}, {{"one\r"}, {"two", true}}, std::nullopt},
    {"WordTypedInARun", {{"hello world"}}, {{"hello big world"}}, std::pair{6, 10}},
    {"LetterDeleted", {{"abcdef"}}, {{"abdef"}}, std::pair{2, 2}},
    {"RepeatedLetterTyped", {{"aa"}}, {{"aaa"}}, std::pair{2, 3}},
    {"ParagraphAdded", {{"a\r"}, {"b"}}, {{"a\r"}, {"b\r"}, {"c"}}, std::pair{3, 5}},
    {"ParagraphRemoved", {{"a\r"}, {"b\r"}, {"c"}}, {{"a\r"}, {"c"}}, std::pair{2, 2}},
    {"RunMadeBold", {{"ab"}, {"cd"}, {"ef", true}}, {{"ab"}, {"cd", true}, {"ef", true}}, std::pair{2, 4}},
    {"LettersChangedInTwoRuns", {{"abc\r"}, {"mid\r"}, {"xyz"}}, {{"aBc\r"}, {"mid\r"}, {"xYz"}}, std::pair{1, 10}},
};

INSTANTIATE_TEST_SUITE_P(Edits, StyledTextDifferenceTest, testing::ValuesIn(DifferenceCases),
                         [](const testing::TestParamInfo<DifferenceCase>& info) { return std::string(info.param.Name); });

} // namespace
