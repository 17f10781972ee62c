#include "items/text/claItemText.h"

#include "model/claProject.h"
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

} // namespace

claStyledText& claItemText::TheText() const
{
    claStyledText& text = Checked(Text);
    if (TextPending) {
        TextPending = false;
        text.InsertText(std::exchange(PendingText, QString()));
    }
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
    Text = std::make_shared<claStyledText>(Dyn, Base);
    PendingText = bag.StringValue(KeyText);
    TextPending = true;
}

PageItemPtr claItemText::Event_Duplicate(claProject* project, claMedia* source, claMedia* target)
{
    auto copy = New<claItemText>(project, Bag().Duplicate());
    // The copy's text works over the copy's own bag, never over this item's.
    copy->Text = TheText().Duplicate(project, source, target, copy->Dyn);
    copy->TextPending = false;
    return copy;
}

void claItemText::Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t, double)
{
    claStyledText& text = TheText();
    text.CalculateWidth(g);
    MinWidth = text.MaxWordWidth;
    MinHeight = text.Update(g, x, y, width, nullptr, text.SelStart(), text.SelLength());
}

void claItemText::Event_SetBase(claProject* project)
{
    TheText().SetBase(project);
}

void claItemText::Event_Load()
{
    TextPending = false;
    PendingText.clear();
    TheText().SetStyledText(Bag().StringValue(KeyText));
}

void claItemText::Event_Save()
{
    claStyledText& text = TheText();
    Bag().SetValue(KeyText, text.GetStyledText(0, text.GetCharCount()));
}

namespace {

// A text's edit state: its selection, anchor then caret.
using TextEditState = std::pair<int32_t, int32_t>;

}

QVariant claItemText::Event_GetEditState() const
{
    return QVariant::fromValue(TextEditState{TheText().SelFrom, TheText().SelTo});
}

bool claItemText::Event_SetEditState(const QVariant& state)
{
    if (state.metaType() != QMetaType::fromType<TextEditState>())
        return false;
    const auto [anchor, caret] = state.value<TextEditState>();
    TheText().SetSelection(anchor, caret);
    return true;
}

void claItemText::Event_UseMedia(Dictionary& used)
{
    const claStyledText& text = TheText();
    for (qsizetype i = 1; i < text.Style.size(); ++i) {
        const claDynamicVariables& run = *text.Style.at(i)->Dyn;
        claLink link(Base);
        link.Link = run.HasKey(claStyle::KeyLink) ? run.Value(claStyle::KeyLink) : QVariant();
        link.UseMedia(used);
        used.SetValue(run.IntegerValue(claStyle::KeyListPictureId), true);
    }
}

QString claItemText::GetFeedText()
{
    return TheText().GetText(0, 0);
}
