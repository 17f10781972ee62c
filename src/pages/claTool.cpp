/*
 * Turns a press on a tool into a drag. Constructor prepares the tool once; each press then runs
 * callAction, which lets MakeDragData settle the size and fill the data before the outline is
 * drawn. The dragged object waits in the one slot that DragItem shares between all tools.
 */
#include "pages/claTool.h"

#include "media/claGraphicsLibrary.h"
#include "pages/PrivateDragTypes.h"
#include "services/App.h"

#include <QCursor>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

std::any& claTool::DragItem()
{
    static std::any item;
    return item;
}

void claTool::Constructor()
{
    // The defaults come first so that Event_Open can replace them; masking comes last because it
    // works on the icon set there.
    mWidth = 100;
    mHeight = 100;
    Event_Open();
    Icon = App::GraphicsLibrary().GetPictureWidthMask(Icon);
}

std::unique_ptr<QMimeData> claTool::MakeDragData()
{
    // Emptied before Event_Action, so a tool that carries no object does not leave the one of an
    // earlier drag.
    DragItem().reset();
    Event_SetSize();
    auto data = std::make_unique<QMimeData>();
    PrivateDragTypes::SetDropSize(*data, QSize(mWidth, mHeight));
    Event_Action(*data);
    return data;
}

void claTool::callAction(QObject* window, int32_t, int32_t)
{
    auto* drag = new QDrag(window);
    // The drag takes ownership of the data, hence the release.
    drag->setMimeData(MakeDragData().release());
    // The dragged rectangle has the new object's size and moves centred on the pointer.
    QPixmap outline(std::max(mWidth, 1), std::max(mHeight, 1));
    outline.fill(QColor(128, 128, 128, 60));
    QPainter(&outline).drawRect(0, 0, outline.width() - 1, outline.height() - 1);
    drag->setPixmap(outline);
    drag->setHotSpot(QPoint(mWidth / 2, mHeight / 2));
    QGuiApplication::setOverrideCursor(Qt::ClosedHandCursor);
    drag->exec(Qt::CopyAction);
    QGuiApplication::restoreOverrideCursor();
}
