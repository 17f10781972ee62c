#include "app/CommandLine.h"
#include "app/InstanceHandOver.h"
#include "app/PavluneApplication.h"
#include "app/claApplication.h"
#include "online/winInternalError.h"
#include "platform/ProgramHeap.h"
#include "platform/ProgramSignals.h"

int main(int argc, char* argv[])
{
    ProgramHeap::Start();
    ProgramSignals::Start();
    // Read before the application object takes the toolkit's options out of the arguments.
    const QStringList files = CommandLine::Files(argc, argv);
    // A later start in the same session and display hands its files to the running program
    // and ends, before anything slow happens.
    InstanceHandOver instance;
    if (const std::optional<int> status = instance.HandOver(files))
        return *status;
    PavluneApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pavlune"));
    QApplication::setApplicationVersion(QStringLiteral(PAVLUNE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("pavlune"));
    PavluneApplication::SetErrorReporter(&winInternalError::ReportUnhandledException);

    claApplication shell;
    // Later starts find this program until it quits; what they hand over while the start-up
    // sequence asks the user waits for its end.
    instance.Serve(application);
    if (!shell.StartUp(files))
        return 0;
    const int result = application.exec();
    shell.Event_Close();
    return result;
}
