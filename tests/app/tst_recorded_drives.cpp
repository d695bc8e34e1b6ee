// Recording the live scan in the window and playing it back without a sensor.
#include "connection_controller.h"
#include "create.h"
#include "link_config.h"
#include "loopback_emulator.h"
#include "record_controller.h"
#include "recording_file.h"
#include "replay_bar.h"
#include "replay_controller.h"
#include "scan_recorder.h"
#include "serial_comm.h"
#include "teach_controller.h"
#include "test_main.h"
#include "trip_strip.h"
#include "window_fixture.h"

#include "ui_mainwindow.h"
#include "ui_output_page.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace fieldsmith;
using namespace fieldsmith::sim;

namespace {
constexpr int kWait = 10000;

// The scene as the view shows it, around the sensor.
QImage picture(QGraphicsScene *scene)
{
    QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    scene->render(&p, QRectF(image.rect()), QRectF(-6500, -6500, 13000, 13000));
    return image;
}

// One packet per revolution (A 45, B 315, two steps: model angles -45 and 90 degrees) at 0, 1000
// and 2000 ms: something at 1000 mm straight ahead only in the second. The sensor reported Out 1
// from 1100 ms on, with inputs 0.
QString writeDrive(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("drive.fsrec"));
    RecordingWriter writer;
    QString error;
    if (!writer.open(path, RecordingHeader(), &error))
        return QString();
    MeasuredRevolution r;
    ScanSegment s;
    s.startAngle = 45;
    s.endAngle = 315;
    s.distance = {4000, 5000};
    s.intensity = {300, 300};
    r.segments << s;
    writer.addRevolution(0, r);
    writer.addIo(50, 0, 0);
    r.segments[0].distance[1] = 1000;
    writer.addRevolution(1000, r);
    writer.addIo(1100, 0, 1);
    r.segments[0].distance[1] = 5000;
    writer.addRevolution(2000, r);
    return path;
}

// Group 0, Out 1: a box ahead from 500 to 1500 mm (with the fan from the sensor to it, as a
// Polygon is drawn).
void boxInGroup0(AreaModel &model)
{
    model.groups[0].out1Shape = Polygon;
    model.groups[0].out1Points = {{-300, 500}, {300, 500}, {300, 1500}, {-300, 1500}};
}

QString lampOf(QLabel *label)
{
    const QImage shown = label->pixmap(Qt::ReturnByValue).toImage();
    if (shown == QPixmap(QStringLiteral(":/images/Yellow1.png")).toImage())
        return QStringLiteral("on");
    if (shown == QPixmap(QStringLiteral(":/images/Gray1.png")).toImage())
        return QStringLiteral("off");
    return QStringLiteral("?");
}
} // namespace

class TestRecordedDrives : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> w;
    std::unique_ptr<SensorEmulator> emulator;
    QElapsedTimer clock;

    Ui::MainWindow *ui() const { return w->form(); }
    ConnectionController *connection() const { return w->window->connection(); }
    ReplayController *replay() const { return w->window->replay(); }
    QGraphicsScene *scene() const { return ui()->graphicsView->scene(); }

    void connectEmulator()
    {
        EmulatorOptions options;
        options.streamHz = 30;
        emulator = startEmulator(options);
        QVERIFY(emulator);
        // The scene moves, so every revolution is a picture of its own.
        clock.start();
        emulator->setClock([this] { return 2.0 + clock.elapsed() / 1000.0; });
        QVERIFY(w->connectEthernet(emulator->tcpPort()));
        QTRY_VERIFY_WITH_TIMEOUT(!connection()->busy(), kWait);
    }

