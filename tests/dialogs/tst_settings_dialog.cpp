/*
 * Drives the serial settings dialog through its form widgets and compares them with the record
 * that GetSettings() returns. A new dialog in English is built before each test and destroyed
 * after it, so no choice carries over. The tests separate what the widgets show from what the
 * record holds: Enter copies the choices into the record and emits the port name, while picking a
 * baud-rate entry updates the record at once. Pseudo-terminals stand in for devices that can be
 * typed as a path but are not in the port list.
 */
#include "settings_dialog.h"
#include "ui_settingsdialog.h"

#include "language.h"
#include "test_main.h"

#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>

using fieldsmith::Language;
using fieldsmith::LanguageSwitch;

namespace {

// The window check comes first because a top-level dialog shows its text in the title bar. An
// element of an unhandled type gives a marker string that matches none of the expected texts, so
// it fails the comparison instead of passing as empty.
QString shownText(const QObject *element)
{
    if (auto *w = qobject_cast<const QWidget *>(element); w && w->isWindow())
        return w->windowTitle();
    if (auto *box = qobject_cast<const QGroupBox *>(element))
        return box->title();
    if (auto *label = qobject_cast<const QLabel *>(element))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(element))
        return button->text();
    return QStringLiteral("<no text>");
}

// The ports are listed anew on each call, so comparing with the dialog's name assumes that no port
// appeared or vanished since the dialog read its list. Without ports the result is an empty
// string.
QString firstListedPort()
{
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    return ports.isEmpty() ? QString() : ports.first().portName();
}

// A pseudo-terminal like the emulator's serial end: a real device path that no port list shows.
class PseudoTerminal {
public:
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process. The
    // path is set only if all three steps succeed, so an empty path() tells a test that no usable
    // terminal was made. ptsname() returns a shared buffer, which is copied into the string at
    // once.
    PseudoTerminal()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0)
            path_ = QString::fromLocal8Bit(ptsname(master_));
    }
    ~PseudoTerminal() { close(); }
    // Closing the master end takes the device away. Resetting the descriptor to -1 lets a test
    // call this early and the destructor call it again without closing a foreign descriptor. The
    // path is kept, so it can still be compared after the device is gone.
    void close()
    {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }
    QString path() const { return path_; }

private:
    int master_ = -1;
    QString path_;
};

} // namespace

class TestSettingsDialog : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SettingsDialog> dialog;
    LanguageSwitch language;
    Ui::SettingsDialog *ui() { return dialog->form(); }

    // Types into the custom field by key events, which pass through the validator; setting the
    // text directly would bypass it. The QVERIFY returns from this helper alone, so a caller
    // carries on after a failure here.
    void chooseCustomAndType(const QString &typed)
    {
        // The custom entry is the last one: with six entries this selects index 5. Selecting it
        // makes the box editable, and a line edit exists only then.
        ui()->baudRateBox->setCurrentIndex(ui()->baudRateBox->count() - 1);
        QVERIFY(ui()->baudRateBox->lineEdit());
        QTest::keyClicks(ui()->baudRateBox->lineEdit(), typed);
    }

private slots:
    void init()
    {
        // A test can end in Chinese, as comboEntries() does, so the language is set back before
        // the new dialog is built.
        language.apply(Language::English);
        dialog = std::make_unique<SettingsDialog>();
    }
    void cleanup() { dialog.reset(); }

    void windowAndInterface();
    void comboEntries_data();
    void comboEntries();
    void defaultsWithoutInteraction();
    void texts_data();
    void texts();
    void customBaudRate_data();
    void customBaudRate();
    void customValidatorRange();
    void leavingCustomRestoresTheList();
    void otherEntriesWaitForEnter();
    void cancelHidesAndKeepsTheRecord();
    void noPortGivesAnEmptyName();
    void typedDevicePath();
    void refillKeepsTheTypedPathOnlyWhileItExists();
};

