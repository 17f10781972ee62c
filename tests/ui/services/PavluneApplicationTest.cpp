/*
 * Tests how the application treats stray exceptions and protocol lines. An exception thrown by an
 * event receiver has to end in the error reporter, and App::ExceptionText has to find words for
 * any thrown value. Reporter, texts, debug flag and protocol listener are shared by the whole
 * process, so each test puts back what it changed.
 */
#include "services/App.h"
#include "app/AppHooks.h"
#include "app/PavluneApplication.h"
#include "services/Multilingual.h"
#include "services/TestTranslations.h"
#include "services/ui/winProtocol.h"
#include "support/Languages.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>

#include <stdexcept>

namespace {

class Throwing : public QObject
{
protected:
    bool event(QEvent*) override { throw std::runtime_error("The picture 7 is damaged."); }
};

} // namespace

TEST(PavluneApplication, AnExceptionReachingTheEventLoopIsShownAndTheProgramGoesOn)
{
    QStringList shown;
    PavluneApplication::SetErrorReporter([&](const QString& explanation) { shown << explanation; });
    Throwing receiver;
    QEvent event(QEvent::User);
    bool handled = true;
    // handled starts as true, so the false below can only come from GuardedNotify returning
    // normally.
    EXPECT_NO_THROW(handled = PavluneApplication::GuardedNotify(qApp, &receiver, &event));
    EXPECT_FALSE(handled);
    EXPECT_EQ(shown, QStringList({"The picture 7 is damaged."}));
    // The reporter above refers to the local list shown, so it must be replaced before that list
    // goes out of scope.
    PavluneApplication::SetErrorReporter([](const QString& explanation) { App::Error(explanation); });
}

TEST(PavluneApplication, ExceptionsWithoutMessageGetTheGeneralText)
{
    LoadLanguage();
    const QString general = Multilingual::GetString("AppErrorUnknownException");
    EXPECT_FALSE(general.isEmpty());
    // An int carries no message at all and the next case an empty one; both fall back to the
    // general text.
    EXPECT_EQ(App::ExceptionText(std::make_exception_ptr(42)), general);
    EXPECT_EQ(App::ExceptionText(std::make_exception_ptr(std::runtime_error(""))), general);
    EXPECT_EQ(App::ExceptionText(std::make_exception_ptr(std::logic_error("missing object"))),
              "missing object");
    LoadTranslations({});
}

TEST(PavluneApplication, ProtocolLinesGoToTheProtocolWindowOnlyInDebugMode)
{
    AppHooks::Install();
    // Another test may have left the window open with its own lines.
    winProtocol::Instance()->FileClose_Action();
    // No event loop runs here, so deletions left pending are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    App::Preferences().DebugMode = false;
    App::AddToProtocol("dropped");
    App::Preferences().DebugMode = true;
    App::AddToProtocol("GET http://update.example/?v=1");
    QPointer<winProtocol> window = winProtocol::Instance();
    EXPECT_EQ(window->txtProtocol()->toPlainText(), "GET http://update.example/?v=1\n");
    window->close();
    App::Preferences().DebugMode = false;
    App::SetProtocolListener({});
}
