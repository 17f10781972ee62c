#include "app/PavluneApplication.h"

#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    PavluneApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pavlune"));
    QApplication::setApplicationVersion(QStringLiteral(PAVLUNE_VERSION));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Pavlune"));
    window.setCentralWidget(new QLabel(QStringLiteral("Pavlune"), &window));
    window.resize(800, 600);
    window.show();
    return application.exec();
}
