#include "main_window.h"
#include "resources.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    fieldsmith::initResources();
    MainWindow window;
    window.show();
    return app.exec();
}
