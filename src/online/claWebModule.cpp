#include "online/claWebModule.h"

#include "online/claWebViewUnavailable.h"

#include <QCoreApplication>
#include <QDir>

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
    return reinterpret_cast<claWebViewFactory>(mLibrary.resolve(kWebViewFactoryName));
}
