// The preferences file. A damaged file loads as the defaults, so nothing is refused here.
#include "FuzzSupport.h"

#include "services/claPreferences.h"

#include <QFile>
#include <QTemporaryDir>
#include <optional>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Loads the file and saves it over itself; answers what was saved. Every load counts one more
// program start, so a reload is given the count of the first load.
QByteArray Resaved(const QString& path, std::optional<int32_t>& starts)
{
    claPreferences preferences(path);
    preferences.SetShiftQuery([] { return false; });
    preferences.Load();
    if (!starts)
        starts = preferences.ApplicationStartCount;
    preferences.ApplicationStartCount = *starts;
    preferences.Save();
    return ReadAll(path);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("preferences"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(FuzzInput(data, size)) != static_cast<qint64>(size))
        std::abort();
    file.close();
    std::optional<int32_t> starts;
    const QByteArray saved = Resaved(path, starts);
    RequireSame(saved, Resaved(path, starts), "preferences file");
    return 0;
}
