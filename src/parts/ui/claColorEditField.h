#pragma once

#include <QLineEdit>
#include <QPointer>

class claColorField;

// The code field of a colour pair: every change of its text, typed or set, recolours the
// partner swatch (Field) with the colour the text reads as, without touching the text, and
// then raises TextChange. Any text is accepted.
class claColorEditField : public QLineEdit
{
    Q_OBJECT
public:
    explicit claColorEditField(QWidget* parent = nullptr);

    QPointer<claColorField> Field;

signals:
    void TextChange();

protected:
    void Event_TextChange();
};