private slots:
    void init()
    {
        w = std::make_unique<WindowFixture>();
        w->window->applyTexts(Language::English);
    }
    void cleanup()
    {
        w.reset();
        emulator.reset();
    }

    // Recorded live and replayed, a revolution paints the same picture; another one does not.
    void aReplayedRevolutionPaintsWhatTheLiveOneDid()
    {
        QTemporaryDir dir;
        connectEmulator();
        RecordController *record = w->window->recorder();
        QVERIFY(record->recordAction()->isEnabled());
        const QString path = dir.filePath(QStringLiteral("live.fsrec"));
        w->prompts.fileNames.enqueue(path);
        QCOMPARE(record->recordAction()->text(), QStringLiteral("Record"));
        record->recordAction()->trigger();
        QVERIFY(record->recorder()->isRecording());
        // The entry says what choosing it now does.
        QCOMPARE(record->recordAction()->text(), QStringLiteral("Stop Recording"));
        QVERIFY(w->prompts.filters.last().startsWith(QStringLiteral("Recordings (*.fsrec)")));
        QVERIFY(record->statusLabel()->isVisibleTo(w->window.get()));
        QVERIFY(record->statusLabel()->text().startsWith(QStringLiteral("Recording 0:00:0")));

        // The picture right after revolution 4 of the recording arrived.
        QImage live;
        QObject::connect(connection()->link(), &SERIAL_COMM::ReceiveScanfData, this, [&] {
            if (live.isNull() && record->recorder()->revolutions() == 5)
                live = picture(scene());
        });
        QTRY_VERIFY_WITH_TIMEOUT(record->recorder()->revolutions() >= 8, kWait);
        QVERIFY(!live.isNull());
        // Disconnecting ends the recording.
        ui()->DisConnection->trigger();
        QTRY_COMPARE(connection()->state(), ConnectionController::State::Disconnected);
        QVERIFY(!record->recorder()->isRecording());
        QVERIFY(!record->recordAction()->isChecked());
        QVERIFY(!record->recordAction()->isEnabled());
        QCOMPARE(record->recordAction()->text(), QStringLiteral("Record"));

        QVERIFY(replay()->openFile(path));
        const RecordingFile *file = replay()->recording();
        replay()->seek(file->revolutionTime(4));
        QCOMPARE(replay()->shownRevolution(), 4);
        if (picture(scene()) != live) {
            live.save(QStringLiteral("/tmp/live.png"));
            picture(scene()).save(QStringLiteral("/tmp/replayed.png"));
        }
        QCOMPARE(picture(scene()), live);
        replay()->seek(file->revolutionTime(7));
        QVERIFY(picture(scene()) != live);
    }

    void playPauseSpeedsAndTheStrip()
    {
        QTemporaryDir dir;
        const QString path = writeDrive(dir);
        boxInGroup0(w->records->areaModel);
        w->prompts.fileNames.enqueue(path);
        replay()->openAction()->trigger();
        QVERIFY(replay()->isReplaying());
        QVERIFY(replay()->panel()->isVisibleTo(w->window.get()));
        QCOMPARE(w->prompts.filters.last(), QStringLiteral("Recordings (*.fsrec);;All files (*)"));
        ReplayBar *bar = replay()->bar();
        QCOMPARE(bar->slider()->maximum(), 2000);
        QCOMPARE(bar->timeLabel()->text(), QStringLiteral("0.0 / 2.0 s"));

        // The lamps: what the design would do; the bar: what the sensor did.
        QCOMPARE(replay()->designOutputs(), 0);
        replay()->seek(1050);
        QCOMPARE(replay()->shownRevolution(), 1);
        QCOMPARE(replay()->designOutputs(), 1);
        QCOMPARE(lampOf(ui()->OutputPort1), QStringLiteral("on"));
        QCOMPARE(bar->recordedOutputs(), 0);
        replay()->seek(1500);
        QCOMPARE(bar->recordedOutputs(), 1);
        QCOMPARE(replay()->shownRevolution(), 1);
        // The data table shows the replayed revolution as it shows a streamed one.
        QVERIFY(ui()->DataTableWidget->rowCount() > 0);

        // An edit of the design changes the lamps at once.
        AreaModel &model = w->records->areaModel;
        model.groups[0].out1Points = {{1000, 500}, {1600, 500}, {1600, 1500}, {1000, 1500}};
        replay()->seek(1400);
        QCOMPARE(replay()->designOutputs(), 0);
        boxInGroup0(model);

        // The strip: Out 1 trips from 1000 to 2000 ms; the sensor's from 1100 ms to the end.
        TripStrip *strip = replay()->strip();
        strip->resize(440, strip->sizeHint().height());
        QTRY_VERIFY(strip->xOf(1500) > 0);
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->xOf(1700), strip->rowCentre(0)));
        QCOMPARE(replay()->position(), 1000u);  // the trip's start
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->xOf(300), strip->rowCentre(0)));
        QVERIFY(qAbs(int(replay()->position()) - 300) <= 6);  // no trip there: the time clicked

        // Playing at 4x reaches the end in half a second of the 2 s drive, then pauses.
        replay()->seek(0);
        bar->speedBox()->setCurrentIndex(3);
        emit bar->speedBox()->activated(3);
        QCOMPARE(replay()->speed(), 4.0);
        QElapsedTimer played;
        played.start();
        bar->playButton()->click();
        QVERIFY(replay()->isPlaying());
        // Teaching takes the replayed revolutions as a sensor's.
        QTRY_VERIFY(w->window->teach()->teachButton(0)->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!replay()->isPlaying(), kWait);
        QVERIFY2(played.elapsed() >= 450 && played.elapsed() < 1500, qPrintable(QString::number(played.elapsed())));
        QCOMPARE(replay()->position(), 2000u);
        QCOMPARE(replay()->shownRevolution(), 2);

        bar->closeButton()->click();
        QVERIFY(!replay()->isReplaying());
        QVERIFY(!replay()->panel()->isVisibleTo(w->window.get()));
        QCOMPARE(w->records->scanBuffers.CloudPointCount, 0);
        QVERIFY(!w->window->teach()->teachButton(0)->isEnabled());
        QCOMPARE(w->prompts.log(), QStringList{"open|Open Recording|"});  // the file dialog, and no box
    }

    // Teaching from a replay: paused, from the revolution on show at once; playing at 4x, from the
    // revolutions played. Either way the area is taught, and the window keeps its width.
    void teachFromAReplay()
    {
        QTemporaryDir dir;
        const QString path = writeDrive(dir);
        w->window->resize(1203, 752);
        w->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w->window.get()));
        QVERIFY(replay()->openFile(path));
        TeachController *teach = w->window->teach();
        Ui::OutputPage *page = w->page(0);
        ui()->AreaEditTab->setCurrentIndex(0);
        page->TableCoordinates->setCurrentWidget(page->Teaching);
        page->CornerX->setValue(-500);
        page->CornerY->setValue(0);
        page->SizeX->setValue(1000);
        page->SizeY->setValue(5900);
        QCoreApplication::processEvents();
        const int width = w->window->width();

        // Paused on the second revolution: something 1000 mm ahead.
        replay()->seek(1000);
        QVERIFY(!replay()->isPlaying());
        QVERIFY(teach->teachButton(0)->isEnabled());
        QSignalSpy finished(teach, &TeachController::finished);
        teach->teachButton(0)->click();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished[0][1].toBool(), true);
        const QVector<QPoint> paused = w->records->areaModel.groups[0].out1Points;
        QVERIFY(!paused.isEmpty());
        for (const QPoint &v : paused)
            QVERIFY2(v.y() <= 1000, qPrintable(QStringLiteral("%1,%2").arg(v.x()).arg(v.y())));

        // Played at 4x from the start: the whole drive goes by while the teach records.
        w->prompts.clear();
        replay()->seek(0);
        replay()->setSpeed(4.0);
        replay()->play();
        QTRY_VERIFY(teach->teachButton(0)->isEnabled());
        teach->teachButton(0)->click();
        QVERIFY(teach->recording());
        QCoreApplication::processEvents();
        QCOMPARE(w->window->width(), width);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kWait);
        QVERIFY2(finished[1][1].toBool(), qPrintable(w->prompts.log().join(QLatin1Char('\n'))));
        QVERIFY(w->records->areaModel.groups[0].out1Points != paused);
        QCoreApplication::processEvents();
        QCOMPARE(w->window->width(), width);
    }

    void recordingsThatCannotBePlayed()
    {
        QTemporaryDir dir;
        const QString design = dir.filePath(QStringLiteral("design.RQ05"));
        QFile f(design);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("KVT_LASER_05\r\n");
        f.close();
        QVERIFY(!replay()->openFile(design));
        QCOMPARE(w->prompts.log(),
                 QStringList{"critical|Error|Cannot open the recording design.RQ05 is not a Fieldsmith recording"});
        QVERIFY(!replay()->isReplaying());

        // A drive cut off inside its last revolution plays up to the one before, and says so.
        w->prompts.clear();
        const QString drive = writeDrive(dir);
        QFile whole(drive);
        QVERIFY(whole.open(QIODevice::ReadWrite));
        whole.resize(whole.size() - 3);
        whole.close();
        QVERIFY(replay()->openFile(drive));
        QCOMPARE(w->prompts.log(), QStringList{"warning|Warning|The recording drive.fsrec cut off inside record 5; "
                                               "it plays up to 1.1 s."});
        QCOMPARE(replay()->recording()->revolutionCount(), 2);
        replay()->close();

        // Not while a sensor is connected.
        connectEmulator();
        w->prompts.clear();
        replay()->openAction()->trigger();
        QCOMPARE(w->prompts.log(), QStringList{"warning|Warning|Disconnect the sensor before playing a recording."});
        QVERIFY(!replay()->isReplaying());
    }
};

FIELDSMITH_TEST_MAIN(TestRecordedDrives)
#include "tst_recorded_drives.moc"
