/*
 * Drives the real main window through its actions and slots, then compares the files on disk, the
 * records, the widgets and the log of prompts with what each step should leave behind. File names
 * and button answers are queued in a RecordingPrompts before the action runs; a file dialog that
 * finds no queued name counts as cancelled. Fresh fixtures surround every test row, so rows share
 * no window and no folder. Expected file content comes from projectFileBytes applied to the
 * fixture's own records, which means most tests check the route a design takes rather than the
 * file format itself.
 */
#include "status_text.h"
#include "window_fixture.h"
#include "ui_mainwindow.h"
#include "ui_output_page.h"

#include "area_editing_controller.h"
#include "create.h"
#include "design_file_field.h"
#include "device_type.h"
#include "area_model.h"
#include "design_fingerprint.h"
#include "device_type_setting.h"
#include "link_rig.h"
#include "project_file.h"
#include "project_file_controller.h"
#include "recording_prompts.h"
#include "serial_comm.h"
#include "test_main.h"
#include "verification_controller.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

#include <unistd.h>

using namespace fieldsmith;

namespace {

// Compared character for character with the prompt, line break included. Open and Open Project ask
// with the same wording but offer other buttons.
const QString kCloseText = QStringLiteral("The application\nDo you want to discard your changes?");
const QString kCloseTextChinese = QString::fromUtf8("关于应用程序\n您修改了数据直接退出而不保存？");
const QString kSaveTitle = QStringLiteral("Save Config file");

// A file that cannot be opened reads as empty, so a missing file fails a comparison with non-empty
// content instead of stopping the test here.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces any previous content, and the file is closed on return, so the window sees all the
// bytes. QVERIFY leaves this helper alone: after a failed open the calling test is marked failed
// but runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Save, Open, Open Project and closing with unsaved changes, through the real window and the
// recorded prompts.
class TestProjectFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> w;
    std::unique_ptr<QTemporaryDir> dir;

    // Gives the live model of the window's records, so writing through it bypasses the editors and
    // whatever they do on a change.
    AreaModel &model() { return w->records->areaModel; }
    QString path(const QString &name) const { return dir->filePath(name); }

    // Fills group 3 and the CAN address with recognisable values, so that a lost or replaced
    // design shows up. The fields are written directly, hence the modified mark is set by hand at
    // the end; without it the closing and replacing tests would meet no question.
    void designSomething()
    {
        AreaGroup &g = model().groups[3];
        g.out1Shape = Polygon;
        g.out1Points = {QPoint(100, 200), QPoint(-300, 400)};
        g.out2Shape = Straight;
        g.out2Points = {QPoint(0, 20)};
        g.openDelay = 4;
        g.steerMinDegree = -30;
        w->records->sensorParameters.CANIDAddress = 9;
        model().modified = true;
    }
    // Serialises the records as they stand at the moment of the call. Call it while they hold the
    // design that is expected, before any reset and after any edit.
    QByteArray expectedBytes(int type) const
    {
        return projectFileBytes(type, w->records->sensorParameters, w->records->areaModel);
    }

private slots:
    // Qt Test runs this before each data row, not just once per test function. The language is set
    // explicitly because most expected texts are the English ones.
    void init()
    {
        w = std::make_unique<WindowFixture>();
        w->window->applyTexts(Language::English);
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }
    void cleanup()
    {
        // The window goes first, so the folder is removed when nothing of the window is left to
        // use it.
        w.reset();
        dir.reset();
    }

