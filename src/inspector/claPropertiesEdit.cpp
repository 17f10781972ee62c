/*
 * Paints the inspector's sections and turns mouse input into actions on them. The layout and hit
 * test live in claProperties; this widget supplies width and scroll position, then redraws or
 * reports a change according to the click's result. Scrolling is requested through signals, not
 * applied here.
 */
#include "inspector/claPropertiesEdit.h"

#include "app/App.h"
#include "inspector/claPropertyField.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

claPropertiesEdit::claPropertiesEdit(QWidget* parent)
    : QWidget(parent)
    , Properties(std::make_shared<claProperties>())
{
    setFocusPolicy(Qt::NoFocus);
}

void claPropertiesEdit::Update(QPainter& g)
{
    g.fillRect(0, 0, width(), height(), QColor(BackgroundColor));
    int32_t top = -ScrollY;
    for (int i = 1; i <= Properties->Section.Count(); ++i) {
        const SectionPtr& section = Properties->Section(i);
        section->Parent = this;
        top += section->Update(g, top, width(), Properties->IsSectionOpen(i));
    }
    // top ends at the content height minus ScrollY, so adding ScrollY back gives the full height.
    // Content of 500 in a canvas of 300 allows scrolling by 200; shorter content gives 0.
    emit SetScrollY(std::max(top + ScrollY - height(), 0));
}

void claPropertiesEdit::Refresh()
{
    // Drawn at once: rows place the inline field where they were last drawn.
    repaint();
}

// Redraws before announcing the change, so listeners find the canvas up to date.
void claPropertiesEdit::ChangeValues()
{
    Refresh();
    emit PropertyChanged();
}

void claPropertiesEdit::RouteClick(int32_t x, int32_t y)
{
    // Store an open edit before the click is handled, whatever order focus events come in.
    if (Field)
        Field->Commit();
    emit MouseDown();
    // Set here as well as in Update, because a click may reach sections that have not been painted
    // yet.
    for (const SectionPtr& section : Properties->Section)
        section->Parent = this;
    const bool propertiesClose = App::Preferences().PropertiesClose;
    switch (Properties->Click(x, y, width(), ScrollY, propertiesClose)) {
    case claProperties::ClickResult::SectionToggled:
        Refresh();
        break;
    case claProperties::ClickResult::ValueChanged:
        ChangeValues();
        break;
    case claProperties::ClickResult::Nothing:
        break;
    }
}

void claPropertiesEdit::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    Update(g);
}

void claPropertiesEdit::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    RouteClick(at.x(), at.y());
}

void claPropertiesEdit::wheelEvent(QWheelEvent* event)
{
    // One wheel notch (120 units) scrolls 15 pixels.
    emit MouseWheel(-event->angleDelta().y() / 8);
    event->accept();
}
