#pragma once

#include "build/claWebsiteExport.h"

// Stands in for the build-error window while it lives: keeps the list of the last build that
// ended with errors, numbered one a line as the window shows them.
class BuildErrorRecorder
{
public:
    BuildErrorRecorder()
    {
        claWebsiteExport::SetErrorPresenter([this](const OneBasedList<QString>& errors) {
            Shown.clear();
            for (int i = 1; i <= errors.Count(); ++i)
                Shown += QString::number(i) + QStringLiteral(". ") + errors(i) + QLatin1Char('\n');
        });
    }
    ~BuildErrorRecorder() { claWebsiteExport::SetErrorPresenter({}); }

    // The numbered errors of the last list shown; empty when none was shown.
    QString Shown;
};
