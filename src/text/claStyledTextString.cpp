#include "text/claStyledText.h"

#include "media/claMedia.h"
#include "model/claStyledTextMarkup.h"
#include "parts/claLink.h"
#include "platform/TextToInt32.h"

#include <QColor>
#include <QHash>
#include <algorithm>
#include <functional>
#include <limits>

namespace {

const QChar RecordEnd = claStyledTextMarkup::RunEnd;
const QChar TokenEnd = claStyledTextMarkup::TokenEnd;
const QChar ValueStart = claStyledTextMarkup::FieldSeparator;
using Markup = claStyledTextMarkup;

// The alignment token counts from 1.
int32_t AlignmentOfToken(const QString& value)
{
    const int32_t number = TextToInt32(value);
    return number == std::numeric_limits<int32_t>::min() ? number : number - 1;
}

// What each token name does to a new run's bag, given the token's tilde-separated parts.
using TokenRule = std::function<void(claDynamicVariables&, const QStringList&)>;

TokenRule SetFlag(const QString& key)
{
    return [key](claDynamicVariables& bag, const QStringList&) { bag.SetValue(key, true); };
}

TokenRule SetNumber(const QString& key)
{
    return [key](claDynamicVariables& bag, const QStringList& parts) { bag.SetValue(key, TextToInt32(parts.value(1))); };
}

void SetTextType(claDynamicVariables& bag, const QStringList& parts)
{
    const int32_t picture = TextToInt32(parts.value(3));
    bag.SetValue(claStyle::KeyTextType, TextToInt32(parts.value(1)));
    bag.SetValue(claStyle::KeyListPadding, TextToInt32(parts.value(2)));
    bag.SetValue(claStyle::KeyListPictureId, picture);
    if (picture > 0)
        bag.SetValue(claStyle::KeyListHasPicture, true);
}

void SetLink(claDynamicVariables& bag, const QStringList& parts)
{
    bag.SetValue(claStyle::KeyHasLink, true);
    bag.SetValue(claStyle::KeyLink, Markup::UnescapeValue(parts.value(1)));
}

const QHash<QString, TokenRule>& TokenRules()
{
    using S = claStyle;
    static const QHash<QString, TokenRule> rules{
        {QStringLiteral("de"), SetFlag(S::KeyAlignmentEnabled)},
        {QStringLiteral("d"),
         [](claDynamicVariables& bag, const QStringList& parts) {
             bag.SetValue(S::KeyAlignment, AlignmentOfToken(parts.value(1)));
         }},
        {QStringLiteral("fe"), SetFlag(S::KeyFontEnabled)},
        {QStringLiteral("f"),
         [](claDynamicVariables& bag, const QStringList& parts) { bag.SetValue(S::KeyFont, Markup::UnescapeValue(parts.value(1))); }},
        {QStringLiteral("x"), SetNumber(S::KeyTemplateFont)},
        {QStringLiteral("ce"), SetFlag(S::KeyColorEnabled)},
        {QStringLiteral("c"),
         [](claDynamicVariables& bag, const QStringList& parts) { bag.SetValue(S::KeyColor, Markup::ColorOfDigits(parts.value(1))); }},
        {QStringLiteral("se"), SetFlag(S::KeySizeEnabled)},
        {QStringLiteral("s"), SetNumber(S::KeySize)},
        {QStringLiteral("be"), SetFlag(S::KeyStyleEnabled)},
        {QStringLiteral("b"), SetFlag(S::KeyBold)},
        {QStringLiteral("i"), SetFlag(S::KeyItalic)},
        {QStringLiteral("u"), SetFlag(S::KeyUnderline)},
        {QStringLiteral("ze"), SetFlag(S::KeyLineSpaceEnabled)},
        {QStringLiteral("z"), SetNumber(S::KeyLineSpace)},
        {QStringLiteral("t"), SetTextType},
        {QStringLiteral("q"), SetLink},
    };
    return rules;
}
}

QString claStyledText::GetStyledText(int32_t start, int32_t length)
{
    SeperateStyleAtSelection(start, length);
    const int32_t first = GetStyleIdOfCharPos(start) + 1;
    const int32_t last = GetStyleIdOfCharPos(start + length);
    QString text;
    for (int32_t i = first; i <= last; ++i)
        text += RunRecord(*Style.at(i));
    Optimize();
    return text;
}

QString claStyledText::RunRecord(const claStyle& run) const
{
    return Markup::EscapeText(run.GetText()) + AttributeRecord(run) + RecordEnd;
}