void TestSettingsDialog::windowAndInterface()
{
    QCOMPARE(dialog->objectName(), QStringLiteral("SettingsDialog"));
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog->size(), QSize(331, 310));
    QVERIFY(!dialog->parent());
    QCOMPARE(ui()->baudRateBox->insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(ui()->serialPortInfoListBox->insertPolicy(), QComboBox::NoInsert);
    // The baud-rate box accepts typing only while its custom entry is selected, whereas the port
    // box accepts a typed device path at any time.
    QVERIFY(!ui()->baudRateBox->isEditable());
    QVERIFY(ui()->serialPortInfoListBox->isEditable());

    // The main window connects by these signatures.
    const QMetaObject *meta = dialog->metaObject();
    // indexOfSignal() and indexOfSlot() return -1 for an unknown signature. Connections made by
    // signature strings are resolved at run time, so a renamed member would still compile; this
    // check catches it.
    QVERIFY(meta->indexOfSignal("OpenSerialSignal(QString)") >= 0);
    for (const char *slot : {"update()", "fillPortsInfo()", "checkCustomBaudRatePolicy(int)"})
        QVERIFY2(meta->indexOfSlot(slot) >= 0, slot);
}

void TestSettingsDialog::comboEntries_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QVariantList>("data");
    QTest::addColumn<int>("selected");
    // The first baud rate is 576000, not 57600; "Custom" carries no data.
    QTest::newRow("baud") << "baudRateBox"
                          << QStringList{"576000", "115200", "9600", "19200", "38400", "Custom"}
                          << QVariantList{576000, 115200, 9600, 19200, 38400, QVariant()} << 0;
    QTest::newRow("data bits") << "dataBitsBox" << QStringList{"5", "6", "7", "8"}
                               << QVariantList{5, 6, 7, 8} << 3;
    // The data are QSerialPort::Parity values and do not follow the list order: Mark is listed
    // before Space but carries 5 against 4.
    QTest::newRow("parity") << "parityBox" << QStringList{"None", "Even", "Odd", "Mark", "Space"}
                            << QVariantList{0, 2, 3, 5, 4} << 0;
    // QSerialPort numbers one and a half stop bits as 3 and two as 2, so the entry at index 1
    // carries 3. Using the index in place of the data would pick the wrong setting.
    QTest::newRow("stop bits") << "stopBitsBox" << QStringList{"1", "1.5", "2"}
                               << QVariantList{1, 3, 2} << 0;
    QTest::newRow("flow control") << "flowControlBox" << QStringList{"None", "RTS/CTS", "XON/XOFF"}
                                  << QVariantList{0, 1, 2} << 0;
}

void TestSettingsDialog::comboEntries()
{
    QFETCH(QString, combo);
    QFETCH(QStringList, texts);
    QFETCH(QVariantList, data);
    QFETCH(int, selected);
    // The same texts and the same selection are expected in both languages, so a language switch
    // must neither translate these entries nor refill the box and lose the choice.
    for (Language lang : {Language::English, Language::Chinese}) {
        language.apply(lang);
        auto *box = dialog->findChild<QComboBox *>(combo);
        QVERIFY(box);
        QCOMPARE(box->count(), texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(box->itemText(i), texts[i]);
            // Validity is compared on its own because toInt() turns a missing value into 0, which
            // would look like a real entry such as no parity.
            QCOMPARE(box->itemData(i).isValid(), data[i].isValid());
            if (data[i].isValid())
                QCOMPARE(box->itemData(i).toInt(), data[i].toInt());
        }
        QCOMPARE(box->currentIndex(), selected);
    }
}

void TestSettingsDialog::defaultsWithoutInteraction()
{
    // Nothing was shown or clicked before this call, so a newly built dialog must already hold a
    // complete record that matches its preselected entries.
    const SerialSettings s = dialog->GetSettings();
    QCOMPARE(s.name, firstListedPort());
    QCOMPARE(s.baudRate, 576000);
    QCOMPARE(s.baudRateText, QStringLiteral("576000"));
    QCOMPARE(s.dataBits, int(QSerialPort::Data8));
    QCOMPARE(s.dataBitsText, QStringLiteral("8"));
    QCOMPARE(s.parity, int(QSerialPort::NoParity));
    QCOMPARE(s.parityText, QStringLiteral("None"));
    QCOMPARE(s.stopBits, int(QSerialPort::OneStop));
    QCOMPARE(s.stopBitsText, QStringLiteral("1"));
    QCOMPARE(s.flowControl, int(QSerialPort::NoFlowControl));
    QCOMPARE(s.flowControlText, QStringLiteral("None"));
}

