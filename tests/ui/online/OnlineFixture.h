#pragma once

#include "LocalHttpServer.h"
#include "support/CaseNames.h"
#include "support/Languages.h"
#include "services/App.h"
#include "services/MessageDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

// Lets the event loop run until done answers true, at most limit milliseconds; the answer of done.
inline bool WaitUntil(const std::function<bool()>& done, int limit = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limit)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Runs job on the first modal window of type T as soon as it shows.
template <typename T>
void WhenModal(std::function<void(T*)> job)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, job] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget()); window && window->isVisible()) {
            timer->stop();
            timer->deleteLater();
            job(window);
        }
    });
    timer->start();
}

// A local service, English texts, and every message the program shows recorded (the message
// line and the explanation, joined by " | ").
class OnlineFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadLanguage();
        // These cases are about the services, not the sound a new version plays; the sound's
        // loader thread once held a test program's exit for minutes on a loaded machine.
        mSoundsBefore = App::Preferences().SoundEffects;
        App::Preferences().SoundEffects = false;
        mServiceBefore = qgetenv("PAVLUNE_SERVICE_URL");
        qputenv("PAVLUNE_SERVICE_URL", Server.Address().toUtf8());
        MessageDialog::SetRunner([this](const MessageDialog& dialog) {
            Messages.append(dialog.Explanation.isEmpty() ? dialog.Message : dialog.Message + " | " + dialog.Explanation);
            return MessageDialog::Button::Action;
        });
        WatchModalWindows();
    }
    void TearDown() override
    {
        MessageDialog::SetRunner({});
        qputenv("PAVLUNE_SERVICE_URL", mServiceBefore);
        App::Preferences().SoundEffects = mSoundsBefore;
        QApplication::processEvents();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                ADD_FAILURE() << "a window was left open: " << window->windowTitle().toStdString();
    }

    static QString Text(const char* key, const QString& placeholder = {})
    {
        return Multilingual::GetString(QString::fromLatin1(key), placeholder);
    }
    static QString ErrorMessage(const QString& explanation) { return Text("AppErrorMessage") + " | " + explanation; }

    LocalHttpServer Server;
    QStringList Messages;

private:
    // A window that a case leaves waiting for an answer fails the case and is hidden, which
    // ends its modal loop, so a failing case cannot hold up the whole program.
    void WatchModalWindows()
    {
        mModalWatch.setInterval(100);
        QObject::connect(&mModalWatch, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != mWaiting) {
                mWaiting = modal;
                mWaitingSince.start();
            } else if (modal && mWaitingSince.elapsed() > kModalLimit) {
                ADD_FAILURE() << "a window was left waiting for an answer: " << modal->windowTitle().toStdString();
                modal->hide();
            }
        });
        mModalWatch.start();
    }

    static constexpr int kModalLimit = 5000;
    QByteArray mServiceBefore;
    bool mSoundsBefore = true;
    QTimer mModalWatch;
    QPointer<QWidget> mWaiting;
    QElapsedTimer mWaitingSince;
};
