// The start and Ethernet dialogs inside the window: owned by it, searching where the window was
// told, following its language, and the signals whose receivers the window already has.
#include "create.h"
#include "device_type_setting.h"
#include "ethnert_setting.h"
#include "main_window.h"
#include "records.h"
#include "test_main.h"

#include "ui_create.h"
#include "ui_mainwindow.h"

#include <QNetworkDatagram>
#include <QPointer>
#include <QUdpSocket>

#include <memory>

using namespace fieldsmith;

class TestConnectionDialogs : public QObject {
    Q_OBJECT

    QUdpSocket capture;
    std::unique_ptr<Records> records;
    std::unique_ptr<MainWindow> window;

    int requests = 0;

    // Search requests that reached the capture socket so far.
    int requestsSeen()
    {
        while (capture.hasPendingDatagrams()) {
            if (capture.receiveDatagram().data().startsWith("M-SEARCH * HTTP/1.1\r\n"))
                ++requests;
        }
        return requests;
    }

private slots:
    void initTestCase() { QVERIFY(capture.bind(QHostAddress(QHostAddress::LocalHost), 0)); }
    void init()
    {
        requests = 0;
        records = std::make_unique<Records>();
        DiscoverySettings discovery;
        discovery.target = QHostAddress(QHostAddress::LocalHost);
        discovery.port = capture.localPort();
        window = std::make_unique<MainWindow>(*records, discovery);
    }
    void cleanup()
    {
        window.reset();
        records.reset();
        requestsSeen();
    }

    void ownedAndSearchingAtTheGivenTarget()
    {
        QPointer<Create> start = window->startDialog();
        QPointer<EthnertSetting> ethernet = window->ethernetSetting();
        QVERIFY(start && ethernet);
        QCOMPARE(start->parent(), window.get());
        QVERIFY(start->isWindow() && ethernet->isWindow());
        QVERIFY(!start->isVisible() && !ethernet->isVisible());
        // One request from each dialog while the window is built.
        QTRY_COMPARE(requestsSeen(), 2);

        window->form()->EthnernetSetting->setEnabled(true);
        window->form()->EthnernetSetting->trigger();
        QVERIFY(ethernet->isVisible());
        QTRY_COMPARE(requestsSeen(), 3);

        window.reset();
        QVERIFY(!start && !ethernet);
    }

    void followsTheWindowsLanguage()
    {
        window->applyTexts(Language::English);
        QCOMPARE(window->startDialog()->windowTitle(), QStringLiteral("Welcome to Fieldsmith"));
        QCOMPARE(window->ethernetSetting()->windowTitle(), QStringLiteral("Ethnert Setting"));
        window->applyTexts(Language::Chinese);
        QCOMPARE(window->startDialog()->windowTitle(), QString::fromUtf8("欢迎使用 Fieldsmith"));
        QCOMPARE(window->ethernetSetting()->windowTitle(), QString::fromUtf8("以太网设置"));
    }

    void createAppliesTheModel()
    {
        window->show();
        Create *start = window->startDialog();
        start->show();
        start->form()->LaserSensorType->setCurrentIndex(3);
        start->form()->Button_Create->click();
        QCOMPARE(window->deviceType().type(), 3);
        QVERIFY(!start->isVisible());
        QVERIFY(window->isVisible());
    }

    void quitClosesTheWindow()
    {
        window->show();
        Create *start = window->startDialog();
        start->show();
        start->form()->Button_Quit->click();
        QVERIFY(!window->isVisible());
        QVERIFY(!start->isVisible());
    }
};

FIELDSMITH_TEST_MAIN(TestConnectionDialogs)
#include "tst_connection_dialogs.moc"