void TestSettingsDialog::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    QTest::newRow("title") << "SettingsDialog" << "Serial Setting" << "串口设置";
    QTest::newRow("selectBox") << "selectBox" << "Serial Select" << "选择串口";
    QTest::newRow("SerialLabel") << "SerialLabel" << "Serial Number:" << "串口号:";
    QTest::newRow("parametersBox") << "parametersBox" << "Parameters Setting:" << "参数设置:";
    QTest::newRow("baudRateLabel") << "baudRateLabel" << "Baud Rate:" << "波特率:";
    QTest::newRow("dataBitsLabel") << "dataBitsLabel" << "Data Bits:" << "数据位:";
    QTest::newRow("parityLabel") << "parityLabel" << "Parity:" << "奇偶校验:";
    QTest::newRow("stopBitsLabel") << "stopBitsLabel" << "Stop Bits:" << "停止位:";
    QTest::newRow("flowControlLabel") << "flowControlLabel" << "Flow Control:" << "流控制:";
    QTest::newRow("Enter") << "Enter" << "Enter" << "确定";
    QTest::newRow("Cancel") << "Cancel" << "Cancel" << "取消";
}

void TestSettingsDialog::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    // findChild() searches the children and does not return the dialog itself, so the title row is
    // recognised by the dialog's own object name.
    const QObject *element = name == dialog->objectName() ? dialog.get() : dialog->findChild<QObject *>(name);
    QVERIFY(element);
    QCOMPARE(shownText(element), english);
    // The dialog is hidden: the switch reaches it all the same.
    language.apply(Language::Chinese);
    QCOMPARE(shownText(element), chinese);
    // Switching back shows that the texts follow the language in both directions and that the
    // English ones are not lost after the first change.
    language.apply(Language::English);
    QCOMPARE(shownText(element), english);
}

void TestSettingsDialog::customBaudRate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("baudRate");
    // The three columns follow a number from the keys to the field to the record. Typing 12a3x
    // leaves 123 in the field because the letters are refused one by one, and the record then gets
    // 123.
    QTest::newRow("250000") << "250000" << "250000" << 250000;
    QTest::newRow("empty") << "" << "" << 0;
    QTest::newRow("top of range") << "4000000" << "4000000" << 4000000;
    QTest::newRow("zero") << "0" << "0" << 0;
    QTest::newRow("letters refused") << "12a3x" << "123" << 123;
    QTest::newRow("minus refused") << "-9600" << "9600" << 9600;
    QTest::newRow("eighth digit refused") << "40000000" << "4000000" << 4000000;
    // Seven digits above the range can stand in the field; they are no baud rate.
    QTest::newRow("above range") << "4000001" << "4000001" << 0;
}

void TestSettingsDialog::customBaudRate()
{
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(int, baudRate);
    QSignalSpy opened(dialog.get(), &SettingsDialog::OpenSerialSignal);
    dialog->show();
    chooseCustomAndType(typed);
    // The field is read before Enter, to tell what the validator let through from what the record
    // makes of it. For 4000001 the field keeps all seven digits while the record below holds 0.
    QCOMPARE(ui()->baudRateBox->currentText(), field);
    QCOMPARE(ui()->baudRateBox->count(), 6);
    QTest::mouseClick(ui()->Enter, Qt::LeftButton);
    // Enter emits the signal and hides the dialog even when the baud rate came out as 0, so a
    // receiver has to expect that value.
    QCOMPARE(opened.count(), 1);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->GetSettings().baudRate, baudRate);
    // The text is compared with the resulting number, not with the keys typed: an empty field
    // gives "0" and not an empty string.
    QCOMPARE(dialog->GetSettings().baudRateText, QString::number(baudRate));
    // A typed value never becomes an entry of its own.
    QCOMPARE(ui()->baudRateBox->count(), 6);
}

