/*
 * Shows a stored date as an inspector row with a button picture beside it, and lets the EditDate
 * callback change it when the row is clicked.
 */
#include "items/text/claPropertyEditDate.h"

#include "inspector/InspectorDrawing.h"
#include "services/Pictures.h"

#include <QLocale>
#include <QPainter>

claPropertyEditDate::claPropertyEditDate(const DynPtr& dyn, const QString& caption, const QString& key,
                                         claProject* project)
    : claPropertyEdit(dyn, caption, project, QString())
    , TheDate(key)
{
}

// Converts to local time before taking the day, which can shift it: 23:30 UTC is already the next
// day two hours east.
QString claPropertyEditDate::DateText(const QDateTime& date)
{
    return QLocale().toString(date.toLocalTime().date(), QLocale::ShortFormat);
}

void claPropertyEditDate::Event_EditorUpdate(QPainter& g, int32_t left, int32_t top, int32_t width, int32_t)
{
    const QImage& picture = InspectorDrawing::PictureOf(picPropertyButtonDate());
    // The picture holds two states, one above the other: at a height of 32, an enabled row draws
    // from 16 down.
    const int32_t half = picture.height() / 2;
    // The upper half is the inactive state, the lower half the active one.
    g.drawImage(QPoint(left + 2, top + 2), picture, QRect(0, Enabled ? half : 0, picture.width(), half));
    g.setPen(InspectorDrawing::TextColor(Enabled));
    InspectorDrawing::SetTextSize(g, 10);
    InspectorDrawing::DrawFitted(g, DateText(Dyn->DateValue(TheDate)), left + picture.width() + 6, top + 15,
                                 width - picture.width() - 10);
}

// Returns true only if a new date was stored; without a callback the click does nothing.
bool claPropertyEditDate::Event_EditorAction(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    if (!EditDate)
        return false;
    // The dialog edits a copy: the stored date changes only on OK.
    QDateTime date = Dyn->DateValue(TheDate);
    if (!EditDate(date))
        return false;
    Dyn->SetValue(TheDate, date);
    return true;
}
