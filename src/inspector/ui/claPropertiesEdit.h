#pragma once

#include "inspector/InspectorHost.h"
#include "inspector/claProperties.h"

#include <QWidget>

class claPropertyField;

// The inspector: draws the sections of the shown object's inspector content, routes clicks
// to section headers and rows, and tells the document window when a value changed.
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

    // Draws the whole inspector and reports the scroll range.
    void Update(QPainter& g);
    void Refresh() override;
    // Redraws and reports a changed value to the document window.
    void ChangeValues();
    // Routes a click at x, y; called by the mouse handler, and by tests.
    void RouteClick(int32_t x, int32_t y);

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
