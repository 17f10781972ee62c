#include "app/PavluneApplication.h"
#include "app/claApplication.h"
#include "online/winInternalError.h"
#include "platform/ProgramHeap.h"

int main(int argc, char* argv[])
{
    ProgramHeap::Start();
    // The help and survey viewers share the GL context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    PavluneApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pavlune"));
    QApplication::setApplicationVersion(QStringLiteral(PAVLUNE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("pavlune"));
    PavluneApplication::SetErrorReporter(&winInternalError::ReportUnhandledException);

    claApplication shell;
    QStringList files = QApplication::arguments();
    files.removeFirst();
    if (!shell.StartUp(files))
        return 0;
    const int result = application.exec();
    shell.Event_Close();
    return result;
}
