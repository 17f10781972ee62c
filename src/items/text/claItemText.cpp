#include "items/text/claItemText.h"

#include "model/claProject.h"
#include "model/claStyledTextMarkup.h"
#include "parts/claLink.h"
#include "platform/NilObjectException.h"
#include "services/Multilingual.h"
#include "text/claStyledText.h"

#include <QDateTime>
#include <QPainter>

#include <utility>

namespace {

// Filler shown by a new text item until the user types.
const QString PlaceholderText = QStringLiteral(
    "Lorem ipsum dolor sit amet, elit elit et morbi eu mi, sed augue vitae nunc integer tempus. "
    "Pellentesque habitant morbi tristique senectus et netus et malesuada fames ac turpis egestas. "
    "Donec varius lectus quis nibh cursus, at porta risus dictum. Curabitur blandit tempus porttitor, "
    "vestibulum id ligula porta felis euismod semper. Nullam quis risus eget urna mollis ornare vel eu leo. "
    "Maecenas faucibus mollis interdum, sed posuere consectetur est at lobortis, aenean lacinia bibendum.");

// Unread texts are kept as UTF-8: half the room of the text itself.
QByteArray Packed(const QString& styledText)
{
    QByteArray packed = styledText.toUtf8();
    // Converting leaves room for three bytes a character.
    packed.squeeze();
    return packed;
}

QString Unpacked(const QByteArray& packed)
{
    return QString::fromUtf8(packed);
}

// Whether a styled text string may refer to media: a bullet picture or a link to a file. The
// text of a run escapes its bars, so every bar ends a token; an unusual token counts as a yes.
bool MayReferToMedia(const QByteArray& styledText)
{
    constexpr char bar = claStyledTextMarkup::TokenEnd.toLatin1();
    constexpr char tilde = claStyledTextMarkup::FieldSeparator.toLatin1();
    const QByteArray fileLink = QByteArray::number(claLink::KindFile) + '\t';
    const QByteArray noPicture = QByteArray(1, tilde) + '0';
    const QByteArrayView all(styledText);
    for (qsizetype end = all.indexOf(bar); end >= 0;) {
        const qsizetype next = all.indexOf(bar, end + 1);
        const QByteArrayView token = all.sliced(end + 1, (next < 0 ? all.size() : next) - end - 1);
        end = next;
        if (token.size() < 2 || token.at(1) != tilde)
            continue;
        // Token names are read without regard to case.
        const char name = static_cast<char>(token.at(0) | 0x20);
        const bool picture = name == 't' && !token.endsWith(noPicture);
        if (picture || (name == 'q' && token.sliced(2).startsWith(fileLink)))
            return true;
    }
    return false;
}

} // namespace

claStyledText& claItemText::TheText() const
{
    if (mPending == Pending::Nothing)
        return Checked(mText);
    const Pending pending = std::exchange(mPending, Pending::Nothing);
    if (pending == Pending::StyledText) {
        // A text a build has read already is the same text: it is kept from now on.
        if (!mText)
            mText = ReadStyledText(mPendingStyled);
        mPendingStyled = QByteArray();
        return *mText;
    }
    mText = std::make_shared<claStyledText>(Dyn, Base);
    mText->InsertText(std::exchange(mPendingPlain, QString()));
    return *mText;
}

claStyledText& claItemText::TextForExport() const
{
    if (mPending != Pending::StyledText)
        return TheText();
    if (!mText)
        mText = ReadStyledText(mPendingStyled);
    return *mText;
}

std::shared_ptr<claStyledText> claItemText::ReadStyledText(const QByteArray& packed) const
{
    auto text = std::make_shared<claStyledText>(Dyn, Base);
    text->SetStyledText(Unpacked(packed));
    return text;
}

std::shared_ptr<claStyledText> claItemText::PreparedUnreadText(claCreateWebsite& website) const
{
    auto text = std::make_shared<claStyledText>(Dyn, Base);
    text->PrepareExportOf(Unpacked(mPendingStyled), website);
    return text;
}

void claItemText::Event_Construct()
{
    Type = QStringLiteral("Text");
    DrawingFromModel = true;
    claDynamicVariables& bag = Bag();
    bag.SetDefault(KeyText, PlaceholderText);
    bag.SetDefault(KeyRenderAsPicture, false);
    bag.SetDefault(KeyAddToRssFeed, true);
    bag.SetDefault(KeyFeedEntryTitle, Multilingual::GetString(QStringLiteral("TextDefaultEntryTitle")));
    bag.SetDefault(KeyFeedEntryPublishDate, QDateTime::currentDateTimeUtc());
    claStyledText::SetItemDefaults(bag, Base);
    mPendingPlain = bag.StringValue(KeyText);
    mPending = Pending::PlainText;
}

PageItemPtr claItemText::Event_Duplicate(claProject* project, claMedia* source, claMedia* target)
{
    return DuplicateOver(nullptr, project, source, target);
}

PageItemPtr claItemText::Event_DuplicateOver(PageItemPtr earlier, claProject* project, claMedia* source,
                                             claMedia* target)
{
    return DuplicateOver(std::dynamic_pointer_cast<claItemText>(std::move(earlier)), project, source, target);
}

