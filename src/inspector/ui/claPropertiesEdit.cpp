#include "inspector/ui/claPropertiesEdit.h"

#include "services/App.h"
#include "services/ui/FileDialogs.h"
#include "inspector/ui/claPropertyField.h"

#include <QApplication>
#include <QColorDialog>
#include <QMenu>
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
    emit SetScrollY(std::max(top + ScrollY - height(), 0));
}

void claPropertiesEdit::Refresh()
{
    // Drawn at once: rows place the inline field where they were last drawn.
    repaint();
}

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

int32_t claPropertiesEdit::CanvasWidth() const
{
    return width();
}

QString claPropertiesEdit::ChooseFile(const QStringList& nameFilters)
{
    return FileDialogs::ChooseFile(this, nameFilters);
}

QColor claPropertiesEdit::ChooseColor(const QColor& initial)
{
    return QColorDialog::getColor(initial, this);
}

int claPropertiesEdit::ChooseFromMenu(const QList<MenuEntry>& entries, const QPoint& corner)
{
    QMenu menu;
    for (int i = 0; i < entries.size(); ++i) {
        const MenuEntry& entry = entries.at(i);
        if (entry.IsSeperator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(entry.Text);
        action->setCheckable(true);
        action->setChecked(entry.Checked);
        action->setData(i);
    }
    const QAction* chosen = menu.exec(mapToGlobal(corner));
    return chosen ? chosen->data().toInt() : -1;
}

void claPropertiesEdit::ShowInlineEdit(const PropertyElementPtr& row, const QRect& place, const QString& text)
{
    if (Field)
        Field->ShowFor(row, place, text);
}

void claPropertiesEdit::HideInlineEdit()
{
    if (Field)
        Field->hide();
}

void claPropertiesEdit::Beep()
{
    QApplication::beep();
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
