#include "TextTestSupport.h"

#include "parts/claEffects.h"

#include <functional>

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

// A text of paragraphs, a run each, and a key typed into one of them.
class StyledTextUndoCopyTest : public StyledTextFixture
{
protected:
    static constexpr int Paragraphs = 40;
    static constexpr int TypedRun = 25;

    StyledTextUndoCopyTest()
    {
        QStringList paragraphs;
        for (int k = 1; k <= Paragraphs; ++k)
            paragraphs << QStringLiteral("paragraph %1 of a few words\r").arg(k);
        paragraphs << QString();
        SetRuns(paragraphs);
        Draw(200);
    }
    // A key typed in the middle of the run.
    void TypeIntoTypedRun()
    {
        int32_t at = 5;
        for (int k = 1; k < TypedRun; ++k)
            at += Run(k).GetCharCount();
        text.SetSelection(at, at);
        text.InsertText(QStringLiteral("q"));
    }
    // Every run of copy takes its link style from copy's own bag, as the link's hover, active
    // and visited styles do.
    static void ExpectOwnLinkStyle(const claStyledText& copy)
    {
        EXPECT_EQ(copy.LinkFont->Dyn, copy.Dyn);
        EXPECT_EQ(copy.LinkFont->ParentFont, copy.SelectionFont);
        for (const auto& font : {copy.Effects->HoverFont, copy.Effects->ActiveFont, copy.Effects->VisitedFont})
            EXPECT_EQ(font->ParentFont, copy.LinkFont);
        for (const StylePtr& run : copy.Style)
            EXPECT_EQ(run->LinkFont, copy.LinkFont);
    }
    // What reading the text's string back makes, in the project.
    QStringList ReadBack(claProject* into)
    {
        claStyledText readBack(std::make_shared<claDynamicVariables>(), into, measurer);
        readBack.SetStyledText(text.GetStyledText(0, text.GetCharCount()));
        return StateOf(readBack);
    }
};

// An undo step copies the text at every key: only the run typed into is read back again, the
// copy's other runs take up the words the last copy read back, whatever the text's length.
TEST_F(StyledTextUndoCopyTest, ACopyAtEveryKeyReadsBackOnlyTheRunTypedInto)
{
    const auto before = text.Duplicate(nullptr, nullptr, nullptr);
    TypeIntoTypedRun();
    const auto after = text.Duplicate(nullptr, nullptr, nullptr);

    ASSERT_EQ(after->Style.size(), before->Style.size());
    for (int k = 1; k < after->Style.size(); ++k) {
        const bool shared = after->Style.at(k)->Word.Items().constData() == before->Style.at(k)->Word.Items().constData();
        EXPECT_EQ(shared, k != TypedRun) << "run " << k;
        EXPECT_NE(after->Style.at(k), before->Style.at(k)) << "every copy has runs of its own";
    }
    EXPECT_EQ(StateOf(*after), ReadBack(nullptr));
    EXPECT_EQ(StateOf(*before).size(), StateOf(*after).size());
}

// A value that counts how often it is compared.
struct Counted
{
    static inline int Comparisons = 0;
    friend bool operator==(const Counted&, const Counted&)
    {
        ++Comparisons;
        return true;
    }
};

// Telling that a run's attributes are as the last copy read them compares none of them: a key
// costs no more in a long text than in a short one.
TEST_F(StyledTextUndoCopyTest, ACopyAtEveryKeyComparesNoAttributeOfTheRunsNotTypedInto)
{
    for (int k = 1; k < text.Style.size(); ++k)
        Run(k).Dyn->SetValue(QStringLiteral("Counted"), QVariant::fromValue(Counted()));
    text.Duplicate(nullptr, nullptr, nullptr);
    TypeIntoTypedRun();
    Counted::Comparisons = 0;
    const auto copy = text.Duplicate(nullptr, nullptr, nullptr);
    EXPECT_EQ(Counted::Comparisons, 0);
    EXPECT_EQ(StateOf(*copy), ReadBack(nullptr));
}

