#pragma once

#include "inspector/InspectorHost.h"
#include "inspector/claProperties.h"
#include "inspector/claPropertiesKeyboard.h"

#include <QWidget>

class claPropertyField;

// The inspector: draws the sections of the shown object's inspector content, routes clicks
// to section headers and rows, and tells the document window when a value changed. Tab reaches
// it: the arrow keys walk its headers and rows, Return acts on one as a click in its value
// would, Space as a click on its checkbox (a header opens or closes either way).
class claPropertiesEdit : public QWidget, public InspectorHost
{
    Q_OBJECT

public:
    static constexpr QRgb BackgroundColor = 0xE8E8E8;

    explicit claPropertiesEdit(QWidget* parent = nullptr);

    // The document window's inline field; it wires itself here when made for this canvas.
    claPropertyField* Field = nullptr;
    std::shared_ptr<claProperties> Properties;
    // Vertical scroll offset in pixels, set by the document window from its scroll bar.
    int32_t ScrollY = 0;
    claPropertiesKeyboard Keyboard;

    // Draws the whole inspector and reports the scroll range.
    void Update(QPainter& g);
    void Refresh() override;
    // Redraws and reports a changed value to the document window.
    void ChangeValues();
    // Routes a click at x, y; called by the mouse handler, and by tests.
    void RouteClick(int32_t x, int32_t y);
    // Acts on the keyboard's place as a click would; see the class comment.
    void ActivateCurrent(bool onCheckbox);

    // What the rows ask of the canvas.
    int32_t CanvasWidth() const override;
    QString ChooseFile(const QStringList& nameFilters) override;
    QColor ChooseColor(const QColor& initial) override;
    int ChooseFromMenu(const QList<MenuEntry>& entries, const QPoint& corner) override;
    void ShowInlineEdit(const PropertyElementPtr& row, const QRect& place, const QString& text) override;
    void HideInlineEdit() override;
    void Beep() override;

signals:
    void PropertyChanged();
    void MouseDown();
    void SetScrollY(int32_t maximum);
    // Wheel turned over the canvas; deltaY in pixels, positive downwards.
    void MouseWheel(int32_t deltaY);
    // The keyboard moved to a row out of view: the scroll offset that shows it.
    void ScrollTo(int32_t scrollY);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Before a click or key acts: an open edit is stored and the sections reach this canvas.
    void ClaimRows();
    void Show(claProperties::ClickResult result);
    // Scrolls so that the keyboard's place is in view.
    void ShowCurrent();
};
