/*
 * Checks that the sensor parameter dock, the widgets of the main window's form and the
 * SensorParameters record hold the same numbers. Each test gets fresh records, window, form and
 * dock from init(), then changes a widget, the record or a project text and looks at the other
 * sides. The helpers shown(), shownWords() and wordsOf() turn these sides into plain lists that
 * can be compared. Widgets and record differ in layout: the 24 controls become 22 words, because
 * the four address octets are packed in pairs into the last two. The dock works on the record and
 * the widgets directly, so it has to be built after them and destroyed before them.
 */
#include "sensor_setting.h"

#include "project_file.h"
#include "records.h"
#include "test_main.h"
#include "ui_mainwindow.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QMainWindow>
#include <QPointer>
#include <QSpinBox>
#include <QTextStream>

#include <memory>

using namespace fieldsmith;

namespace {

// The 24 controls in the order of the project file's parameter lines.
const char *const kControls[SENSOR_SETTING::ControlCount] = {
    "Para_ControlMode",      "Para_RS232BaudRate",     "Para_RS232CommVerify",    "Para_RS232StopBit",
    "Para_RS485IDAddress",   "Para_RS485BaudRate",     "Para_RS485CommVerify",    "Para_RS485StopBit",
    "Para_CANIDAddress",     "Para_CANBaudRate",       "Para_SensorOutputLogic",  "Para_ScanfMotorSpeed",
    "Para_ScanfMotorSyncMode", "Para_ScanfMotorSyncAngle", "Para_SensorInstallDir", "Para_SensorZeroValue",
    "SensorEtherMode",       "SensorScanFerq",         "SensorScanAngle",         "ScanFilterLevel",
    "Para_SensorIPAddress1", "Para_SensorIPAddress2",  "Para_SensorIPAddress3",   "Para_SensorIPAddress4",
};

// Takes a snapshot by word index: later changes to the record do not touch the list, and a failed
// comparison reports the first index that differs.
QVector<int> wordsOf(const SensorParameters &p)
{
    QVector<int> out;
    for (int i = 0; i < SensorParameters::WordCount; ++i)
        out << p.word(i);
    return out;
}

} // namespace

// The sensor parameter dock: record and widgets kept equal both ways, the refresh that writes
// nothing back, the availability by link type and the parameter section of a project file.
class TestSensorSetting : public QObject {
    Q_OBJECT

    std::unique_ptr<Records> records;
    // Owns the widgets: setupUi() makes them children of this window, and the form only points to
    // them.
    std::unique_ptr<QMainWindow> host;
    std::unique_ptr<Ui::MainWindow> form;
    // Declared last so that it also goes first if the members are destroyed without cleanup().
    std::unique_ptr<SENSOR_SETTING> dock;

    // Returned by reference, so a test writes into the very record the dock works on; the widgets
    // show such a write only after UpdateParametersToDock().
    SensorParameters &params() { return records->sensorParameters; }
    QWidget *control(const QString &name) const { return host->findChild<QWidget *>(name); }
    // Null when the name belongs to a spin box, which is how shown() and setControl() tell the two
    // kinds of control apart.
    QComboBox *combo(const QString &name) const { return host->findChild<QComboBox *>(name); }
    QSpinBox *spin(const QString &name) const { return host->findChild<QSpinBox *>(name); }

    // Kept apart from init() so that a test can build a second dock on a record it has changed.
    // The widgets are passed in the order of kControls; two of the same type swapped here would
    // still compile.
    void makeDock()
    {
        dock = std::make_unique<SENSOR_SETTING>(
            params(), records->scanBuffers, form->Para_ControlMode, form->Para_RS232BaudRate,
            form->Para_RS232CommVerify, form->Para_RS232StopBit, form->Para_RS485IDAddress,
            form->Para_RS485BaudRate, form->Para_RS485CommVerify, form->Para_RS485StopBit,
            form->Para_CANIDAddress, form->Para_CANBaudRate, form->Para_SensorOutputLogic,
            form->Para_ScanfMotorSpeed, form->Para_ScanfMotorSyncMode, form->Para_ScanfMotorSyncAngle,
            form->Para_SensorInstallDir, form->Para_SensorZeroValue, form->SensorEtherMode,
            form->SensorScanFerq, form->SensorScanAngle, form->ScanFilterLevel, form->Para_SensorIPAddress1,
            form->Para_SensorIPAddress2, form->Para_SensorIPAddress3, form->Para_SensorIPAddress4);
    }