PageItemPtr claItemText::DuplicateOver(std::shared_ptr<claItemText> earlier, claProject* project, claMedia* source,
                                       claMedia* target)
{
    // A copy of the bag shares its keys, where duplicating adds them one by one.
    auto copy = New<claItemText>(project, std::make_shared<claDynamicVariables>(Bag()));
    copy->mPendingPlain.clear();
    // A text still unread is shared unread unless its media get new ids in target: every
    // whole-project undo step copies every text, and reading them all costs far more than the open.
    const bool mediaMove = source && target && source != target;
    if (mPending == Pending::StyledText && !(mediaMove && MayReferToMedia(mPendingStyled))) {
        copy->mPendingStyled = mPendingStyled;
        copy->mPending = Pending::StyledText;
        return copy;
    }
    // The copy's text works over the copy's own bag, never over this item's.
    // An earlier copy held here alone goes with this call: its text is handed over.
    std::shared_ptr<claStyledText> earlierText;
    if (earlier && earlier->mPending == Pending::Nothing)
        earlierText = earlier.use_count() == 1 ? std::move(earlier->mText) : earlier->mText;
    copy->mText = TheText().Duplicate(project, source, target, copy->Dyn, std::move(earlierText));
    copy->mPending = Pending::Nothing;
    return copy;
}

void claItemText::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t, double)
{
    claStyledText& text = TheText();
    text.CalculateWidth(g);
    MinWidth = text.MaxWordWidth;
    // Laid out from the content corner, the lines hold wherever a scroll puts the item.
    g.save();
    g.translate(x, y);
    MinHeight = text.Update(g, 0, 0, width, nullptr, text.SelStart(), text.SelLength());
    g.restore();
}

void claItemText::Event_SetBase(claProject* project)
{
    // A text still to be made is made for the item's project.
    if (mText)
        mText->SetBase(project);
}

void claItemText::Event_Load()
{
    mText.reset();
    mPendingPlain.clear();
    const QString stored = Bag().StringValue(KeyText);
    // A stored text without a single run (the placeholder of an item saved before its kind
    // existed) is read as an empty text, which saves as an empty string.
    mPendingStyled = stored.contains(claStyledTextMarkup::RunEnd) ? Packed(stored) : QByteArray();
    mPending = Pending::StyledText;
    // Runs read from a file of the old font rules take their defaults from it: read them now.
    if (Base && Base->OpenOldFontHack) {
        TheText();
        return;
    }
    Bag().SetValue(KeyText, QString());
}

void claItemText::Event_Save()
{
    if (mPending == Pending::StyledText) {
        Bag().SetValue(KeyText, Unpacked(mPendingStyled));
        return;
    }
    claStyledText& text = TheText();
    Bag().SetValue(KeyText, text.GetStyledText(0, text.GetCharCount()));
}

claItemText::Selection claItemText::CurrentSelection() const
{
    return {TheText().SelFrom, TheText().SelTo};
}

QVariant claItemText::Event_GetEditState() const
{
    return QVariant::fromValue(CurrentSelection());
}

QVariant claItemText::Event_GetEditStateBeforeStep() const
{
    return mStepStart ? QVariant::fromValue(*mStepStart) : QVariant();
}

bool claItemText::Event_SetEditState(const QVariant& state)
{
    if (state.metaType() != QMetaType::fromType<Selection>())
        return false;
    const auto [anchor, caret] = state.value<Selection>();
    TheText().SetSelection(anchor, caret);
    return true;
}

std::optional<QRect> claItemText::Event_ChangedSince(const claPageItem& before) const
{
    const auto* earlier = dynamic_cast<const claItemText*>(&before);
    // The string stored at the last save is no part of what shows.
    if (!earlier || !Bag().SameEntries(earlier->Bag(), KeyText))
        return claPageItem::Event_ChangedSince(before);
    const QRect box = DrawnBox();
    if (mPending == Pending::StyledText && earlier->mPending == Pending::StyledText)
        return mPendingStyled == earlier->mPendingStyled ? std::nullopt : std::optional(box);
    claStyledText& text = TheText();
    const std::optional<std::pair<int32_t, int32_t>> changed = text.DifferenceFrom(earlier->TheText());
    if (!changed)
        return std::nullopt;
    const std::optional<QRect> first = text.CaretBox(changed->first);
    const std::optional<QRect> last = text.CaretBox(changed->second);
    return first && last ? OnCanvas(first->united(*last)) : box;
}

void claItemText::Event_UseMedia(Dictionary& used)
{
    const auto useRun = [&](const claDynamicVariables& run) {
        claLink link(Base);
        link.Link = run.HasKey(claStyle::KeyLink) ? run.Value(claStyle::KeyLink) : QVariant();
        link.UseMedia(used);
        used.SetValue(run.IntegerValue(claStyle::KeyListPictureId), true);
    };
    if (mPending == Pending::StyledText) {
        claStyledText::ForEachRunOfStyledText(Unpacked(mPendingStyled), useRun);
        return;
    }
    const claStyledText& text = TheText();
    for (qsizetype i = 1; i < text.Style.size(); ++i)
        useRun(*text.Style.at(i)->Dyn);
}

QString claItemText::GetFeedText()
{
    return TheText().GetText(0, 0);
}
