/*
 * Paints the current factor and runs a menu of fixed factors on a mouse press. The press turns the
 * values into row texts, RunMenu gives back a row index, and ChooseRow looks it up in the same
 * list, so rows and values must keep the same order.
 */
#include "services/ui/claPercentPopup.h"

#include "services/Pictures.h"

#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

claPercentPopup::claPercentPopup(QWidget* parent)
    : QWidget(parent)
{
}

const QList<double>& claPercentPopup::Values()
{
    static const QList<double> values{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 3.0, 4.0, 5.0};
    return values;
}

QString claPercentPopup::RowText(double value)
{
    // Rounds to whole percent for display only: 0.333 shows as 33 % while the stored factor stays
    // 0.333.
    return QStringLiteral("%1 %").arg(std::lround(value * 100));
}

void claPercentPopup::SetValue(double value)
{
    mValue = value;
    update();
}

void claPercentPopup::ChooseRow(int row)
{
    // A dismissed menu arrives here as -1 and raises no Action.
    if (row < 0 || row >= Values().size())
        return;
    SetValue(Values().at(row));
    emit Action();
}

void claPercentPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (const ResourceFile::Picture face = picPercentPopupDisabled())
        painter.drawImage(0, 0, *face);
    painter.drawText(rect().adjusted(4, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft, RowText(mValue));
}

void claPercentPopup::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    QStringList rows;
    for (double value : Values())
        rows << RowText(value);
    ChooseRow(RunMenu(rows));
}

int claPercentPopup::RunMenu(const QStringList& rows)
{
    QMenu menu(this);
    for (const QString& row : rows)
        menu.addAction(row);
    const QAction* chosen = menu.exec(mapToGlobal(rect().bottomLeft()));
    return chosen ? static_cast<int>(menu.actions().indexOf(const_cast<QAction*>(chosen))) : -1;
}
