// The start and Ethernet dialogs inside the window: owned by it, searching where the window was
// told, following its language, and the signals whose receivers the window already has.
#include "create.h"
#include "device_type_setting.h"
#include "ethnert_setting.h"
#include "test_main.h"
#include "window_fixture.h"

#include "ui_create.h"
#include "ui_mainwindow.h"

#include <QNetworkDatagram>
#include <QPointer>
#include <QUdpSocket>

#include <memory>

using namespace fieldsmith;

// Exercises the window's two connection dialogs with their network search pointed at a UDP socket
// the test itself holds on loopback. A fresh window is built for each test with that socket's
// address and port, so a search the dialogs send lands in the socket's queue, where draining it
// adds to a running count. Expected counts are therefore totals since the test began. The socket
// has to be bound before the first window is built, because its port goes into the discovery
// settings.
class TestConnectionDialogs : public QObject {
    Q_OBJECT

    QUdpSocket capture;
    std::unique_ptr<WindowFixture> w;

    int requests = 0;

    // Set while requestsSeen() drains the socket, since the marker shares one queue with the
    // search requests.
    bool markerSeen = false;

    // Search requests that reached the capture socket so far.
    int requestsSeen()
    {
        while (capture.hasPendingDatagrams()) {
            const QByteArray data = capture.receiveDatagram().data();
            // Datagrams that are neither a search request nor the marker are dropped uncounted.
            if (data.startsWith("M-SEARCH * HTTP/1.1\r\n"))
                ++requests;
            else if (data == "marker")
                markerSeen = true;
        }
        return requests;
    }

    // Search requests sent until now: a marker sent now on loopback arrives after all of them.
    int requestsSentSoFar()
    {
        // Cleared first, so that a marker from an earlier call cannot end this wait early.
        markerSeen = false;
        QUdpSocket marker;
        marker.writeDatagram("marker", QHostAddress(QHostAddress::LocalHost), capture.localPort());
        const bool arrived = QTest::qWaitFor([this] {
            requestsSeen();
            return markerSeen;
        }, 5000);
        // -1 matches no expected count, so a marker that does not arrive within 5 s fails even a
        // comparison with 0.
        return arrived ? requests : -1;
    }

private slots:
    // Port 0 lets the system pick a free port; localPort() then gives the real one.
    void initTestCase() { QVERIFY(capture.bind(QHostAddress(QHostAddress::LocalHost), 0)); }
    void init()
    {
        requests = 0;
        DiscoverySettings discovery;
        discovery.target = QHostAddress(QHostAddress::LocalHost);
        discovery.port = capture.localPort();
        w = std::make_unique<WindowFixture>(discovery);
    }
    void cleanup()
    {
        // The window goes first, then the queue is drained, so requests already queued are not
        // counted in the next test.
        w.reset();
        requestsSeen();
    }

    void ownedAndSearchingAtTheGivenTarget()
    {
        // QPointer turns null when its object is deleted, which is how the end of this test sees
        // that the window took both dialogs with it.
        QPointer<Create> start = w->window->startDialog();
        QPointer<EthnertSetting> ethernet = w->window->ethernetSetting();
        QVERIFY(start && ethernet);
        QCOMPARE(start->parent(), w->window.get());
        QVERIFY(start->isWindow() && ethernet->isWindow());
        QVERIFY(!start->isVisible() && !ethernet->isVisible());
        // One request from each dialog as it is built.
        QTRY_COMPARE(requestsSeen(), 2);

        // A disabled QAction ignores trigger().
        w->form()->EthnernetSetting->setEnabled(true);
        w->form()->EthnernetSetting->trigger();
        QVERIFY(ethernet->isVisible());
        QTRY_COMPARE(requestsSeen(), 3);

        w->window.reset();
        QVERIFY(!start && !ethernet);
    }

    // The window paints first; the start dialog shows right after, and both dialogs search then.
    void builtAfterTheFirstPaint()
    {
        // Polling for 0 would pass at once, even with a request still on its way; the marker makes
        // the zero meaningful.
        QCOMPARE(requestsSentSoFar(), 0);
        QVERIFY(w->window->findChildren<Create *>().isEmpty());
        QVERIFY(w->window->findChildren<EthnertSetting *>().isEmpty());
        bool painted = false;
        bool dialogBeforePaint = false;
        struct PaintWatch : QObject {
            bool *painted;
            bool *dialogBeforePaint;
            MainWindow *window;
            bool eventFilter(QObject *, QEvent *event) override
            {
                // Only the first paint is judged, as the start dialog may rightly exist by a later
                // one.
                if (event->type() == QEvent::Paint && !*painted) {
                    *painted = true;
                    *dialogBeforePaint = !window->findChildren<Create *>().isEmpty();
                }
                return false;
            }
        } watch;
        watch.painted = &painted;
        watch.dialogBeforePaint = &dialogBeforePaint;
        watch.window = w->window.get();
        // Installed before show(), so the first paint cannot be missed.
        w->window->installEventFilter(&watch);
        w->window->showStartDialogAfterFirstPaint();
        w->window->show();
        QTRY_VERIFY(!w->window->findChildren<Create *>().isEmpty());
        QTRY_VERIFY(w->window->findChild<Create *>()->isVisible());
        QVERIFY(painted);
        QVERIFY(!dialogBeforePaint);
        QVERIFY(!w->window->findChildren<EthnertSetting *>().isEmpty());
        QTRY_COMPARE(requestsSeen(), 2);
        w->window->removeEventFilter(&watch);
        // Asked for again: the same dialogs, nothing searched anew.
        QCOMPARE(w->window->startDialog(), w->window->findChild<Create *>());
        QCOMPARE(w->window->ethernetSetting(), w->window->findChild<EthnertSetting *>());
        // Still the two requests from construction: fetching the dialogs again added none.
        QCOMPARE(requestsSentSoFar(), 2);
    }

    void followsTheWindowsLanguage()
    {
        w->window->applyTexts(Language::English);
        QCOMPARE(w->window->startDialog()->windowTitle(), QStringLiteral("Welcome to Fieldsmith"));
        QCOMPARE(w->window->ethernetSetting()->windowTitle(), QStringLiteral("Ethernet Setting"));
        // Both dialogs exist by now, so this checks that open texts are switched, while the
        // English pass set the language before they were built.
        w->window->applyTexts(Language::Chinese);
        QCOMPARE(w->window->startDialog()->windowTitle(), QString::fromUtf8("欢迎使用 Fieldsmith"));
        QCOMPARE(w->window->ethernetSetting()->windowTitle(), QString::fromUtf8("以太网设置"));
    }

    void createAppliesTheModel()
    {
        w->window->show();
        Create *start = w->window->startDialog();
        start->show();
        // The row index is the type number expected below: row 3 gives type 3.
        start->form()->LaserSensorType->setCurrentIndex(3);
        start->form()->Button_Create->click();
        QCOMPARE(w->window->deviceType().type(), 3);
        QVERIFY(!start->isVisible());
        QVERIFY(w->window->isVisible());
    }

    void quitClosesTheWindow()
    {
        // Shown first, otherwise the final visibility checks would hold without Quit doing
        // anything.
        w->window->show();
        Create *start = w->window->startDialog();
        start->show();
        start->form()->Button_Quit->click();
        QVERIFY(!w->window->isVisible());
        QVERIFY(!start->isVisible());
    }
};

FIELDSMITH_TEST_MAIN(TestConnectionDialogs)
#include "tst_connection_dialogs.moc"
