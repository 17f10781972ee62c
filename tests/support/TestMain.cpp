#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Every test program runs inside a QApplication (offscreen) so widgets can be made,
// and in test mode so settings and user folders never touch the real ones.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pavlune"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
