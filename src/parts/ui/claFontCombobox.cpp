/*
 * Fills an editable box with the installed font families and reports changes of its text.
 */
#include "parts/ui/claFontCombobox.h"

#include <QFontDatabase>

claFontCombobox::claFontCombobox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    Event_Open();
    setCurrentIndex(-1);
    // Connected last, so filling the list and clearing the selection raise no TextChanged.
    connect(this, &QComboBox::editTextChanged, this, &claFontCombobox::Event_TextChanged);
}

void claFontCombobox::Event_Open()
{
    addItems(QFontDatabase::families());
}

void claFontCombobox::Event_TextChanged()
{
    if (!Locked) {
        Locked = true;
        emit TextChanged();
    }
    Locked = false;
}
