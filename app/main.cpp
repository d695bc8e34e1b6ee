#include "main_window.h"
#include "message_box_prompts.h"
#include "resources.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    fieldsmith::initResources();
    fieldsmith::MessageBoxPrompts messageBoxes;
    fieldsmith::setPrompts(&messageBoxes);

    MainWindow window;
    window.show();
    // The start dialog (Create) is shown here on top of the window once it exists; until
    // then the window starts with device type 0.
    const int result = app.exec();
    fieldsmith::setPrompts(nullptr);
    return result;
}
