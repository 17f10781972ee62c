// A translation table ("strings.txt"). The program never writes one, so the target checks
// that any file loads without harm and that every key it defines can be looked up.
#include "FuzzSupport.h"

#include "services/Multilingual.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("strings.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(FuzzInput(data, size)) != static_cast<qint64>(size))
        std::abort();
    file.close();
    if (!Accepted([&] { Multilingual::LoadLanguageFile(path); }))
        return 0;
    const OneBasedList<QString>& keys = Multilingual::StringName();
    if (keys.Count() != Multilingual::StringValue().Count())
        std::abort();
    for (int i = 1; i <= keys.Count(); ++i)
        Multilingual::GetString(keys(i), QStringLiteral("1"), QStringLiteral("2"));
    return 0;
}