QString claStyledText::AttributeRecord(const claStyle& run) const
{
    const claDynamicVariables& bag = *run.Dyn;
    QString record = TokenEnd;
    const auto flag = [&](const QString& key, const char* token) {
        if (bag.BooleanValue(key))
            record += QLatin1String(token);
    };
    const auto number = [&](const char* token, int32_t value) {
        record += QLatin1String(token) + QString::number(value) + TokenEnd;
    };
    flag(claStyle::KeyAlignmentEnabled, "de~1|");
    number("d~", bag.IntegerValue(claStyle::KeyAlignment) + 1);
    flag(claStyle::KeyFontEnabled, "fe~1|");
    record += QStringLiteral("f~") + Markup::EscapeValue(bag.StringValue(claStyle::KeyFont)) + TokenEnd;
    number("x~", bag.IntegerValue(claStyle::KeyTemplateFont));
    flag(claStyle::KeyColorEnabled, "ce~1|");
    record += QStringLiteral("c~") + Markup::ColorDigits(bag.ColorValue(claStyle::KeyColor)) + TokenEnd;
    flag(claStyle::KeySizeEnabled, "se~1|");
    number("s~", bag.IntegerValue(claStyle::KeySize));
    flag(claStyle::KeyStyleEnabled, "be~1|");
    flag(claStyle::KeyBold, "b|");
    flag(claStyle::KeyItalic, "i|");
    flag(claStyle::KeyUnderline, "u|");
    flag(claStyle::KeyLineSpaceEnabled, "ze~1|");
    number("z~", bag.IntegerValue(claStyle::KeyLineSpace));
    record += QStringLiteral("t~%1~%2~%3|")
                  .arg(bag.IntegerValue(claStyle::KeyTextType))
                  .arg(bag.IntegerValue(claStyle::KeyListPadding))
                  .arg(bag.IntegerValue(claStyle::KeyListPictureId));
    if (bag.BooleanValue(claStyle::KeyHasLink))
        record += QStringLiteral("q~") + Markup::EscapeValue(bag.StringValue(claStyle::KeyLink)) + TokenEnd;
    return record;
}

// The run as writing its record and reading it back into this text makes it, without writing and reading its
// words: their text comes back unchanged unless it holds what the record's escapes stand for.
StylePtr claStyledText::CopyOfRun(const claStyle& run) const
{
    const QString text = run.GetText();
    if (Markup::UnescapeText(text) != text)
        return ReadRecord(RunRecord(run).chopped(1));
    StylePtr copy = ReadRecord(AttributeRecord(run));
    for (const claWord& word : run.Word)
        copy->Word.Append(claWord(word.Text));
    return copy;
}

void claStyledText::SetStyledTextInSelection(const QString& text)
{
    const QStringList records = text.split(RecordEnd);
    QList<StylePtr> runs;
    // Whatever follows the last backslash is no record.
    for (qsizetype i = 0; i + 1 < records.size(); ++i)
        runs.append(ReadRecord(records.at(i)));
    InsertStyles(runs);
    ActionItemEdited = true;
}

StylePtr claStyledText::ReadRecord(const QString& record) const
{
    StylePtr run = NewRun();
    const QStringList fields = record.split(TokenEnd);
    run->SetText(Markup::UnescapeText(fields.first()));
    ReadTokens(fields, *run->Dyn);
    return run;
}

void claStyledText::ReadTokens(const QStringList& fields, claDynamicVariables& bag)
{
    // Whatever follows the last bar is a token without its end, and dropped.
    for (qsizetype i = 1; i + 1 < fields.size(); ++i) {
        const QStringList parts = fields.at(i).split(ValueStart);
        const auto rule = TokenRules().constFind(parts.first().toLower());
        if (rule != TokenRules().constEnd())
            (*rule)(bag, parts);
    }
}

void claStyledText::ForEachRunOfStyledText(const QString& text,
                                           const std::function<void(const claDynamicVariables&)>& visit)
{
    const QStringList records = text.split(RecordEnd);
    for (qsizetype i = 0; i + 1 < records.size(); ++i) {
        const QStringList fields = records.at(i).split(TokenEnd);
        // A run without text is dropped when the text is read.
        if (Markup::UnescapeText(fields.first()).isEmpty())
            continue;
        claDynamicVariables bag;
        claStyle::SetRunKeys(bag);
        ReadTokens(fields, bag);
        visit(bag);
    }
}

void claStyledText::SetStyledText(const QString& text)
{
    SetSelection(0, GetCharCount());
    DeleteSelection(false);
    SetStyledTextInSelection(text);
    ActionItemEdited = true;
}

std::shared_ptr<claStyledText> claStyledText::Duplicate(claProject* project, claMedia* media, claMedia* media2,
                                                        DynPtr bag)
{
    auto copy = std::make_shared<claStyledText>(bag ? std::move(bag) : Dyn->Duplicate(), project, mMeasurer);
    // What setting the copy's styled text to this text's would do, with the runs copied directly.
    const int32_t length = GetCharCount();
    SeperateStyleAtSelection(0, length);
    QList<StylePtr> runs;
    const int32_t last = GetStyleIdOfCharPos(length);
    for (int32_t i = GetStyleIdOfCharPos(0) + 1; i <= last; ++i)
        runs.append(copy->CopyOfRun(*Style.at(i)));
    Optimize();
    copy->SetSelection(0, copy->GetCharCount());
    copy->DeleteSelection(false);
    copy->InsertStyles(runs);
    copy->ActionItemEdited = true;
    if (media && media2 && media != media2)
        copy->CopyMedia(*media, *media2);
    return copy;
}

// Points every bullet picture and media link of the runs at its copy in target.
void claStyledText::CopyMedia(claMedia& source, claMedia& target)
{
    for (int32_t i = 1; i <= RunCount(); ++i) {
        claDynamicVariables& bag = *Style.at(i)->Dyn;
        const int32_t picture = bag.IntegerValue(claStyle::KeyListPictureId);
        if (picture > 0)
            bag.SetValue(claStyle::KeyListPictureId, source.DuplicateMedia(target, picture));
        const QVariant link = bag.Value(claStyle::KeyLink);
        QStringList fields = link.toString().split(u'\t');
        if (fields.size() < 3 || fields.first() != QString::number(claLink::KindFile))
            continue;
        fields[2] = QString::number(source.DuplicateMedia(target, claLink::NumericField(link, 3)));
        bag.SetValue(claStyle::KeyLink, fields.join(u'\t'));
    }
}