void TestSettingsDialog::customValidatorRange()
{
    ui()->baudRateBox->setCurrentIndex(5);
    QVERIFY(ui()->baudRateBox->isEditable());
    // Choosing the entry empties the field and runs the update: the record holds 0 at once.
    QCOMPARE(ui()->baudRateBox->currentText(), QString());
    QCOMPARE(dialog->GetSettings().baudRate, 0);
    auto *validator = qobject_cast<const QIntValidator *>(ui()->baudRateBox->lineEdit()->validator());
    QVERIFY(validator);
    QCOMPARE(validator->bottom(), 0);
    QCOMPARE(validator->top(), 4000000);
    // The dialog owns the validator, so its lifetime is not tied to the line edit, which the combo
    // box removes when it stops being editable.
    QCOMPARE(validator->parent(), dialog.get());
}

void TestSettingsDialog::leavingCustomRestoresTheList()
{
    chooseCustomAndType(QStringLiteral("250000"));
    // Index 2 is 9600. Leaving the custom entry must remove the edit field and show the list text
    // again instead of the 250000 typed before.
    ui()->baudRateBox->setCurrentIndex(2);
    QVERIFY(!ui()->baudRateBox->isEditable());
    QCOMPARE(ui()->baudRateBox->currentText(), QStringLiteral("9600"));
    // The baud-rate entry itself updates the record, without Enter.
    QCOMPARE(dialog->GetSettings().baudRate, 9600);
    QCOMPARE(dialog->GetSettings().baudRateText, QStringLiteral("9600"));

    // Back to the custom entry: the old number is gone from the field and from the record.
    ui()->baudRateBox->setCurrentIndex(5);
    QCOMPARE(ui()->baudRateBox->currentText(), QString());
    QCOMPARE(dialog->GetSettings().baudRate, 0);
}

void TestSettingsDialog::otherEntriesWaitForEnter()
{
    QSignalSpy opened(dialog.get(), &SettingsDialog::OpenSerialSignal);
    // These indexes differ from the stored values: index 2 is 7 data bits, index 3 is Mark parity
    // with value 5, index 1 is 1.5 stop bits with value 3, and index 2 is software flow control.
    ui()->dataBitsBox->setCurrentIndex(2);
    ui()->parityBox->setCurrentIndex(3);
    ui()->stopBitsBox->setCurrentIndex(1);
    ui()->flowControlBox->setCurrentIndex(2);
    ui()->serialPortInfoListBox->setEditText(QStringLiteral("/dev/ttyS7"));
    // The widgets have changed but the record has not, so a reader of GetSettings() sees the last
    // accepted state while the user is still choosing.
    QCOMPARE(dialog->GetSettings().dataBits, int(QSerialPort::Data8));
    QCOMPARE(dialog->GetSettings().name, firstListedPort());

    QTest::mouseClick(ui()->Enter, Qt::LeftButton);
    QCOMPARE(opened.count(), 1);
    // The signal's argument and the record must carry the same name, as a receiver may use either.
    QCOMPARE(opened.first().first().toString(), QStringLiteral("/dev/ttyS7"));
    const SerialSettings s = dialog->GetSettings();
    QCOMPARE(s.name, QStringLiteral("/dev/ttyS7"));
    QCOMPARE(s.dataBits, int(QSerialPort::Data7));
    QCOMPARE(s.dataBitsText, QStringLiteral("7"));
    QCOMPARE(s.parity, int(QSerialPort::MarkParity));
    QCOMPARE(s.parityText, QStringLiteral("Mark"));
    QCOMPARE(s.stopBits, int(QSerialPort::OneAndHalfStop));
    QCOMPARE(s.stopBitsText, QStringLiteral("1.5"));
    QCOMPARE(s.flowControl, int(QSerialPort::SoftwareControl));
    QCOMPARE(s.flowControlText, QStringLiteral("XON/XOFF"));
    // The baud rate was not touched, so accepting the other entries must leave it at its default.
    QCOMPARE(s.baudRate, 576000);
}

