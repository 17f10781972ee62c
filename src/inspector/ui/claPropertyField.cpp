#include "inspector/ui/claPropertyField.h"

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
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);
}

void claPropertyField::ShowFor(const PropertyElementPtr& row, const QRect& place, const QString& text)
{
    TheProperty = row;
    mSection = row->Parent.lock();
    setGeometry(place);
    setText(text);
    selectAll();
    mEditing = true;
    show();
    setFocus();
}

void claPropertyField::Commit()
{
    if (!mEditing)
        return;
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

void claPropertyField::CommitAndMoveOn()
{
    const SectionPtr section = mSection;
    Commit();
    if (section)
        section->FocusNext();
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
        if (key == Qt::Key_Return) {
            Commit();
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
