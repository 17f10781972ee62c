#include "TextTestSupport.h"

namespace {

using StyledTextCopyTest = StyledTextFixture;

// Each word of the text as the last layout left it: its text, width and box.
QStringList Words(const claStyledText& text)
{
    QStringList words;
    for (int i = 1; i < text.Style.size(); ++i) {
        for (const claWord& word : text.Style.at(i)->Word)
            words << QStringLiteral("%1/%2/%3,%4,%5")
                         .arg(word.Text)
                         .arg(word.DrawWidth)
                         .arg(word.DrawX)
                         .arg(word.DrawY)
                         .arg(word.DrawHeight);
    }
    return words;
}

// An undo step copies the text being typed into at every key: the copy leaves the text's runs,
// measures and places as they were, so the next layout takes them up instead of measuring and
// placing every word again.
TEST_F(StyledTextCopyTest, CopyingLeavesTheTextsRunsAndLayoutAsTheyWere)
{
    SetRuns({"one long first run of words that wraps over lines ", "bold words\r", "last run", ""});
    Run(2).Dyn->SetValue("StyleEnabled", true);
    Run(2).Dyn->SetValue("Bold", true);
    text.SetSelection(5, 5);
    Draw(120);
    const QList<StylePtr> runs = text.Style;
    const QStringList words = Words(text);
    const QList<int32_t> lines = text.DrawLineStart;

    const auto copy = text.Duplicate(&project, nullptr, nullptr);

    EXPECT_EQ(text.Style, runs) << "the same run objects";
    EXPECT_EQ(Words(text), words);
    EXPECT_EQ(text.DrawLineStart, lines);
    EXPECT_EQ(std::pair(text.SelFrom, text.SelTo), std::pair(5, 5));
    EXPECT_EQ(copy->GetStyledText(0, copy->GetCharCount()), text.GetStyledText(0, text.GetCharCount()));
}

} // namespace
