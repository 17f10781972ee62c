/*
 * Hands out HTML viewers made by a library that is resolved on demand, or a widget with an
 * explanation when that fails. NewView and ErrorString share the lookup in Factory, so whichever
 * is called first loads the library.
 */
#include "online/claWebModule.h"

#include "online/claWebViewUnavailable.h"
#include "services/Multilingual.h"

#include <QCoreApplication>
#include <QDir>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The engine ends the whole program when it starts under the root account with its sandbox on.
bool SandboxStopsTheEngine()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")
        && !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QStringLiteral("--no-sandbox"));
#else
    return false;
#endif
}

}

claWebModule::claWebModule(const QString& fileName)
    : mLibrary(fileName)
{
}

claWebModule& claWebModule::Program()
{
    static claWebModule module(
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../" PAVLUNE_WEB_MODULE)));
    return module;
}

claWebView* claWebModule::NewView(QWidget* parent)
{
    // Tested before Factory, so that the library is not even loaded where the engine would end the
    // program.
    if (SandboxStopsTheEngine())
        return new claWebViewUnavailable(Multilingual::GetString(QStringLiteral("WebViewerAsRoot")), parent);
    if (const claWebViewFactory factory = Factory())
        return factory(parent);
    return new claWebViewUnavailable(ErrorString(), parent);
}

QString claWebModule::ErrorString()
{
    return Factory() ? QString() : mLibrary.errorString();
}

claWebViewFactory claWebModule::Factory()
{
    // resolve gives null when the library or the symbol is missing, which both callers test for.
    return reinterpret_cast<claWebViewFactory>(mLibrary.resolve(kWebViewFactoryName));
}
