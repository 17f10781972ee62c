#include "publish/claPavluneInfoFileElement.h"

namespace {
const QString kDateForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

claPavluneInfoFileElement::claPavluneInfoFileElement(const QString& publishDate, bool folder, int32_t permissions)
    : Folder(folder)
    , PublishDate(DateOfText(publishDate))
    , Permissions(permissions)
{
}

QString claPavluneInfoFileElement::DateText(const QDateTime& date)
{
    return date.toLocalTime().toString(kDateForm);
}

QDateTime claPavluneInfoFileElement::DateOfText(const QString& text)
{
    return QDateTime::fromString(text.trimmed(), kDateForm);
}
