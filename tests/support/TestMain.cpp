#include "support/ThreadReport.h"

#include <gtest/gtest.h>

#ifdef PAVLUNE_TEST_WIDGETS
#include "app/AppHooks.h"
#include "services/MessageDialog.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
#include <QWindow>
using TestApplication = QGuiApplication;

namespace {
// The document core shows nothing: a test of it that leaves a window on screen fails.
class NoWindowShown : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo&) override
    {
        for (const QWindow* window : QGuiApplication::topLevelWindows())
            if (window->isVisible())
                ADD_FAILURE() << "a window was shown: " << window->title().toStdString();
    }
};
} // namespace
#endif
#include <QStandardPaths>
#include <QTemporaryDir>

// Every test program runs offscreen inside an application object: core tests in a
// QGuiApplication, so nothing in them can open a window, window tests in a QApplication. Each
// runs in test mode and with a home folder of its own, so settings and user folders never touch
// the real ones nor those of another test program that CTest runs at the same time.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    TestApplication application(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("Pavlune"));
#ifdef PAVLUNE_TEST_WIDGETS
    // The windows the core reaches through its hooks, as in the program; messages are answered
    // by each test that expects one, never by a real message box that would wait for a click.
    AppHooks::Install();
    MessageDialog::SetRunner({});
    testing::InitGoogleTest(&argc, argv);
#else
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new NoWindowShown);
#endif
    const int result = RUN_ALL_TESTS();
    // On a loaded machine a test program once outlived its passed tests until CTest's limit.
    ReportThreadsUnlessEndedWithin(std::chrono::seconds(60));
    return result;
}
