#include "app/PavluneApplication.h"
#include "app/claApplication.h"
#include "services/App.h"
#include "services/ui/winProtocol.h"

namespace {

// The internal-error path until the error report window takes over: the error's text, and the
// protocol window with what led up to it.
void ReportInternalError(const QString& explanation)
{
    App::AddToProtocol(explanation);
    winProtocol::Instance()->show();
    App::Error(explanation);
}

} // namespace

int main(int argc, char* argv[])
{
    PavluneApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pavlune"));
    QApplication::setApplicationVersion(QStringLiteral(PAVLUNE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("pavlune"));
    PavluneApplication::SetErrorReporter(&ReportInternalError);

    claApplication shell;
    QStringList files = QApplication::arguments();
    files.removeFirst();
    if (!shell.StartUp(files))
        return 0;
    const int result = application.exec();
    shell.Event_Close();
    return result;
}
