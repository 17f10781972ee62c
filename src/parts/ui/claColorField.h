#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class claColorEditField;

// A colour swatch paired with a code field (Field). A click on the enabled swatch opens the
// colour picker at ColorValue; a confirmed pick writes "#" and the code into Field, takes the
// colour and raises Action. The holder pairs both controls before the user works with them.
class claColorField : public QWidget
{
    Q_OBJECT
public:
    // Asks the user for a colour, starting at the given one; nothing when the user cancels.
    using ColorPicker = std::function<std::optional<QColor>(const QColor& start)>;

    explicit claColorField(QWidget* parent = nullptr);

    QPointer<claColorEditField> Field;
    QColor ColorValue = QColor(0, 0, 0);

    // Shows the colour; with updateField also writes "#" and its code into Field.
    void SetColor(const QColor& color, bool updateField);
    // Draws the swatch: the colour inside a one-pixel frame, dark grey on top, light grey around.
    void Update(QPainter& g) const;

    // The picker every swatch opens; the system colour dialog unless replaced.
    static void SetColorPicker(ColorPicker picker);

signals:
    void Open();
    void Action();

protected:
    bool Event_MouseDown();
    void Event_MouseUp();

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void WriteCodeIntoField(const QColor& color);

    bool mOpened = false;
    bool mTracking = false;
};
