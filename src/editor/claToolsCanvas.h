#pragma once

#include "pages/ToolsHost.h"
#include "pages/claTools.h"

#include <QWidget>

// The tool palette's canvas in the document window: it hands paint and mouse events to the
// palette and shows the palette's cursor. Tab reaches it: Left and Right light a tool, Return
// or Space asks for the lit tool's object on the editing canvas. The tooltip carrier is a plain widget over it that
// the palette moves over the pointed tool; the canvas shows the carrier's text while the
// pointer is inside the carrier.
class claToolsCanvas : public QWidget, public ToolsHost
{
    Q_OBJECT

public:
    explicit claToolsCanvas(QWidget* parent = nullptr);

    claTools Tools;
    QWidget* HelpTagCanvas = nullptr;

    // ToolsHost
    QSize CanvasSize() const override { return size(); }
    QPoint CanvasCorner() const override;
    QObject* Window() const override { return window(); }
    void Repaint() override { update(); }
    void SetMouseCursor(Qt::CursorShape shape) override { setCursor(shape); }
    QRect HelpTagPlace() const override;
    void SetHelpTagPlace(const QRect& place) override;
    QString HelpTag() const override;
    void SetHelpTag(const QString& text) override;

signals:
    // The keyboard chose the tool: its object goes where a drop in the canvas's middle puts it.
    void PlaceTool(const std::shared_ptr<claTool>& tool);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
