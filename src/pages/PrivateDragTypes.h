#pragma once

#include <QMimeData>
#include <QSize>
#include <QStringList>

// The private drag types of the editor. The canvas accepts them only from a drag started in
// this process; the part under the pointer decides what a drop of each does.
namespace PrivateDragTypes {

inline const QString PageArea = QStringLiteral("application/x-pavlune-PVPA");
inline const QString PageItem = QStringLiteral("application/x-pavlune-PVPI");
inline const QString FormElement = QStringLiteral("application/x-pavlune-PVFI");
inline const QString GalleryThumbnail = QStringLiteral("application/x-pavlune-PVGA");
inline const QString FormElementMove = QStringLiteral("application/x-pavlune-PVFO");
// The size of the dragged rectangle ("width height" in page pixels), sent along with the data.
inline const QString DropSize = QStringLiteral("application/x-pavlune-dropsize");

inline QStringList All()
{
    return {PageArea, PageItem, FormElement, GalleryThumbnail, FormElementMove};
}

inline bool HasAny(const QMimeData* data)
{
    if (!data)
        return false;
    for (const QString& type : All())
        if (data->hasFormat(type))
            return true;
    return false;
}

inline void SetDropSize(QMimeData& data, const QSize& size)
{
    data.setData(DropSize, QStringLiteral("%1 %2").arg(size.width()).arg(size.height()).toLatin1());
}

// The dragged rectangle's size; empty when the drag carries none or a damaged one.
inline QSize GetDropSize(const QMimeData* data)
{
    if (!data)
        return {};
    const QList<QByteArray> parts = data->data(DropSize).split(' ');
    if (parts.size() != 2)
        return {};
    bool okWidth = false;
    bool okHeight = false;
    const int width = parts[0].toInt(&okWidth);
    const int height = parts[1].toInt(&okHeight);
    return okWidth && okHeight ? QSize(width, height) : QSize();
}

}
