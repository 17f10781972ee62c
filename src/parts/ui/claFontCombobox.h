#pragma once

#include <QComboBox>

// An editable combo box offering the installed font families, in the platform's order. Each
// change of its text raises TextChanged, except a change made while a TextChanged handler runs,
// so a handler may set the box's text without being called again. Text that names no installed
// family is kept as it is.
class claFontCombobox : public QComboBox
{
    Q_OBJECT
public:
    explicit claFontCombobox(QWidget* parent = nullptr);

    bool Locked = false;

signals:
    void TextChanged();

protected:
    void Event_Open();
    void Event_TextChanged();
};
