/*
 * Shows the preview picture of a design to be exported and lets the user replace or remove it
 * through the clipboard. Shortcuts and context menu share four actions, whose commands change
 * Icon. A null Icon means that none is chosen, and the default picture is painted in its place.
 * EnableMenuItems has to follow each change of Icon, and it also runs when the clipboard changes,
 * so that the actions match both.
 */
#include "files/ui/claExportPreview.h"

#include "files/claDesignExport.h"
#include "media/claGraphicsLibrary.h"
#include "services/App.h"
#include "services/Multilingual.h"
#include "services/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

namespace {

QImage Masked(const ResourceFile::Picture& picture)
{
    return picture ? App::GraphicsLibrary().GetPictureWidthMask(*picture) : QImage();
}

QImage ClipboardPicture()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Gives a null image when the clipboard holds no picture; callers test for that.
    return data && data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
}

} // namespace

claExportPreview::claExportPreview(QWidget* parent)
    : QWidget(parent)
    , mBackground(Masked(picDesignExportPreviewBack()))
    , mDefaultIcon(Masked(picDefaultDesign()))
{
    setFocusPolicy(Qt::StrongFocus);
    // The four actions must exist before EnableMenuItems first runs, since it uses their pointers
    // unchecked.
    mCopy = AddEditAction("MenuEditCopy", QKeySequence::Copy, &claExportPreview::Copy);
    mCut = AddEditAction("MenuEditCut", QKeySequence::Cut, &claExportPreview::Cut);
    mPaste = AddEditAction("MenuEditPaste", QKeySequence::Paste, &claExportPreview::Paste);
    mClear = AddEditAction("MenuEditDelete", QKeySequence::Delete, &claExportPreview::ClearAndRedraw);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &claExportPreview::EnableMenuItems);
    EnableMenuItems();
}

QAction* claExportPreview::AddEditAction(const char* captionKey, const QKeySequence& keys,
                                         void (claExportPreview::*command)())
{
    auto* action = new QAction(Multilingual::GetString(QLatin1String(captionKey)), this);
    action->setShortcut(keys);
    // The keys act only while this widget has the focus, so Copy or Delete in a text field beside
    // it stays with that field.
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, command);
    // A shortcut works only once its action belongs to a widget.
    addAction(action);
    return action;
}

void claExportPreview::SetIcon(const QImage& icon)
{
    Icon = icon;
    EnableMenuItems();
    update();
}

// Does not ask for a repaint; ClearAndRedraw adds that.
void claExportPreview::Clear()
{
    Icon = QImage();
    EnableMenuItems();
}

void claExportPreview::ClearAndRedraw()
{
    Clear();
    update();
}

void claExportPreview::Copy()
{
    // Without a picture the clipboard keeps what it holds.
    if (!Icon.isNull())
        QApplication::clipboard()->setImage(Icon);
    EnableMenuItems();
}

void claExportPreview::Cut()
{
    // The copy comes first, because clearing drops the picture.
    Copy();
    ClearAndRedraw();
}

void claExportPreview::Paste()
{
    const QImage picture = ClipboardPicture();
    if (picture.isNull())
        return;
    // The picture is fitted before it is stored, so Icon holds the fitted one, and a later Copy
    // hands that out.
    SetIcon(claDesignExport::FitPreview(picture));
}

void claExportPreview::EnableMenuItems()
{
    const bool hasIcon = !Icon.isNull();
    mCopy->setEnabled(hasIcon);
    mCut->setEnabled(hasIcon);
    mClear->setEnabled(hasIcon);
    mPaste->setEnabled(!ClipboardPicture().isNull());
}

void claExportPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, mBackground);
    const QImage& shown = Icon.isNull() ? mDefaultIcon : Icon;
    // Centred: a picture 120 wide in a widget of 200 starts at 40. A larger one starts at a
    // negative offset and is cut on both sides.
    painter.drawImage((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown);
    if (hasFocus()) {
        QPen ring(palette().color(QPalette::Highlight), 2);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on the outline, so moving the rectangle in by 1 keeps the
        // whole ring inside the widget.
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void claExportPreview::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    // Ignored, so that the press also reaches the parent widget.
    event->ignore();
}

void claExportPreview::keyPressEvent(QKeyEvent* event)
{
    // Return and Escape still reach the dialog's buttons.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->ignore();
        return;
    case Qt::Key_Backspace:
        ClearAndRedraw();
        break;
    default:
        break;
    }
    // Other keys that arrive here stop here. Tab still moves the focus, as Qt handles it before
    // this method.
    event->accept();
}

void claExportPreview::contextMenuEvent(QContextMenuEvent* event)
{
    EnableMenuItems();
    QMenu menu(this);
    // The menu only borrows the actions; they belong to this widget and outlive it.
    menu.addActions({mCut, mCopy, mPaste, mClear});
    menu.exec(event->globalPos());
}

void claExportPreview::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    EnableMenuItems();
    update();
}

void claExportPreview::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Takes the focus ring away.
    update();
}