    // What the dock shows, as the 24 numbers of the file's lines.
    QVector<int> shown() const
    {
        // A combo box counts with its index and a spin box with its value, the same numbers that
        // setControl() takes and the file's lines hold.
        QVector<int> out;
        for (const char *name : kControls) {
            if (QComboBox *c = combo(QLatin1String(name)))
                out << c->currentIndex();
            else
                out << spin(QLatin1String(name))->value();
        }
        return out;
    }

    // What the dock shows, as the 22 words of the record.
    QVector<int> shownWords() const
    {
        const QVector<int> s = shown();
        QVector<int> out = s.mid(0, 20);
        out << s[20] * 256 + s[21] << s[22] * 256 + s[23];
        return out;
    }

    // Works on disabled widgets too, since only user input is blocked there. A spin box bounds the
    // value to its range, and setting the value already shown emits no signal, so nothing would
    // reach the record.
    void setControl(const QString &name, int value)
    {
        if (QComboBox *c = combo(name))
            c->setCurrentIndex(value);
        else
            spin(name)->setValue(value);
    }

    // Writes the section into a string, so its exact text, line ends included, can be compared
    // without a file on disk.
    QString saved() const
    {
        QString text;
        QTextStream out(&text);
        dock->SaveSensorSection(out);
        out.flush();
        return text;
    }

    // Takes the text by value because QTextStream needs a string it may modify; the caller's text
    // stays as it was for later comparison.
    void load(QString text)
    {
        QTextStream in(&text);
        dock->LoadSensorSection(in);
    }

private slots:
    // QtTest calls this before every test function and every data row, so a row never sees the
    // changes of the one before.
    void init()
    {
        records = std::make_unique<Records>();
        host = std::make_unique<QMainWindow>();
        form = std::make_unique<Ui::MainWindow>();
        form->setupUi(host.get());
        makeDock();
    }
    // Runs after a failed test as well. The dock goes first, while its widgets and record still
    // exist; the widgets then go with the host.
    void cleanup()
    {
        dock.reset();
        form.reset();
        host.reset();
        records.reset();
    }

    void constructionResetsRecordAndDock()
    {
        // The old dock has to go before the record is filled, so that only the construction of the
        // new one can account for the values found.
        dock.reset();
        for (int i = 0; i < SensorParameters::WordCount; ++i)
            params().word(i) = 77;
        // Words 16 to 19 get values other than 77 that their lists can show, because construction
        // keeps these four and overwrites the rest.
        params().SensorEtherMode = 1;
        params().SensorScanFerq = 1;
        params().SensorScanAngle = 1;
        params().ScanFilterLevel = 2;
        makeDock();

        // The 1, 1, 1, 2 near the end are the kept words from above; the last two are the address
        // 192.168.1.88.
        const QVector<int> defaults{0, 0, 0, 0, 127, 0, 0, 0, 127, 0, 0,
                                    1200, 0, 0, 0, 1780, 1, 1, 1, 2, 49320, 344};
        QCOMPARE(wordsOf(params()), defaults);
        QCOMPARE(spin("Para_RS485IDAddress")->value(), 127);
        QCOMPARE(spin("Para_CANIDAddress")->value(), 127);
        QCOMPARE(spin("Para_ScanfMotorSpeed")->value(), 1200);
        QCOMPARE(spin("Para_SensorZeroValue")->value(), 1780);
        QCOMPARE(combo("SensorScanFerq")->currentIndex(), 1);
        QCOMPARE(combo("ScanFilterLevel")->currentIndex(), 2);

        // These five cannot be edited as soon as the dock exists, before any call of
        // enableForLinkType(); the message names the one that fails.
        for (const char *fixed : {"Para_SensorZeroValue", "Para_ScanfMotorSpeed", "Para_ScanfMotorSyncMode",
                                  "Para_ScanfMotorSyncAngle", "Para_SensorInstallDir"})
            QVERIFY2(!control(QLatin1String(fixed))->isEnabled(), fixed);
    }

