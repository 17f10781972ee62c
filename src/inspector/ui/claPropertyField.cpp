#include "inspector/ui/claPropertyField.h"

#include "inspector/claPropertyEditColor.h"
#include "inspector/ui/claPropertiesEdit.h"
#include "platform/NilObjectException.h"

#include <QKeyEvent>

claPropertyField::claPropertyField(claPropertiesEdit* canvas)
    : QLineEdit(canvas)
    , Parent(canvas)
{
    canvas->Field = this;
    hide();
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, true);
    QFont font = this->font();
    font.setPixelSize(10);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    ShowInvalid(false);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (mInvalid && Accepts(text))
            ShowInvalid(false);
    });
}

void claPropertyField::ShowFor(const PropertyElementPtr& row, const QRect& place, const QString& text)
{
    TheProperty = row;
    mSection = row->Parent.lock();
    setGeometry(place);
    setText(text);
    ShowInvalid(false);
    selectAll();
    mEditing = true;
    show();
    setFocus();
}

void claPropertyField::Commit()
{
    if (!mEditing)
        return;
    if (!Accepts(text())) {
        Drop();
        Parent->Beep();
        return;
    }
    // Cleared first: the row hides the field, which may raise a focus-out of its own.
    mEditing = false;
    // The window keeps the focus: hiding a focused field would hand it to the next control.
    clearFocus();
    const PropertyElementPtr row = TheProperty;
    const QString value = text();
    Checked(Parent->Properties).RunRowAction([&] {
        row->CallChangeValue(QVariant(value));
        return true;
    });
    Parent->ChangeValues();
}

bool claPropertyField::TryCommit()
{
    if (mEditing && !Accepts(text())) {
        ShowInvalid(true);
        Parent->Beep();
        return false;
    }
    Commit();
    return true;
}

void claPropertyField::CommitAndMoveOn()
{
    const SectionPtr section = mSection;
    if (TryCommit() && section)
        section->FocusNext();
}

bool claPropertyField::Accepts(const QString& text) const
{
    // Text and number rows take any text; a colour row only a colour code.
    return !std::dynamic_pointer_cast<claPropertyEditColor>(TheProperty) || claPropertyEditColor::AcceptsCode(text);
}

void claPropertyField::Drop()
{
    mEditing = false;
    clearFocus();
    ShowInvalid(false);
    hide();
}

void claPropertyField::ShowInvalid(bool invalid)
{
    mInvalid = invalid;
    QPalette colours = palette();
    colours.setColor(QPalette::Base, invalid ? QColor(255, 210, 210) : QColor(Qt::white));
    setPalette(colours);
}

bool claPropertyField::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Shift-Tab moves forward too: only the key is looked at.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            CommitAndMoveOn();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Keyboard work goes on in the inspector's rows; a refused code keeps the field.
            if (TryCommit())
                Parent->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key == Qt::Key_Escape && mInvalid) {
            Drop();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void claPropertyField::focusOutEvent(QFocusEvent* event)
{
    Commit();
    QLineEdit::focusOutEvent(event);
}
