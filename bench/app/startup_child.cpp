// One start of a program, as the start-up benchmark runs it: builds the application and a
// main window, shows it, and prints "shown" once the window has painted for the first time.
// Built three times from this file: with FIELDSMITH_FULL_WINDOW it starts the program's MainWindow
// (as main() does); with FIELDSMITH_VISIBLE_FORM a QMainWindow with the part of the window's form
// that the first paint shows, in the language the program starts in; without either a bare
// QMainWindow, the floor.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QStandardPaths>

#include <cstdio>
#include <memory>
#include <unistd.h>

#ifdef FIELDSMITH_FULL_WINDOW
#include "main_window.h"
#include "records.h"
#include "message_box_prompts.h"
#include "resources.h"

#include <QUdpSocket>
#elif defined(FIELDSMITH_VISIBLE_FORM)
#include "language.h"
#include "lazy_icon.h"
#include "resources.h"
#include "ui_visible_form.h"
#include "ui_visible_output_page.h"
#endif

namespace {
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            // The time to tear down is not part of a start.
            _exit(0);
        }
        return false;
    }
};
} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    FirstPaint firstPaint;
#ifdef FIELDSMITH_FULL_WINDOW
    fieldsmith::initResources();
    fieldsmith::MessageBoxPrompts messageBoxes;
    fieldsmith::setPrompts(&messageBoxes);
    auto records = std::make_unique<fieldsmith::Records>();
    // The start and Ethernet dialogs search for sensors on loopback, at a port of our own that
    // ignores the request.
    QUdpSocket discoverySink;
    discoverySink.bind(QHostAddress(QHostAddress::LocalHost), 0);
    fieldsmith::DiscoverySettings discovery;
    discovery.target = QHostAddress(QHostAddress::LocalHost);
    discovery.port = discoverySink.localPort();
    MainWindow window(*records, discovery);
#elif defined(FIELDSMITH_VISIBLE_FORM)
    fieldsmith::initResources();
    fieldsmith::LanguageSwitch language;
    language.apply(fieldsmith::Language::Chinese);
    QMainWindow window;
    Ui::MainWindow form;
    form.setupUi(&window);
    Ui::OutputPage page;
    page.setupUi(form.PageOut1);
    fieldsmith::applyDeclaredIcons(&window);
#else
    QMainWindow window;
    window.resize(1203, 752);
#endif
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