    // Save writes what the design holds under the name the rule gives, and only then marks it saved.
    void saveWritesTheDesign_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        // The suffix belongs to the device type and is added unless the name already ends in
        // exactly that, capitals included: for type 2, "a" becomes "a.RQ20" and "a.rq20" becomes
        // "a.rq20.RQ20", while "a.RQ05" stays as it is for type 0.
        QTest::newRow("a") << 2 << "a" << "a.RQ20";
        QTest::newRow("a.rq20") << 2 << "a.rq20" << "a.rq20.RQ20";
        QTest::newRow("a.RQ05 for type 0") << 0 << "a.RQ05" << "a.RQ05";
    }
    void saveWritesTheDesign()
    {
        QFETCH(int, type);
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        RecordingPrompts prompts;
        // The type is switched before the design is made, so the design belongs to the model whose
        // suffix and bytes are checked below.
        DEVICETYPE t = type;
        w->window->CreateDeviceType(&t);
        designSomething();
        // The final name is already taken, so the save has to replace the old bytes completely.
        writeFile(path(saved), "old content");
        prompts.fileNames.enqueue(path(chosen));
        w->form()->Save->trigger();

        // A log entry is kind, title and text joined by bars, and a file dialog has no text. The
        // single entry also shows that no second question is asked about the existing file.
        QCOMPARE(prompts.log(), QStringList{"save|" + kSaveTitle + "|"});
        QCOMPARE(prompts.filters, QStringList{projectFileFilter(type)});
        QCOMPARE(readAll(path(saved)), expectedBytes(type));
        QVERIFY(!model().modified);
        // Exactly one file may remain: no working copy, and nothing under the name as typed when a
        // suffix was added to it.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{saved});
        // The report's cover names the file the design now stands in.
        QCOMPARE(w->window->windowFilePath(), path(saved));
    }

    // Opened while the serial link type is selected, as at start: the sensor dock shows the file's
    // Ethernet words too; after a switch to Ethernet an edit of another field writes none of
    // the older ones back, and Save carries the file's.
    void openShowsEveryParameterWhateverTheLink()
    {
        RecordingPrompts prompts;
        QCOMPARE(w->records->scanBuffers.LinkType, 0);
        SensorParameters p;
        p.SensorEtherMode = 1;
        p.SensorScanAngle = 1;
        // Each word packs two parts of the address, the first in the high byte: 200 * 256 + 10 is
        // 51210 and 20 * 256 + 30 is 5150. The four spin boxes below must split them again into
        // 200, 10, 20 and 30.
        p.SensorIPAddressHigh = 200 * 256 + 10;
        p.SensorIPAddressLow = 20 * 256 + 30;
        w->records->sensorParameters = p;
        // The bytes are taken while the records hold p. Then the records and the edit fields are
        // reset, so the values checked after Open can come from nowhere but the file.
        const QByteArray file = expectedBytes(0);
        w->records->sensorParameters = SensorParameters();
        w->window->ClearAllEditData();
        writeFile(path("eth.RQ05"), file);
        prompts.fileNames.enqueue(path("eth.RQ05"));
        w->form()->Open->trigger();

        Ui::MainWindow *ui = w->form();
        QCOMPARE(ui->SensorEtherMode->currentIndex(), 1);
        QCOMPARE(ui->SensorScanAngle->currentIndex(), 1);
        QCOMPARE(ui->Para_SensorIPAddress1->value(), 200);
        QCOMPARE(ui->Para_SensorIPAddress2->value(), 10);
        QCOMPARE(ui->Para_SensorIPAddress3->value(), 20);
        QCOMPARE(ui->Para_SensorIPAddress4->value(), 30);

        ui->EthernetConnection->trigger();
        QCOMPARE(w->records->scanBuffers.LinkType, 1);
        // A spin box signals a change only when its value differs, so a number other than the
        // current one is chosen; setting 5 over 5 would test nothing.
        ui->Para_CANIDAddress->setValue(ui->Para_CANIDAddress->value() == 5 ? 6 : 5);
        prompts.fileNames.enqueue(path("eth2"));
        w->form()->Save->trigger();
        // Splitting at the line feed leaves a carriage return on each line, which trimmed()
        // removes further down.
        const QList<QByteArray> lines = readAll(path("eth2.RQ05")).split('\n');
        QStringList ethernet;
        // Two heading lines come first, then 24 parameter lines counted from 0. Parameters 16 to
        // 23 are the Ethernet ones, and the last four of them hold the address with one part per
        // line, not as packed words.
        for (int line = 2 + 16; line < 2 + 24; ++line)
            ethernet << QString::fromLatin1(lines[line].trimmed());
        QCOMPARE(ethernet, (QStringList{"1", "0", "1", "0", "200", "10", "20", "30"}));
    }

    // The Save dialog's title is in the language of the window.
    void saveTitleInBothLanguages()
    {
        RecordingPrompts prompts;
        // No file name is queued, so both dialogs are cancelled; the title is recorded all the
        // same.
        w->form()->Save->trigger();
        w->window->applyTexts(Language::Chinese);
        w->form()->Save->trigger();
        QCOMPARE(prompts.log(), (QStringList{"save|Save Config file|", QString::fromUtf8("save|保存配置文件|")}));
    }

    // The file dialogs start where the user last opened or saved a file, this run or an earlier
    // one; Save offers the name of the file the design came from.
    void dialogsStartInTheLastFolder()
    {
        RecordingPrompts prompts;
        QTemporaryDir other;
        QVERIFY(other.isValid());
        writeFile(other.filePath("x.RQ05"), expectedBytes(0));
        // This file lies outside the test's own folder, so the start folder of the following
        // dialogs can be told apart from it.
        prompts.fileNames.enqueue(other.filePath("x.RQ05"));
        w->form()->Open->trigger();
        w->form()->Save->trigger();  // cancelled
        w->form()->Open->trigger();  // cancelled
        // The first entry is skipped because it is where Open started before any file had been
        // used. After that Save offers the full path of the opened file and Open gets its folder
        // alone; the cancelled Save in between does not move the start.
        QCOMPARE(prompts.dirs.mid(1), (QStringList{other.filePath("x.RQ05"), other.path()}));

        prompts.fileNames.enqueue(path("y"));
        w->form()->Save->trigger();
        // A window of a later run starts there too.
        WindowFixture later;
        // The second window has no file of its own, so its Save starts in the bare folder just as
        // Open does. It records into the prompts of its own fixture, and both dialogs are
        // cancelled.
        later.form()->Open->trigger();
        later.form()->Save->trigger();
        QCOMPARE(later.prompts.dirs, (QStringList{dir->path(), dir->path()}));
    }

    // Save As asks for a name just like Save; a cancelled dialog writes nothing and keeps the mark.
    void saveAsAndCancel()
    {
        RecordingPrompts prompts;
        designSomething();
        // Nothing is queued yet, so this first dialog is cancelled and the modified mark must
        // survive; the second one gets a name.
        w->form()->SaveAs->trigger();
        QCOMPARE(prompts.log(), QStringList{"save|" + kSaveTitle + "|"});
        QVERIFY(model().modified);
        prompts.fileNames.enqueue(path("b"));
        w->form()->SaveAs->trigger();
        QCOMPARE(readAll(path("b.RQ05")), expectedBytes(0));
        QVERIFY(!model().modified);
    }

    // A save that cannot be written says so, naming the file, keeps the old file whole and the
    // design marked modified.
    void failedSaveIsReported_data()
    {
        QTest::addColumn<QString>("chosen");
        // Three ways to fail: the folder does not exist, the final name "taken.RQ05" is itself a
        // folder, or the folder holding an existing file allows no new entries.
        QTest::newRow("missing folder") << "missing/a";
        QTest::newRow("a folder of that name") << "taken";
        QTest::newRow("read-only folder") << "readonly/a";
    }
    void failedSaveIsReported()
    {
        QFETCH(QString, chosen);
        QVERIFY(QDir(dir->path()).mkpath("taken.RQ05"));
        QVERIFY(QDir(dir->path()).mkpath("readonly"));
        writeFile(path("readonly/a.RQ05"), "old content");
        // Only the folder loses its write permission; a.RQ05 inside keeps its own. The save is
        // still expected to fail, so it must not overwrite the old file in place, which the system
        // would allow.
        QVERIFY(QFile::setPermissions(path("readonly"), QFile::ReadOwner | QFile::ExeOwner));
        // The superuser ignores permission bits, so this row could not fail as intended. The
        // permissions are restored before the skip, since QSKIP returns at once.
        if (chosen.startsWith("readonly") && geteuid() == 0) {
            QFile::setPermissions(path("readonly"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("permissions do not stop the superuser");
        }
        RecordingPrompts prompts;
        designSomething();
        prompts.fileNames.enqueue(path(chosen));
        w->window->savefile();
        // Restored before the first check, because a failing check returns from the test and would
        // leave a folder whose content cannot be deleted.
        QFile::setPermissions(path("readonly"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // Entry 0 is the save dialog, entry 1 the error box.
        QCOMPARE(prompts.shown.size(), 2);
        QCOMPARE(prompts.shown[1].kind, QStringLiteral("critical"));
        QCOMPARE(prompts.shown[1].title, QStringLiteral("Error"));
        const QString target = QDir::toNativeSeparators(path(chosen + ".RQ05"));
        // The message names the final file, suffix included, in the platform's notation. The
        // reason in the middle depends on the system, so only the beginning and the end are
        // compared.
        QVERIFY2(prompts.shown[1].text.startsWith("The design could not be saved to " + target + ":\n"),
                 qPrintable(prompts.shown[1].text));
        QVERIFY(prompts.shown[1].text.endsWith("\nIt is still unsaved."));
        QVERIFY(model().modified);
        // The old file exists in every row, so this also shows that a failure elsewhere leaves it
        // alone.
        QCOMPARE(readAll(path("readonly/a.RQ05")), QByteArray("old content"));
    }

    // Closing: the question only with unsaved changes; Save closes only once the file is written.
    void closePaths_data()
    {
        QTest::addColumn<bool>("modified");
        // The answer is the index of the button pressed: 0 is Save, 1 is Close, 2 is Cancel. With
        // -1 nothing is queued, because no question is expected.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("fileName");  // "" cancels the save dialog
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("nothing changed") << false << -1 << "" << true << QStringList();
        QTest::newRow("save") << true << 0 << "c" << true << QStringList{"question", "save"};
        QTest::newRow("save, dialog cancelled") << true << 0 << "" << false << QStringList{"question", "save"};
        QTest::newRow("save fails") << true << 0 << "missing/c" << false
                                    << QStringList{"question", "save", "critical"};
        QTest::newRow("close") << true << 1 << "" << true << QStringList{"question"};
        QTest::newRow("cancel") << true << 2 << "" << false << QStringList{"question"};
    }
    void closePaths()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(QString, fileName);
        QFETCH(bool, closed);
        QFETCH(QStringList, kinds);
        RecordingPrompts prompts;
        if (modified)
            designSomething();
        if (answer >= 0)
            prompts.answers.enqueue(answer);
        if (!fileName.isEmpty())
            prompts.fileNames.enqueue(path(fileName));
        // A copy, not a reference, so that the comparison after closing notices any change to the
        // group, even when the changes are given up.
        const AreaGroup before = model().groups[3];

        // QWidget::close returns whether the window accepted the close, so false means it stayed
        // open.
        QCOMPARE(w->window->close(), closed);
        QStringList shownKinds;
        for (const RecordingPrompts::Shown &s : prompts.shown)
            shownKinds << s.kind;
        QCOMPARE(shownKinds, kinds);
        if (!kinds.isEmpty()) {
            QCOMPARE(prompts.shown[0].title, QStringLiteral("Warning"));
            QCOMPARE(prompts.shown[0].text, kCloseText);
            QCOMPARE(prompts.shown[0].buttons, QStringList({"Save", "Close", "Cancel"}));
        }
        QVERIFY(model().groups[3] == before);
        // Just the row with "c" may create the file; a cancelled dialog and the missing folder
        // leave none.
        QCOMPARE(QFile::exists(path("c.RQ05")), fileName == QLatin1String("c"));
        // The mark is cleared by a written file and by nothing else. After "Close" the window is
        // gone but the mark remains: true and not (false) is true; after a successful save it is
        // true and not (true), so false.
        QCOMPARE(model().modified, modified && !(answer == 0 && fileName == QLatin1String("c")));
    }

    void closeQuestionInChinese()
    {
        RecordingPrompts prompts;
        w->window->applyTexts(Language::Chinese);
        designSomething();
        // The buttons keep their order in both languages, so index 2 is Cancel here too and the
        // window must stay open.
        prompts.answers.enqueue(2);
        QVERIFY(!w->window->close());
        QCOMPARE(prompts.log(), QStringList{QString::fromUtf8("question|警告|") + kCloseTextChinese});
        QCOMPARE(prompts.shown[0].buttons,
                 QStringList({QString::fromUtf8("保存"), QString::fromUtf8("关闭"), QString::fromUtf8("取消")}));
    }

    // Open: the tag must be the current model's; a file read is the design now, unmodified, for it
    // is what the file holds; a refused one changes nothing, the modified mark included. A file
    // that cannot be opened gives the "Document" box.
    void openPaths_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QByteArray>("file");  // empty: no such file
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("modified");

        SensorParameters p;
        p.CANIDAddress = 55;
        auto design = std::make_unique<AreaModel>();
        design->groups[0].out1Points = {QPoint(7, 8), QPoint(9, 10)};
        design->groups[0].closeDelay = 2;
        // The same design is written once for type 0, the model the window starts with, and once
        // for type 1, so the two files differ in the model they are made for and not in what was
        // designed.
        const QByteArray own = projectFileBytes(0, p, *design);
        const QByteArray other = projectFileBytes(1, p, *design);
        const QString en = "open|Open Config file|";
        const QString cn = QString::fromUtf8("open|打开配置文件|");

        QTest::newRow("own model") << 0 << own << QStringList{en} << true << false;
        // Line feeds alone must be accepted as line ends, although the files are written with
        // carriage return and line feed.
        QTest::newRow("own model, LF") << 0 << QByteArray(own).replace("\r\n", "\n") << QStringList{en} << true
                                       << false;
        QTest::newRow("another model") << 0 << other << QStringList{en, "information|Error|FileError"} << false
                                       << false;
        QTest::newRow("another model, Chinese")
            << 1 << other << QStringList{cn, QString::fromUtf8("information|错误|文件损坏")} << false << false;
        QTest::newRow("no such file") << 0 << QByteArray() << QStringList{en, "information|Document|No document"}
                                      << false << false;
        // This box keeps its English text in the Chinese window, unlike the one for a file of
        // another model.
        QTest::newRow("no such file, Chinese")
            << 1 << QByteArray() << QStringList{cn, "information|Document|No document"} << false << false;
    }
    void openPaths()
    {
        QFETCH(int, language);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, log);
        QFETCH(bool, read);
        QFETCH(bool, modified);
        RecordingPrompts prompts;
        w->window->applyTexts(Language(language));
        if (!file.isEmpty())
            writeFile(path("d.RQ05"), file);
        // The name is queued even when the file was not written, which is how the rows with empty
        // content reach the case of a missing file.
        prompts.fileNames.enqueue(path("d.RQ05"));
        w->form()->Open->trigger();

        QCOMPARE(prompts.log(), log);
        QCOMPARE(prompts.filters, QStringList{"(*.RQ05)"});
        QCOMPARE(model().groups[0].out1Points.size(), read ? 2 : 0);
        // 55 comes from the file and 127 is what a fresh window holds, so a refused file must
        // leave both the record and its spin box at 127.
        QCOMPARE(w->records->sensorParameters.CANIDAddress, read ? 55 : 127);
        QCOMPARE(w->form()->Para_CANIDAddress->value(), read ? 55 : 127);
        // The tables show the current group as read.
        QCOMPARE(w->page(0)->CoordTableWidget->rowCount(), read ? 3 : 1);
        QCOMPARE(model().modified, modified);
        QCOMPARE(w->window->statusText()->text(), QString());
    }

    // Damaged content is read as far as it goes, and the status bar says so.
    void damagedOpenIsNamed()
    {
        RecordingPrompts prompts;
        // An older message is put up first, so the damage note has to replace it.
        w->window->statusText()->showMessage(QStringLiteral("before"));
        const QByteArray file = "KVT_LASER_05\nSensorSetting\n1\nx\n0\n0\n127\n0\n0\n0\n127\n0\n0\n1200\n0\n0\n0\n"
                                "1780\n0\n0\n0\n0\n192\n168\n1\n88\nCoordTableData\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n"
                                "0\n0\n0\nOut1CoordStr\n1,1\n2,2\n";
        writeFile(path("e.RQ05"), file);
        prompts.fileNames.enqueue(path("e.RQ05"));
        w->window->openfile();
        QCOMPARE(model().groups[0].out1Points, QVector<QPoint>{QPoint(1, 1)});
        QCOMPARE(w->records->sensorParameters.ControlMode, 1);
        QCOMPARE(w->window->statusText()->text(),
                 QStringLiteral("The file is damaged (non-numeric lines read as 0: 1; an end marker is missing; "
                                "unexpected lines skipped: 1; first at line 4). What could be read was taken."));

        // A clean file afterwards clears the note.
        writeFile(path("f.RQ05"), projectFileBytes(Design()));
        // Opening the clean file has to take away the note as well as replace the design.
        prompts.fileNames.enqueue(path("f.RQ05"));
        w->window->openfile();
        QCOMPARE(w->window->statusText()->text(), QString());

        // Before a write: the clean file's design goes without a question; Undo brings back the
        // damaged one's, and with it the question.
        prompts.clear();
        // The answer is tied to the design in force. After the clean file no question may appear,
        // and none is queued.
        QVERIFY(w->window->projectFiles()->mayWriteToSensor());
        QVERIFY(prompts.shown.isEmpty());
        // Opening a file is itself a step that Undo takes back. The knowledge that the design came
        // from a damaged file returns with it, so the next question must name e.RQ05 and not the
        // file opened last.
        w->form()->Undo->trigger();
        QCOMPARE(model().groups[0].out1Points, QVector<QPoint>{QPoint(1, 1)});
        prompts.answers.enqueue(1);  // Cancel
        QVERIFY(!w->window->projectFiles()->mayWriteToSensor());
        QCOMPARE(prompts.shown.size(), 1);
        QVERIFY(prompts.shown[0].text.contains(QDir::toNativeSeparators(path("e.RQ05"))));
    }

    // A vertex line with one coordinate is read as (X, 0) and named in words of its own.
    void partialVertexLineIsWorded()
    {
        RecordingPrompts prompts;
        // The first vertex has Y = 0 on purpose: when its ",0" is cut from the file, reading the
        // line as (15, 0) gives back the same point.
        model().groups[0].out1Points = {QPoint(15, 0), QPoint(40, 70)};
        QByteArray file = expectedBytes(0);
        const int at = file.indexOf("\r\n15,0\r\n");
        QVERIFY(at > 0);
        const int line = file.left(at).count('\n') + 2;
        // Eight bytes are replaced: two line ends of two bytes each and the four characters
        // "15,0".
        file.replace(at, 8, "\r\n15\r\n");
        writeFile(path("p.RQ05"), file);
        // The points are cleared so that the ones found afterwards must have been read from the
        // file.
        model().groups[0].out1Points.clear();
        prompts.fileNames.enqueue(path("p.RQ05"));
        w->window->openfile();
        QCOMPARE(model().groups[0].out1Points, (QVector<QPoint>{QPoint(15, 0), QPoint(40, 70)}));
        QCOMPARE(w->window->statusText()->text(),
                 QStringLiteral("The file is damaged (vertex lines without two coordinates: 1; first at line %1). "
                                "What could be read was taken.")
                     .arg(line));
    }

    // Open Project takes any model's file and switches the window to that model.
    void openProjectPaths_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<int>("type");
        SensorParameters p;
        auto design = std::make_unique<AreaModel>();
        design->groups[4].out3Points = {QPoint(-5, 6)};
        const QString en = "open|Open Config file|";
        QTest::newRow("type 1") << projectFileBytes(1, p, *design) << QStringList{en} << 1;
        QTest::newRow("type 4") << projectFileBytes(4, p, *design) << QStringList{en} << 4;
        // A tag that fits no model is refused, and the window stays with type 0, the one it
        // started with.
        QTest::newRow("no model's tag") << QByteArray("KVT_LASER_99\r\nSensorSetting\r\n")
                                        << QStringList{en, "information|Error|FileError"} << 0;
        QTest::newRow("no such file") << QByteArray() << QStringList{en, "information|Document|No document"} << 0;
    }
    void openProjectPaths()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, log);
        QFETCH(int, type);
        RecordingPrompts prompts;
        if (!file.isEmpty())
            writeFile(path("g.any"), file);
        // The suffix plays no part here: the dialog is given an empty filter and the model is
        // taken from the content.
        prompts.fileNames.enqueue(path("g.any"));
        // The start dialog's signal is emitted directly, which runs the connected code without
        // showing that dialog.
        emit w->window->startDialog()->OpenProjectSignal();

        QCOMPARE(prompts.log(), log);
        QCOMPARE(prompts.filters, QStringList{QString()});
        QCOMPARE(w->window->deviceType().type(), type);
        // Switching the model must also carry over its limits, here the lowest zoom and the width
        // of the scene.
        QCOMPARE(w->form()->ZoomSlider->minimum(), deviceTypeInfo(type).lowestZoom);
        QCOMPARE(model().sceneWidth, double(deviceTypeInfo(type).extentMm));
        // One log entry means that the file dialog was not followed by an error box, so the file
        // was read.
        const bool read = log.size() == 1;
        QCOMPARE(model().groups[4].out3Points.size(), read ? 1 : 0);
        // The design is the file's: nothing unsaved, whether it was read or refused.
        QVERIFY(!model().modified);
        QCOMPARE(w->window->fileField()->unsaved(), false);
        // A design that was read names its file and shows its fingerprint; a refused one neither.
        QCOMPARE(w->window->windowFilePath(), read ? path("g.any") : QString());
        // Computed from the records after the opening, so the label has to match the design now in
        // force.
        const QString fingerprint = designFingerprint(designOf(model(), w->records->sensorParameters, 0));
        QCOMPARE(w->window->verification()->fingerprintLabel()->text().contains(fingerprint), read);
    }

    // Open and Open Project ask New's question before a read file replaces a modified design;
    // Cancel leaves the design, its mark and the file indicator as they were.
    void replacingAModifiedDesignAsks_data()
    {
        QTest::addColumn<bool>("project");
        QTest::addColumn<int>("answer");
        QTest::newRow("Open, OK") << false << 0;
        QTest::newRow("Open, Cancel") << false << 1;
        QTest::newRow("Open Project, OK") << true << 0;
        QTest::newRow("Open Project, Cancel") << true << 1;
    }
    void replacingAModifiedDesignAsks()
    {
        QFETCH(bool, project);
        QFETCH(int, answer);
        SensorParameters p;
        auto file = std::make_unique<AreaModel>();
        file->groups[3].out1Points = {QPoint(1, 2)};
        writeFile(path("h.RQ05"), projectFileBytes(0, p, *file));
        designSomething();
        // Copied before the file is opened, to tell afterwards whether the group is still the
        // user's own.
        const AreaGroup mine = model().groups[3];

        RecordingPrompts prompts;
        // This question has two buttons, so 0 is OK and 1 is Cancel, unlike the closing question
        // with its three.
        prompts.answers.enqueue(answer);
        prompts.fileNames.enqueue(path("h.RQ05"));
        if (project)
            emit w->window->startDialog()->OpenProjectSignal();
        else
            w->form()->Open->trigger();

        // The order matters: the file is chosen first and the question follows, so cancelling the
        // file dialog costs no question.
        const QStringList expected{"open|Open Config file|",
                                   "question|Warning|The application\nDo you want to discard your changes?"};
        QCOMPARE(prompts.log(), expected);
        QCOMPARE(prompts.shown.last().buttons, (QStringList{"OK", "Cancel"}));
        const bool replaced = answer == 0;
        QCOMPARE(model().groups[3] == mine, !replaced);
        QCOMPARE(w->records->sensorParameters.CANIDAddress, replaced ? p.CANIDAddress : 9);
        // No file was in view before, so after Cancel the path must still be empty rather than
        // name the file that was turned down.
        QCOMPARE(w->window->windowFilePath(), replaced ? path("h.RQ05") : QString());
        QCOMPARE(model().modified, !replaced);
    }

    // A reply lost while a file dialog was open still times out afterwards; while the dialog is
    // open the time-out is held.
    void pendingRequestTimesOutAfterFileDialog_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("pending");
        QTest::newRow("save, request pending") << true << true;
        QTest::newRow("open, request pending") << false << true;
        QTest::newRow("save, link idle") << true << false;
    }
    void pendingRequestTimesOutAfterFileDialog()
    {
        QFETCH(bool, save);
        QFETCH(bool, pending);
        LinkTimings timings = manualTimings();
        // A short time-out keeps the wait brief; the check at the end allows up to two seconds for
        // it.
        timings.responseTimeoutMs = 50;
        // The rig works on the window's own records, and the controller is then given the rig's
        // link in order to hold its timer.
        MemoryLinkRig rig(timings, w->records.get());
        SERIAL_COMM &link = rig.comm;
        rig.scan.LinkType = 0;
        w->window->projectFiles()->setLink(&link);
        if (pending) {
            // The request goes out on the tick, and no reply is supplied. The two checks make sure
            // that a command is pending and its timer running before the dialog opens.
            link.SensorInformationSlots();
            rig.tick();
            QVERIFY(link.pendingCommand() != NoCommand);
            QVERIFY(link.responseTimer().isActive());
        }

        RecordingPrompts prompts;
        bool heldDuringDialog = false;
        // Called while the file dialog is open. With an idle link the timer is stopped anyway, so
        // that row really checks that closing the dialog does not start it.
        prompts.whileFileDialogOpen = [&] { heldDuringDialog = !link.responseTimer().isActive(); };
        // The file does not exist beforehand, so the open row ends with the missing-file box, and
        // the time-out must resume on that path as well.
        prompts.fileNames.enqueue(path("h.RQ05"));
        if (save)
            w->window->savefile();
        else
            w->window->openfile();
        QVERIFY(heldDuringDialog);
        QCOMPARE(link.responseTimer().isActive(), pending);
        if (pending)
            QTRY_VERIFY_WITH_TIMEOUT(link.timeoutCount() >= 1, 2000);
        // The time-out has to clear the pending command too, not just be counted.
        QCOMPARE(link.pendingCommand(), int(NoCommand));
    }
    // The status bar's file field names the file in view and marks a design that differs from it:
    // open, edit, undo, a parameter, save under another name, then New.
    void fileFieldFollowsTheDesign()
    {
        RecordingPrompts prompts;
        DesignFileField *field = w->window->fileField();
        QCOMPARE(field->text(), QStringLiteral("Untitled"));
        QVERIFY(!field->unsaved());
        // Kept for the last check: opening, editing, saving and starting anew must all leave the
        // window title alone.
        const QString title = w->window->windowTitle();

        designSomething();
        writeFile(path(QStringLiteral("line4.RQ05")), expectedBytes(0));
        // The file already holds this design, so the mark is cleared by hand; otherwise Open would
        // ask about unsaved changes and no answer is queued.
        model().modified = false;
        prompts.fileNames.enqueue(path(QStringLiteral("line4.RQ05")));
        w->form()->Open->trigger();
        QCOMPARE(field->text(), QStringLiteral("line4.RQ05"));
        QCOMPARE(field->toolTip(), QDir::toNativeSeparators(path(QStringLiteral("line4.RQ05"))));
        QVERIFY(!field->unsaved());

        // This edit goes through the controller, so it can be undone, unlike the direct writes of
        // designSomething. The field may follow a little later, hence the checks that wait.
        w->window->areaEditing()->replaceWithPolygon(0, {QPoint(100, 0), QPoint(0, 900), QPoint(-700, 0)});
        QTRY_COMPARE(field->text(), QStringLiteral("line4.RQ05 *"));
        QVERIFY(field->toolTip().endsWith(QStringLiteral("\nUnsaved changes")));
        w->window->applyTexts(Language::Chinese);
        // The tool tip must change language at once, without another edit.
        QCOMPARE(field->toolTip(), QDir::toNativeSeparators(path(QStringLiteral("line4.RQ05"))) + QString::fromUtf8("\n有未保存的更改"));
        w->window->applyTexts(Language::English);

        // Undo brings back exactly what the file holds.
        w->form()->Undo->trigger();
        // The state follows from comparing the design with the file, so going back to the file's
        // content is enough to clear it, without a save.
        QTRY_VERIFY(!field->unsaved());
        QCOMPARE(field->text(), QStringLiteral("line4.RQ05"));

        QSpinBox *canId = w->form()->Para_CANIDAddress;
        // Steps down at the maximum, because a spin box clamps a larger value and would then
        // report no change.
        canId->setValue(canId->value() == canId->maximum() ? canId->value() - 1 : canId->value() + 1);
        QTRY_VERIFY(field->unsaved());
        prompts.fileNames.enqueue(path(QStringLiteral("line4b")));
        // The changed parameter is saved under a second name, and the field must move on to that
        // name with its suffix.
        w->form()->Save->trigger();
        QCOMPARE(field->text(), QStringLiteral("line4b.RQ05"));
        QVERIFY(!field->unsaved());

        // Starts a new design; everything was just saved, so no question is expected. The field
        // falls back to its untitled text, which also follows the language.
        w->form()->Laser10->trigger();
        QCOMPARE(field->text(), QStringLiteral("Untitled"));
        QVERIFY(!field->unsaved());
        w->window->applyTexts(Language::Chinese);
        QCOMPARE(field->text(), QString::fromUtf8("未命名"));
        w->window->applyTexts(Language::English);
        // The title is not where the file is shown.
        QCOMPARE(w->window->windowTitle(), title);
    }

};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after the definition.
FIELDSMITH_TEST_MAIN(TestProjectFiles)
#include "tst_project_files.moc"
