/*
 * Sends the colour read from the typed code to the paired swatch.
 */
#include "parts/ui/claColorEditField.h"

#include "model/ColorLibrary.h"
#include "parts/ui/claColorField.h"

claColorEditField::claColorEditField(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &claColorEditField::Event_TextChange);
}

void claColorEditField::Event_TextChange()
{
    // False stops the swatch from writing its code back over the text being typed.
    if (Field)
        Field->SetColor(ColorLibrary::GetColorOfCode(text()), false);
    emit TextChange();
}
