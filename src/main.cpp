#include "app/application.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Mireka"));
    app.setQuitOnLastWindowClosed(false);
    mireka::Application mireka;
    mireka.start();
    return app.exec();
}
