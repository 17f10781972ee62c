#pragma once

#include "services/winBuildError.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

// Answers the build-error window while it is shown: keeps its list and closes it.
class BuildErrorCloser
{
public:
    BuildErrorCloser()
    {
        mTimer.setInterval(5);
        QObject::connect(&mTimer, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* window = qobject_cast<winBuildError*>(widget);
                if (window && window->isVisible()) {
                    Shown = window->txtError()->toPlainText();
                    window->close();
                }
            }
        });
        mTimer.start();
    }

    // The numbered errors of the last window shown, one a line; empty when none was shown.
    QString Shown;

private:
    QTimer mTimer;
};
