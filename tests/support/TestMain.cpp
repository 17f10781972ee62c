#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test program runs inside a QApplication (offscreen) so widgets can be made, in test
// mode and with a home folder of its own, so settings and user folders never touch the real
// ones nor those of another test program that CTest runs at the same time.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pavlune"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
