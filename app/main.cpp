#include "main_window.h"
#include "message_box_prompts.h"
#include "records.h"
#include "resources.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    fieldsmith::initResources();
    fieldsmith::MessageBoxPrompts messageBoxes;
    fieldsmith::setPrompts(&messageBoxes);

    // The records outlive the window that works on them.
    auto records = std::make_unique<fieldsmith::Records>();
    int result = 0;
    {
        MainWindow window(*records);
        window.show();
        // The start dialog (Create) is shown here on top of the window once it exists; until
        // then the window starts with device type 0.
        result = app.exec();
    }
    fieldsmith::setPrompts(nullptr);
    return result;
}
