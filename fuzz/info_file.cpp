// The publish info file read from a server. A damaged header reads as empty values, so
// nothing is refused; a file without its own entry is only read, never written back.
#include "FuzzSupport.h"

#include "publish/claPavluneInfoFile.h"

#include <QDateTime>
#include <QTimeZone>
#include <cstdlib>

namespace {

// The text written back, dated at a fixed moment; empty when the file has no entry of its own.
QString Rewritten(const QString& text)
{
    claPavluneInfoFile info;
    info.SetData(text);
    if (!info.HasKey(claPavluneInfoFile::FileName))
        return {};
    return info.GetData(QDateTime(QDate(2026, 12, 14), QTime(1, 2, 3)));
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = Rewritten(QString::fromUtf8(FuzzInput(data, size)));
    if (!text.isEmpty())
        RequireSame(text.toUtf8(), Rewritten(text).toUtf8(), "publish info file");
    return 0;
}