    // Moves some fields and one range away from the defaults first, so that a reset doing nothing
    // would fail.
    void resetRestoresDefaultsAndRanges()
    {
        records->scanBuffers.LinkType = 1;
        setControl("Para_RS485IDAddress", 5);
        setControl("Para_ControlMode", 4);
        setControl("SensorEtherMode", 1);
        // The narrower range also pulls the value down to 20. A reset that set only the value
        // would stay at 20, so 127 shows that the range is restored first.
        form->Para_CANIDAddress->setRange(1, 20);
        dock->ResetParameters();
        QCOMPARE(params().RS485IDAddress, 127);
        QCOMPARE(params().ControlMode, 0);
        QCOMPARE(params().SensorEtherMode, 1);  // words 16 to 19 are kept
        QCOMPARE(form->Para_CANIDAddress->maximum(), 127);
        QCOMPARE(form->Para_CANIDAddress->value(), 127);
        // Covers the fields not named above: after the reset the widgets and the record have to
        // agree in all 22 words.
        QCOMPARE(shownWords(), wordsOf(params()));
    }

    // A change in the dock reaches the record at once, whatever the link type (the fields a link
    // does not use are disabled, so only the program sets them then): one field, one word.
    void changeReachesRecord_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("linkType");
        // Index into the record, which is not always the control's index: octets 1 and 2 share
        // word 20, octets 3 and 4 share word 21.
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("expected");
        QTest::newRow("control mode") << "Para_ControlMode" << 4 << 0 << 0 << 4;
        QTest::newRow("RS232 stop bit") << "Para_RS232StopBit" << 2 << 1 << 3 << 2;
        QTest::newRow("RS485 address") << "Para_RS485IDAddress" << 42 << 0 << 4 << 42;
        QTest::newRow("CAN baud rate") << "Para_CANBaudRate" << 3 << 1 << 9 << 3;
        QTest::newRow("CAN address") << "Para_CANIDAddress" << 9 << 1 << 8 << 9;
        QTest::newRow("UDP, Ethernet") << "SensorEtherMode" << 1 << 1 << 16 << 1;
        QTest::newRow("UDP, serial") << "SensorEtherMode" << 1 << 0 << 16 << 1;
        QTest::newRow("0.2 degree, Ethernet") << "SensorScanAngle" << 1 << 1 << 18 << 1;
        QTest::newRow("0.2 degree, serial") << "SensorScanAngle" << 1 << 0 << 18 << 1;
        QTest::newRow("144KHz, serial") << "SensorScanFerq" << 1 << 0 << 17 << 1;
        QTest::newRow("strict filter, serial") << "ScanFilterLevel" << 3 << 0 << 19 << 3;
        // The octet beside the changed one keeps its default: 200 * 256 + 168 = 51368, not 200 *
        // 256.
        QTest::newRow("first octet, Ethernet") << "Para_SensorIPAddress1" << 200 << 1 << 20 << 200 * 256 + 168;
        QTest::newRow("second octet, Ethernet") << "Para_SensorIPAddress2" << 7 << 1 << 20 << 192 * 256 + 7;
        QTest::newRow("fourth octet, Ethernet") << "Para_SensorIPAddress4" << 5 << 1 << 21 << 1 * 256 + 5;
        QTest::newRow("third octet, serial") << "Para_SensorIPAddress3" << 9 << 0 << 21 << 9 * 256 + 88;
        // The spin box starts at 192, so 10 is raised to 192 and the word ends at 192 * 256 + 168
        // = 49320, the default again.
        QTest::newRow("first octet 10 is refused") << "Para_SensorIPAddress1" << 10 << 1 << 20 << 49320;
    }
    void changeReachesRecord()
    {
        QFETCH(QString, name);
        QFETCH(int, value);
        QFETCH(int, linkType);
        QFETCH(int, word);
        QFETCH(int, expected);
        // Sets only the number, without enableForLinkType(), so the widgets' availability does not
        // change along with it.
        records->scanBuffers.LinkType = linkType;
        if (name == QLatin1String("Para_SensorIPAddress1"))
            setControl(name, 201);  // so that the change to 200 or 192 is a change
        setControl(name, value);
        if (name == QLatin1String("Para_SensorIPAddress1") && value == 10)
            QCOMPARE(spin(name)->value(), 192);
        QCOMPARE(params().word(word), expected);
        // Also catches a change that lands in a second word, since every other widget must still
        // match its own word.
        QCOMPARE(shownWords(), wordsOf(params()));
    }

    // A typed value goes through the spin box's own parsing to the record.
    void typedAddressReachesRecord()
    {
        // The window has to be shown before the box can take the keyboard focus.
        host->show();
        QSpinBox *box = spin("Para_RS485IDAddress");
        box->setFocus();
        // Selects the 127 shown, so the typed digits replace it instead of being added to it.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("56"));
        // No Enter and no change of focus is needed: the value is signalled while typing, first 5
        // and then 56.
        QCOMPARE(params().RS485IDAddress, 56);
    }

    void refreshShowsTheRecord_data()
    {
        QTest::addColumn<int>("linkType");
        QTest::newRow("serial") << 0;
        QTest::newRow("Ethernet") << 1;
    }
    void refreshShowsTheRecord()
    {
        QFETCH(int, linkType);
        records->scanBuffers.LinkType = linkType;
        // Taken before the record is changed, to prove below that the refresh moved the widgets at
        // all.
        const QVector<int> before = shownWords();
        // Every value fits its widget, so none is bounded on the way; the last two words are the
        // address 200.10.20.30.
        const QVector<int> words{4, 3, 2, 1, 17, 4, 1, 2, 99, 2, 1,
                                 2400, 2, 3, 1, 2500, 1, 1, 1, 3, 200 * 256 + 10, 20 * 256 + 30};
        for (int i = 0; i < words.size(); ++i)
            params().word(i) = words[i];
        dock->UpdateParametersToDock();
        // The record is checked first: setting the widgets one by one must not send half-updated
        // values back into it.
        QCOMPARE(wordsOf(params()), words);
        // Every word, also those the serial link does not use: the dock never shows an older one.
        QVERIFY(shownWords() != before);
        QCOMPARE(shownWords(), words);
        // The widgets are connected again after the refresh.
        setControl("Para_ControlMode", 1);
        // The refresh left a 4 in this word, so the 1 can only have come from the edit.
        QCOMPARE(params().ControlMode, 1);
    }

    // Values the widgets cannot show are not written back; only the two correctable words change.
    void refreshWritesNothingBack()
    {
        records->scanBuffers.LinkType = 1;
        // Each of these lies outside its widget: the address below its minimum of 1, the speed
        // above 2400, the mode past the end of its list.
        params().RS485IDAddress = 0;
        params().ScanfMotorSpeed = 5000;
        params().ControlMode = 9;
        params().SensorIPAddressHigh = 10 * 256;  // 10.0.0.5
        params().SensorIPAddressLow = 5;
        params().SensorScanFerq = 5;
        params().ScanFilterLevel = 4;
        // Copied after the odd values are in place, so they count as expected; only words 17 and
        // 19 are to be corrected, to the first item of their lists.
        SensorParameters expected = params();
        expected.SensorScanFerq = 0;
        expected.ScanFilterLevel = 0;

        dock->UpdateParametersToDock();
        QCOMPARE(wordsOf(params()), wordsOf(expected));
        QCOMPARE(combo("SensorScanFerq")->currentText(), QStringLiteral("72KHz"));
        QCOMPARE(combo("ScanFilterLevel")->currentIndex(), 0);
        // Here widget and record differ on purpose: the box shows its nearest value, 1, while the
        // record keeps 0. The first octet does the same with 192 for 10.
        QCOMPARE(spin("Para_RS485IDAddress")->value(), 1);
        QCOMPARE(spin("Para_SensorIPAddress1")->value(), 192);
        QCOMPARE(spin("Para_SensorIPAddress4")->value(), 5);
    }

    // A field the user changes writes its own word: a value another field cannot show (a first
    // octet of 10) stays in the record, also when the octet beside it is changed.
    void anEditWritesOnlyItsWord_data()
    {
        QTest::addColumn<int>("linkType");
        QTest::newRow("serial") << 0;
        QTest::newRow("Ethernet") << 1;
    }
    // Starts with values the widgets cannot show, so an edit that copied the whole dock into the
    // record would be noticed.
    void anEditWritesOnlyItsWord()
    {
        QFETCH(int, linkType);
        records->scanBuffers.LinkType = linkType;
        params().SensorIPAddressHigh = 10 * 256 + 1;  // 10.1.2.3
        params().SensorIPAddressLow = 2 * 256 + 3;
        params().RS485IDAddress = 0;
        dock->UpdateParametersToDock();
        QCOMPARE(spin("Para_SensorIPAddress1")->value(), 192);

        setControl("Para_SensorIPAddress2", 7);
        setControl("Para_CANIDAddress", 12);
        // The 10 comes from the record's old word, not from the widget beside it; built from the
        // widgets, the word would be 192 * 256 + 7 = 49159 instead of 2567.
        QCOMPARE(params().SensorIPAddressHigh, 10 * 256 + 7);
        QCOMPARE(params().SensorIPAddressLow, 2 * 256 + 3);
        // The widget shows 1 here, so a 0 proves that editing the CAN address did not write this
        // field too.
        QCOMPARE(params().RS485IDAddress, 0);
        QCOMPARE(params().CANIDAddress, 12);
    }

    void availabilityByLinkType()
    {
        const QStringList serial{"Para_ControlMode", "Para_RS232BaudRate", "Para_RS232CommVerify",
                                 "Para_RS232StopBit", "Para_RS485IDAddress", "Para_RS485BaudRate",
                                 "Para_RS485CommVerify", "Para_RS485StopBit"};
        const QStringList ethernet{"SensorEtherMode", "SensorScanFerq", "SensorScanAngle",
                                   "Para_SensorIPAddress1", "Para_SensorIPAddress2",
                                   "Para_SensorIPAddress3", "Para_SensorIPAddress4"};
        const QStringList untouched{"Para_CANIDAddress", "Para_CANBaudRate", "Para_SensorOutputLogic",
                                    "ScanFilterLevel"};
        const QStringList fixed{"Para_SensorZeroValue", "Para_ScanfMotorSpeed", "Para_ScanfMotorSyncMode",
                                "Para_ScanfMotorSyncAngle", "Para_SensorInstallDir"};
        // Switches in both directions; the second 1 shows that fields disabled for the serial link
        // are enabled again.
        for (int linkType : {1, 0, 1}) {
            dock->enableForLinkType(linkType);
            for (const QString &name : serial)
                QVERIFY2(control(name)->isEnabled() == (linkType == 0), qPrintable(name));
            for (const QString &name : ethernet)
                QVERIFY2(control(name)->isEnabled() == (linkType == 1), qPrintable(name));
            for (const QString &name : untouched)
                QVERIFY2(control(name)->isEnabled(), qPrintable(name));
            // A change of link must not enable these along with the group it switches on.
            for (const QString &name : fixed)
                QVERIFY2(!control(name)->isEnabled(), qPrintable(name));
        }
    }

    void saveWritesMarkerAndLines()
    {
        // The Ethernet fields are set below as well, and all 24 controls are written, whatever the
        // link uses.
        records->scanBuffers.LinkType = 1;
        const int values[SENSOR_SETTING::ControlCount] = {3, 4, 2, 1, 17, 1, 1, 2, 99, 3, 1, 1200,
                                                          0, 0, 0, 1780, 1, 1, 0, 2, 223, 0, 255, 254};
        for (int i = 0; i < SENSOR_SETTING::ControlCount; ++i)
            setControl(QLatin1String(kControls[i]), values[i]);
        // The marker stands on its own line, then one number per control in the order of
        // kControls, each line ended by CR LF, the last included. The octets are written singly,
        // not as packed words.
        QCOMPARE(saved(), QStringLiteral("SensorSetting\r\n3\r\n4\r\n2\r\n1\r\n17\r\n1\r\n1\r\n2\r\n99\r\n"
                                         "3\r\n1\r\n1200\r\n0\r\n0\r\n0\r\n1780\r\n1\r\n1\r\n0\r\n2\r\n"
                                         "223\r\n0\r\n255\r\n254\r\n"));
    }

    // Neither the stream's locale nor the digits a spin box shows change the numbers in the file.
    void saveAndLoadIgnoreLocales()
    {
        // This locale shows Arabic-Indic digits, so a save that took the text of a spin box would
        // put them in the file.
        const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
        for (const char *name : kControls) {
            if (QSpinBox *box = spin(QLatin1String(name)))
                box->setLocale(arabic);
        }
        dock->ResetParameters();
        QVERIFY(spin("Para_SensorZeroValue")->text() != QLatin1String("1780"));  // the fixture shows the fault

        QString text;
        QTextStream out(&text);
        // A German stream groups thousands and would write 1780 as 1.780, which no longer reads
        // back as the same number.
        out.setLocale(QLocale(QLocale::German));
        dock->SaveSensorSection(out);
        out.flush();
        // Searched with its line ends, so that the digits inside a longer number would not pass.
        QVERIFY2(text.contains(QLatin1String("\n1780\r\n")), qPrintable(text));
        QCOMPARE(params().SensorZeroValue, 1780);

        // Moves the field away from the saved 127, so that finding 127 again proves that the load
        // read it.
        setControl("Para_RS485IDAddress", 5);
        QTextStream in(&text);
        in.setLocale(QLocale(QLocale::German));
        dock->LoadSensorSection(in);
        QCOMPARE(params().RS485IDAddress, 127);
        QCOMPARE(shownWords(), wordsOf(params()));
    }

    // Lines before the marker are skipped, CR LF and surrounding blanks are accepted, a damaged
    // line reads as 0, a number outside a spin box's range is bounded, an index the list does
    // not have reads as the first item, and missing lines read as 0.
    void loadSetsEveryControl_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVector<int>>("expected");
        // The marker comes third, after a tag and a noise line, and the heading of the next
        // section follows the 24th value without disturbing the octets.
        QTest::newRow("whole section, CR LF")
            << "KVT_LASER_20\r\nnoise\r\nSensorSetting\r\n2\r\n4\r\n1\r\n2\r\n17\r\n3\r\n2\r\n1\r\n"
               "99\r\n2\r\n1\r\n2000\r\n1\r\n3\r\n1\r\n2500\r\n1\r\n1\r\n1\r\n3\r\n"
               "200\r\n10\r\n20\r\n30\r\nCoordTableData\r\n"
            << QVector<int>{2, 4, 1, 2, 17, 3, 2, 1, 99, 2, 1, 2000,
                            1, 3, 1, 2500, 1, 1, 1, 3, 200, 10, 20, 30};
        // Numbers go to the nearer bound: 500 to 127, 3000 to 2400, 999 to 1000, 10 to 192, 256 to
        // 255, -5 to 0 and the last 255 to 254. List indexes do not: -1 and 9 both read as 0.
        QTest::newRow("blanks, signs, damage, bounds")
            << "SensorSetting\n 1 \n+2\nx\n-1\n500\n9\n2\n2\n0\n1\n1\n3000\n"
               "2\n2\n1\n999\n1\n0\n1\n0\n10\n256\n-5\n255\n"
            << QVector<int>{1, 2, 0, 0, 127, 0, 2, 2, 1, 1, 1, 2400,
                            2, 2, 1, 1000, 1, 0, 1, 0, 192, 255, 0, 254};
        // The zeros for missing lines are bounded as well, which gives 1 for both addresses, 1200,
        // 1000, 192 for the first octet and 1 for the last.
        QTest::newRow("truncated")
            << "SensorSetting\n4\n3\n"
            << QVector<int>{4, 3, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1200, 0, 0, 0, 1000, 0, 0, 0, 0, 192, 0, 0, 1};
        // Without a marker the result is that of a section full of zeros; the dock does not keep
        // its earlier values.
        QTest::newRow("tag line only")
            << "KVT_LASER_05\n"
            << QVector<int>{0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1200, 0, 0, 0, 1000, 0, 0, 0, 0, 192, 0, 0, 1};
    }
    void loadSetsEveryControl()
    {
        QFETCH(QString, file);
        QFETCH(QVector<int>, expected);
        // Both passes expect the same result, because loading must not depend on the link type.
        for (int linkType : {0, 1}) {
            // Start from a dock and a record that differ from the file.
            records->scanBuffers.LinkType = 1;
            const int other[SENSOR_SETTING::ControlCount] = {3, 1, 2, 1, 60, 1, 1, 2, 61, 1, 0, 1300,
                                                             0, 1, 0, 1800, 0, 0, 0, 1, 210, 1, 2, 3};
            for (int i = 0; i < SENSOR_SETTING::ControlCount; ++i)
                setControl(QLatin1String(kControls[i]), other[i]);
            records->scanBuffers.LinkType = linkType;

            load(file);
            // First the widgets against the file, then the record against the widgets, so both are
            // known to hold the file's numbers.
            QCOMPARE(shown(), expected);
            // Every word, the Ethernet ones included while the serial link type is selected.
            QCOMPARE(wordsOf(params()), shownWords());
        }
    }

    // The mend in one line: after loading on a serial link, a following write sends the file's
    // address and Ethernet mode, not those of an earlier read.
    void loadOnSerialLinkTakesTheFilesAddress()
    {
        records->scanBuffers.LinkType = 0;
        params().SensorIPAddressHigh = 192 * 256 + 168;
        params().SensorIPAddressLow = 1 * 256 + 88;
        load(QStringLiteral("SensorSetting\n0\n0\n0\n0\n127\n0\n0\n0\n127\n0\n0\n1200\n0\n0\n0\n1780\n"
                            "1\n0\n1\n0\n200\n10\n20\n30\n"));
        // Read straight from the record, as a write to the sensor would be served from there and
        // not from the widgets.
        QCOMPARE(params().SensorEtherMode, 1);
        QCOMPARE(params().SensorScanAngle, 1);
        QCOMPARE(params().SensorIPAddressHigh, 200 * 256 + 10);
        QCOMPARE(params().SensorIPAddressLow, 20 * 256 + 30);
    }

    // The file reader bounds every parameter line as its widget does, so a file read by the
    // command line gives the record the dock would give.
    void fileBoundsMatchTheDock()
    {
        // The index serves both sides: rule i belongs to the i-th line after the marker and so to
        // kControls[i].
        for (int i = 0; i < SENSOR_SETTING::ControlCount; ++i) {
            const SensorLineRule &rule = sensorLineRule(i);
            if (QComboBox *c = combo(QLatin1String(kControls[i]))) {
                // A list bounds its line by its item count, so adding an item without raising the
                // rule's upper limit fails here.
                QVERIFY2(rule.index && rule.low == 0 && rule.high == c->count() - 1, kControls[i]);
            } else {
                QSpinBox *box = spin(QLatin1String(kControls[i]));
                // The index flag must be false for numbers: they are bounded to the nearest limit,
                // while an index outside its list falls back to 0.
                QVERIFY2(!rule.index && rule.low == box->minimum() && rule.high == box->maximum(), kControls[i]);
            }
        }
    }

    // On a serial link the Ethernet widgets sit idle but show the record's words; the file keeps
    // them, which are what a write to the sensor sends.
    void saveOnSerialLinkWritesTheRecord()
    {
        records->scanBuffers.LinkType = 0;
        params().SensorEtherMode = 1;
        params().SensorScanAngle = 1;
        params().SensorIPAddressHigh = 200 * 256 + 10;
        params().SensorIPAddressLow = 20 * 256 + 30;
        // The words were written past the widgets, which would otherwise still show the defaults,
        // such as 192 for the first octet.
        dock->UpdateParametersToDock();
        QCOMPARE(spin("Para_SensorIPAddress1")->value(), 200);
        QCOMPARE(combo("SensorEtherMode")->currentIndex(), 1);
        const QStringList lines = saved().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.mid(17, 8), QStringList({"1", "0", "1", "0", "200", "10", "20", "30"}));
    }

    void sectionRoundTrip()
    {
        records->scanBuffers.LinkType = 1;
        const int values[SENSOR_SETTING::ControlCount] = {1, 2, 1, 2, 33, 3, 2, 1, 44, 2, 1, 1200,
                                                          0, 0, 0, 1780, 1, 1, 1, 3, 199, 200, 201, 202};
        for (int i = 0; i < SENSOR_SETTING::ControlCount; ++i)
            setControl(QLatin1String(kControls[i]), values[i]);
        // Keeps the words and the text, to compare the record and a second save with them at the
        // end.
        const QVector<int> words = wordsOf(params());
        const QString text = saved();

        records->scanBuffers.LinkType = 0;
        // The reset keeps words 16 to 19, so the loop below changes two of them by hand; otherwise
        // they would match without being loaded.
        dock->ResetParameters();
        for (const char *name : {"SensorEtherMode", "SensorScanAngle", "Para_SensorIPAddress3"})
            setControl(QLatin1String(name), 0);
        // Guards the test itself: if nothing had changed, the load could do nothing and still
        // pass.
        QVERIFY(wordsOf(params()) != words);
        load(text);
        QCOMPARE(wordsOf(params()), words);
        // Saving again has to give the same text, so repeated saving and loading does not drift.
        QCOMPARE(saved(), text);
    }

    // In the window: the dock is built with it, reset when the design is cleared, keeps its
    // state through a language switch and goes with the window.
    void inTheWindow()
    {
        // The dock from init() is not used here; the window under test has its own dock and its
        // own records.
        dock.reset();
        WindowFixture w;
        Ui::MainWindow *ui = w.form();
        // A QPointer becomes null when its object is deleted, which the last check of this test
        // relies on.
        QPointer<SENSOR_SETTING> made = w.window->findChild<SENSOR_SETTING *>();
        QVERIFY(made);
        QVERIFY(!ui->Para_SensorZeroValue->isEnabled());

        // Values other than the defaults, so a language switch that reset the fields would be
        // seen.
        ui->Para_ControlMode->setCurrentIndex(2);
        ui->Para_RS485IDAddress->setValue(9);
        QCOMPARE(w.records->sensorParameters.ControlMode, 2);
        // New item texts must leave the selected index alone; a list emptied and filled again
        // could move it and write the wrong mode into the record.
        w.window->applyTexts(Language::English);
        QCOMPARE(ui->Para_ControlMode->currentText(), QStringLiteral("RS485 Interface"));
        w.window->applyTexts(Language::Chinese);
        QCOMPARE(ui->Para_ControlMode->currentText(), QString::fromUtf8("RS485通信控制"));
        QCOMPARE(ui->SensorSettingDock->windowTitle(), QString::fromUtf8("传感器设定"));
        QCOMPARE(w.records->sensorParameters.ControlMode, 2);
        QCOMPARE(w.records->sensorParameters.RS485IDAddress, 9);

        // Clearing the design has to reach widgets and record alike: mode 2 goes back to 0 and
        // address 9 to 127.
        w.window->ClearAllEditData();
        QCOMPARE(ui->Para_ControlMode->currentIndex(), 0);
        QCOMPARE(ui->Para_RS485IDAddress->value(), 127);
        QCOMPARE(w.records->sensorParameters.RS485IDAddress, 127);

        // Destroying the window must delete the dock too, and that turns the pointer null.
        w.window.reset();
        QVERIFY(!made);
    }
};

FIELDSMITH_TEST_MAIN(TestSensorSetting)
#include "tst_sensor_setting.moc"
