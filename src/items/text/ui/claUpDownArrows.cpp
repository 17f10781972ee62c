/*
 * Stacks two tool buttons and turns their clicks into the Up and Down signals, leaving it to the
 * receiver what a step means.
 */
#include "items/text/ui/claUpDownArrows.h"

#include <QToolButton>

claUpDownArrows::claUpDownArrows(QWidget* parent)
    : QWidget(parent)
    , mUp(new QToolButton(this))
    , mDown(new QToolButton(this))
{
    setFocusPolicy(Qt::NoFocus);
    mUp->setArrowType(Qt::UpArrow);
    mDown->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {mUp, mDown}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
    }
    connect(mUp, &QToolButton::clicked, this, &claUpDownArrows::Up);
    connect(mDown, &QToolButton::clicked, this, &claUpDownArrows::Down);
}

void claUpDownArrows::resizeEvent(QResizeEvent*)
{
    // The lower button takes the odd pixel, so no gap stays: a height of 23 gives 11 above and 12
    // below.
    const int half = height() / 2;
    mUp->setGeometry(0, 0, width(), half);
    mDown->setGeometry(0, half, width(), height() - half);
}