// A run that changed since the last copy, or a copy into another project, reads back anew.
TEST_F(StyledTextUndoCopyTest, ACopyReadsBackWhatChangedSinceTheLastCopy)
{
    claProject oldFonts;
    oldFonts.OpenOldFontHack = true;
    const struct
    {
        const char* change;
        std::function<void(claStyle&)> apply;
        claProject* into;
    } cases[] = {
        {"bold", [](claStyle& run) { run.Dyn->SetValue("StyleEnabled", true);
                     run.Dyn->SetValue("Bold", true); }, nullptr},
        {"bigger", [](claStyle& run) { run.Dyn->SetValue("SizeEnabled", true);
                     run.Dyn->SetValue("Size", 20); }, nullptr},
        {"new words", [](claStyle& run) { run.SetText(QStringLiteral("other words\r")); }, nullptr},
        {"a word replaced", [](claStyle& run) { run.ReplaceWords(1, 1, {claWord(QStringLiteral("another "))}); }, nullptr},
        {"a letter replaced", [](claStyle& run) { run.ReplaceWords(1, 1, {claWord(QStringLiteral("paragraps "))}); }, nullptr},
        {"an escape typed", [](claStyle& run) { run.SetText(QStringLiteral("bar | and back\\slash\r")); }, nullptr},
        {"nothing, into old fonts", [](claStyle&) {}, &oldFonts},
    };
    for (const auto& [change, apply, into] : cases) {
        SCOPED_TRACE(change);
        text.Duplicate(nullptr, nullptr, nullptr);
        apply(Run(TypedRun));
        const auto copy = text.Duplicate(into, nullptr, nullptr);
        EXPECT_EQ(StateOf(*copy), ReadBack(into));
        EXPECT_EQ(StateOf(*text.Duplicate(into, nullptr, nullptr)), ReadBack(into)) << "and again unchanged";
    }
}

// The first key after opening a long text copies it for the undo step: runs that share their
// attributes, as an opened text's runs do, have them read back once, not once a run, and a run
// changed since the open reads back its own.
TEST_F(StyledTextUndoCopyTest, AFirstCopyReadsTheAttributesThatRunsShareOnce)
{
    for (int k = 1; k < text.Style.size(); k += 10) {
        Run(k).Dyn->SetValue("StyleEnabled", true);
        Run(k).Dyn->SetValue("Bold", true);
    }
    Run(3).SetText(QStringLiteral("a back\\slash and a | bar\r"));
    const QString opened = text.GetStyledText(0, text.GetCharCount());
    const struct
    {
        const char* change;
        std::function<void(claStyle&)> apply;
    } cases[] = {
        {"none", [](claStyle&) {}},
        {"one run made bigger", [](claStyle& run) { run.Dyn->SetValue("SizeEnabled", true);
             run.Dyn->SetValue("Size", 20); }},
    };
    // The two sets, the run changed, and the first run, whose bag does not stay shared.
    constexpr quint64 fewReads = 4;
    for (const auto& [change, apply] : cases) {
        SCOPED_TRACE(change);
        text.SetStyledText(opened);
        Draw(200);
        apply(Run(TypedRun));
        const quint64 before = text.AttributesReadByCopies();
        const auto copy = text.Duplicate(nullptr, nullptr, nullptr);
        EXPECT_LE(text.AttributesReadByCopies() - before, fewReads) << "of " << Paragraphs << " runs";
        EXPECT_EQ(StateOf(*copy), ReadBack(nullptr));
    }
}

// Each undo step's copy is made over the one before it, which it replaces: it visits only the
// runs an edit changed since, whatever the text's length, and still reads as the text does. A
// copy held elsewhere too stays as it was; one handed over by its last holder gives up its runs.
TEST_F(StyledTextUndoCopyTest, ACopyOverTheLastVisitsOnlyTheRunsChangedSince)
{
    const struct
    {
        const char* edit;
        std::function<void()> apply;
    } cases[] = {
        {"a key", [this] { TypeIntoTypedRun(); }},
        {"a return", [this] { text.InsertText(QStringLiteral("\r")); }},
        {"a backspace joining the paragraphs", [this] { text.DeleteSelection(false); }},
        {"a deletion across runs", [this] {
             text.SetSelection(text.SelTo - 8, text.SelTo + 40);
             text.DeleteSelection(false);
         }},
        {"bold on a selection", [this] {
             text.SetSelection(text.SelTo, text.SelTo + 3);
             text.SelectionDyn->SetValue("StyleEnabled", true);
             text.SelectionDyn->SetValue("Bold", true);
             text.SelectionChanged.SetValue("Style", true);
             text.SetStyleOfSelection(false);
         }},
        {"nothing", [] {}},
    };
    for (const auto& [edit, apply] : cases) {
        SCOPED_TRACE(edit);
        for (const bool handedOver : {false, true}) {
            SCOPED_TRACE(handedOver ? "the copy replaced handed over by its last holder" : "the copy replaced held elsewhere too");
            auto copy = text.Duplicate(nullptr, nullptr, nullptr);
            const QStringList before = StateOf(*copy);
            const std::shared_ptr<claStyledText> heldElsewhere = handedOver ? nullptr : copy;
            apply();
            const quint64 visited = text.RunsVisitedByCopies();
            copy = text.Duplicate(nullptr, nullptr, nullptr, nullptr, std::move(copy));
            EXPECT_LE(text.RunsVisitedByCopies() - visited, 4u);
            EXPECT_EQ(StateOf(*copy), ReadBack(nullptr));
            ExpectOwnLinkStyle(*copy);
            if (heldElsewhere)
                EXPECT_EQ(StateOf(*heldElsewhere), before);
        }
    }
}

} // namespace
