#include "FuzzSupport.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>

// Fonts, pictures and the program's settings need an application; it runs offscreen, in test
// mode, so no real setting or user folder is touched.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    static QGuiApplication application(*argc, *argv);
    QGuiApplication::setApplicationName(QStringLiteral("Pavlune"));
    return 0;
}

QByteArray FuzzInput(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

void RequireSame(const QByteArray& first, const QByteArray& again, const char* what)
{
    if (first == again)
        return;
    std::fprintf(stderr, "%s: saving the reloaded record gave other bytes\nfirst: %s\nagain: %s\n", what,
                 first.toHex().constData(), again.toHex().constData());
    std::abort();
}