void TestSettingsDialog::cancelHidesAndKeepsTheRecord()
{
    QSignalSpy opened(dialog.get(), &SettingsDialog::OpenSerialSignal);
    dialog->show();
    ui()->parityBox->setCurrentIndex(1);
    ui()->stopBitsBox->setCurrentIndex(2);
    ui()->serialPortInfoListBox->setEditText(QStringLiteral("/dev/ttyUSB9"));
    QTest::mouseClick(ui()->Cancel, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // Cancel must not announce a port, and the three changed widgets must leave no trace in the
    // record: index 1 would have been even parity and index 2 two stop bits.
    QCOMPARE(opened.count(), 0);
    const SerialSettings s = dialog->GetSettings();
    QCOMPARE(s.name, firstListedPort());
    QCOMPARE(s.parity, int(QSerialPort::NoParity));
    QCOMPARE(s.stopBits, int(QSerialPort::OneStop));
}

void TestSettingsDialog::noPortGivesAnEmptyName()
{
    // What fillPortsInfo() leaves behind on a machine without serial ports.
    ui()->serialPortInfoListBox->clear();
    ui()->serialPortInfoListBox->clearEditText();
    QSignalSpy opened(dialog.get(), &SettingsDialog::OpenSerialSignal);
    QTest::mouseClick(ui()->Enter, Qt::LeftButton);
    // Enter is not blocked by a missing port. The signal still goes out once with an empty name,
    // which the receiver has to handle.
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().first().toString(), QString());
    QCOMPARE(dialog->GetSettings().name, QString());
}

void TestSettingsDialog::typedDevicePath()
{
    // The terminal is declared before the port that opens it below, so it is destroyed after the
    // port and the device stays there while the port is in use.
    PseudoTerminal pty;
    QVERIFY(!pty.path().isEmpty());
    QSignalSpy opened(dialog.get(), &SettingsDialog::OpenSerialSignal);
    dialog->show();
    QLineEdit *field = ui()->serialPortInfoListBox->lineEdit();
    // The field may already hold the first listed port. Selecting its text makes the typed path
    // replace it instead of being added to it.
    field->selectAll();
    QTest::keyClicks(field, pty.path());
    QTest::mouseClick(ui()->Enter, Qt::LeftButton);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().first().toString(), pty.path());
    QCOMPARE(dialog->GetSettings().name, pty.path());

    // The path opens as a serial port: what the main window will do with it.
    QSerialPort port(dialog->GetSettings().name);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    QVERIFY(port.setBaudRate(dialog->GetSettings().baudRate));
}

void TestSettingsDialog::refillKeepsTheTypedPathOnlyWhileItExists()
{
    // The count can be taken before the terminal is opened, since a pseudo-terminal does not
    // appear in the port list.
    const int listed = QSerialPortInfo::availablePorts().size();
    PseudoTerminal pty;
    QVERIFY(!pty.path().isEmpty());
    ui()->serialPortInfoListBox->setEditText(pty.path());
    // Enter puts the path into the record. The refill below can then bring the text back from
    // there although the list does not contain it.
    QTest::mouseClick(ui()->Enter, Qt::LeftButton);

    // Shown again: the list is refilled and the path in use is still there to press Enter on.
    dialog->fillPortsInfo();
    // The path returns as edit text only; it must not be added as an entry, so the count stays
    // that of the listed ports.
    QCOMPARE(ui()->serialPortInfoListBox->count(), listed);
    QCOMPARE(ui()->serialPortInfoListBox->currentText(), pty.path());

    // Once the device is gone the list starts from its first port again.
    pty.close();
    // The device node may disappear a moment after the close, so the check is repeated for a
    // while. Refilling before it is gone would still find the path and keep it.
    QTRY_VERIFY(!QFileInfo::exists(dialog->GetSettings().name));
    dialog->fillPortsInfo();
    QCOMPARE(ui()->serialPortInfoListBox->currentText(), firstListedPort());
    // Refilling changes the widget only. The record keeps the old path, now without a device,
    // until something is accepted again.
    QCOMPARE(dialog->GetSettings().name, pty.path());
}

FIELDSMITH_TEST_MAIN(TestSettingsDialog)
#include "tst_settings_dialog.moc"
