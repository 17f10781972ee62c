#include "TextTestSupport.h"

#include "text/TextBoundaries.h"

namespace {

struct StepsCase
{
    const char* Name;
    QString Text;
};

void PrintTo(const StepsCase& params, std::ostream* out)
{
    *out << params.Name;
}

// The caret steps over whole characters in texts whose characters reach over the spaces that
// words end with, and over words in texts of many paragraphs: a text asks only the words or
// paragraphs around an offset, and finds the same characters and words as the whole text does.
class CharacterStepsTest : public StyledTextFixture, public testing::WithParamInterface<StepsCase>
{
};

TEST_P(CharacterStepsTest, StepsAsOverTheWholeText)
{
    // Cut into runs at every third space and after each paragraph, every other one bold so that
    // they stay apart: characters meet run ends as well as word ends.
    QStringList runs;
    QString run;
    int spaces = 0;
    for (const QChar c : GetParam().Text) {
        run += c;
        if ((c == u' ' && ++spaces % 3 == 0) || c == u'\r') {
            runs << run;
            run.clear();
        }
    }
    runs << run;
    SetRuns(runs);
    for (int i = 2; i < text.Style.size(); i += 2) {
        Run(i).Dyn->SetValue("StyleEnabled", true);
        Run(i).Dyn->SetValue("Bold", true);
    }
    const QString plain = text.PlainText();
    ASSERT_EQ(plain, GetParam().Text);
    for (int32_t offset = 0; offset <= plain.size(); ++offset) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(text.NextCharacter(offset), TextBoundaries::NextCharacter(plain, offset));
        EXPECT_EQ(text.PreviousCharacter(offset), TextBoundaries::PreviousCharacter(plain, offset));
        EXPECT_EQ(text.NextWord(offset), TextBoundaries::NextWord(plain, offset));
        EXPECT_EQ(text.PreviousWord(offset), TextBoundaries::PreviousWord(plain, offset));
        text.SetSelection(offset, offset);
        EXPECT_EQ(text.SelTo, TextBoundaries::StartOfCharacter(plain, offset));
    }
}

QString Words(int count)
{
    QString words;
    for (int w = 0; w < count; ++w)
        words += QStringLiteral("word%1 ").arg(w);
    return words;
}

const StepsCase StepsCases[] = {
    {"MarksAfterSpaces", QStringLiteral("a \u0301b c \u0308\u0301 d \u200Dx e")},
    {"SpacingMarksAfterSpaces", QStringLiteral("\u0915 \u093F\u0915 \u0915\u093F \u0E01 \u0E33x")},
    {"JoinedEmojiAndFlags", QStringLiteral("\U0001F469\u200D\U0001F4BB \U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7 \U0001F44D\U0001F3FD end")},
    {"SurrogatesInLongParagraph", Words(40) + QStringLiteral("\U0001F600\U0001F600 ") + Words(40) + u'\u0301'},
    {"PlainLongParagraph", Words(120)},
    {"PunctuationAndSpacesInParagraphs",
     QStringLiteral("Hello, world!  Foo...bar\r  leading (spaces) \r\r\rx.y-z \u0301\r\U0001F600\U0001F600 end.")},
    // Moves that pass whole paragraphs of blanks take in more paragraphs than the first.
    {"BlankParagraphsBetweenWords", u'a' + QStringLiteral("\r   ").repeated(40) + QStringLiteral("\r  b c")},
    {"ManyParagraphs", (Words(12) + u'\r').repeated(30)},
};

INSTANTIATE_TEST_SUITE_P(Texts, CharacterStepsTest, testing::ValuesIn(StepsCases),
                         [](const testing::TestParamInfo<StepsCase>& info) { return std::string(info.param.Name); });

} // namespace
