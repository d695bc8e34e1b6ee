// The start dialog: its form and texts in both languages, and what each button emits.
#include "create.h"
#include "language.h"
#include "recording_prompts.h"
#include "test_main.h"

#include "ui_create.h"

#include <QSerialPortInfo>
#include <QSignalSpy>

#include <memory>

using namespace fieldsmith;

namespace {

QStringList payloads(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &arguments : spy)
        out << arguments.at(0).toString();
    return out;
}

} // namespace

class TestCreate : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form();
    void texts_data();
    void texts();
    void createEmitsTypeAndInterface_data();
    void createEmitsTypeAndInterface();
    void openAndQuit();
    void demoChoiceEmitsModel();
    void connectSerial();
    void connectEthernet_data();
    void connectEthernet();
    void refusedAddressInChinese();
    void serialListRefresh();

private:
    std::unique_ptr<Create> dialog_;
    LanguageSwitch language_;
};

void TestCreate::init()
{
    language_.apply(Language::English);
    // The test run points the search at a loopback port of its own.
    dialog_ = std::make_unique<Create>(discoverySettingsFromEnvironment());
    dialog_->show();
}

void TestCreate::cleanup()
{
    dialog_.reset();
    language_.apply(Language::English);
}

void TestCreate::form()
{
    Ui::Create *ui = dialog_->form();
    QCOMPARE(dialog_->objectName(), QStringLiteral("Create"));
    QCOMPARE(dialog_->size(), QSize(489, 287));
    QCOMPARE(dialog_->windowModality(), Qt::ApplicationModal);
    const Qt::WindowFlags flags = dialog_->windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint) && !flags.testFlag(Qt::WindowMinimizeButtonHint)
            && !flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(ui->Button_Create->minimumSize(), QSize(150, 70));
    for (QPushButton *button : {ui->Button_Create, ui->Button_Open, ui->Button_Connect}) {
        QCOMPARE(button->iconSize(), QSize(32, 32));
        QVERIFY(!button->icon().isNull());
    }
    for (QPushButton *refresh : {ui->Button_Refresh, ui->Button_Refresh_ETH}) {
        QCOMPARE(refresh->maximumSize(), QSize(32, 32));
        QVERIFY(refresh->text().isEmpty());
        QVERIFY(!refresh->icon().isNull());
    }
    QStringList models;
    for (int i = 0; i < ui->LaserSensorType->count(); ++i)
        models << ui->LaserSensorType->itemText(i);
    QCOMPARE(models, (QStringList{"KZ-05XX", "KZ-10XX", "KZ-20XX", "KZ-30XX", "KZ-50XX"}));
    QCOMPARE(ui->LaserSensorType->currentIndex(), 0);
    QCOMPARE(ui->ConnecttabWidget->currentIndex(), 0);
    // Addresses and device paths the lists do not offer can be typed.
    QVERIFY(ui->comboBox_Ethernet->isEditable());
    QVERIFY(ui->comboBox_Serial->isEditable());
}

void TestCreate::texts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("expected");
    // Title, Create, Open, Connect, label, the two tabs, Quit, the demo button and its tool tip.
    QTest::newRow("English") << int(Language::English)
                             << QStringList{"Welcome to Fieldsmith", "Create", "Open", "Connect",
                                            "Open Project file", "Serial", "Ethernet", "Quit",
                                            "Demo Sensor", "Try it with a simulated sensor on this computer"};
    QTest::newRow("Chinese") << int(Language::Chinese)
                             << QStringList{QString::fromUtf8("欢迎使用 Fieldsmith"), QString::fromUtf8("创建"),
                                            QString::fromUtf8("打开"), QString::fromUtf8("连接"),
                                            QString::fromUtf8("打开工程文件"), QString::fromUtf8("串口"),
                                            QString::fromUtf8("以太网"), QString::fromUtf8("退出"),
                                            QString::fromUtf8("演示传感器"),
                                            QString::fromUtf8("在本机上用模拟传感器试用")};
}

void TestCreate::texts()
{
    QFETCH(int, language);
    QFETCH(QStringList, expected);
    // Switched there and back, so a text that forgets to return fails too.
    language_.apply(language == int(Language::English) ? Language::Chinese : Language::English);
    language_.apply(Language(language));
    Ui::Create *ui = dialog_->form();
    const QStringList shown{dialog_->windowTitle(),          ui->Button_Create->text(),
                            ui->Button_Open->text(),         ui->Button_Connect->text(),
                            ui->label_OpenProject->text(),   ui->ConnecttabWidget->tabText(0),
                            ui->ConnecttabWidget->tabText(1), ui->Button_Quit->text(),
                            ui->Button_Demo->text(),         ui->Button_Demo->toolTip()};
    QCOMPARE(shown, expected);
    QCOMPARE(ui->LaserSensorType->itemText(2), QStringLiteral("KZ-20XX"));
}

void TestCreate::createEmitsTypeAndInterface_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("tab");
    QTest::newRow("KZ-20XX over Ethernet") << 2 << 1;
    QTest::newRow("KZ-05XX over serial") << 0 << 0;
    QTest::newRow("KZ-50XX over serial") << 4 << 0;
}

void TestCreate::createEmitsTypeAndInterface()
{
    QFETCH(int, model);
    QFETCH(int, tab);
    Ui::Create *ui = dialog_->form();
    ui->LaserSensorType->setCurrentIndex(model);
    ui->ConnecttabWidget->setCurrentIndex(tab);
    QStringList order;
    int typeSeen = -1;
    // The pointer is only valid while the signal is delivered, so it is read there.
    connect(dialog_.get(), &Create::CreateSignal, this, [&](DEVICETYPE *type) {
        typeSeen = *type;
        order << "type";
    });
    connect(dialog_.get(), &Create::CreateInterface, this, [&](int index) {
        order << "interface " + QString::number(index);
    });
    QSignalSpy others(dialog_.get(), &Create::OpenSerialSignal);
    ui->Button_Create->click();
    QCOMPARE(typeSeen, model);
    QCOMPARE(order, (QStringList{"type", "interface " + QString::number(tab)}));
    QVERIFY(dialog_->isHidden());
    QCOMPARE(others.count(), 0);
}

// The demo button names the model selected and nothing else; the dialog goes.
void TestCreate::demoChoiceEmitsModel()
{
    Ui::Create *ui = dialog_->form();
    ui->LaserSensorType->setCurrentIndex(3);
    QSignalSpy demo(dialog_.get(), &Create::demoSensorChosen);
    QSignalSpy create(dialog_.get(), &Create::CreateSignal);
    QSignalSpy serial(dialog_.get(), &Create::OpenSerialSignal);
    QSignalSpy ethernet(dialog_.get(), &Create::OpenEthernetSignal);
    ui->Button_Demo->click();
    QCOMPARE(demo.count(), 1);
    QCOMPARE(demo.at(0).at(0).toInt(), 3);
    QCOMPARE(create.count() + serial.count() + ethernet.count(), 0);
    QVERIFY(dialog_->isHidden());
}

void TestCreate::openAndQuit()
{
    QSignalSpy open(dialog_.get(), &Create::OpenProjectSignal);
    QSignalSpy quit(dialog_.get(), &Create::QuitSignal);
    dialog_->form()->Button_Open->click();
    QCOMPARE(open.count(), 1);
    QCOMPARE(quit.count(), 0);
    QVERIFY(dialog_->isHidden());

    dialog_->show();
    bool visibleWhenAsked = false;
    connect(dialog_.get(), &Create::QuitSignal, this, [&] { visibleWhenAsked = dialog_->isVisible(); });
    dialog_->form()->Button_Quit->click();
    QCOMPARE(quit.count(), 1);
    // The window is asked to close before the dialog goes.
    QVERIFY(visibleWhenAsked);
    QVERIFY(dialog_->isHidden());
    QCOMPARE(open.count(), 1);
}

void TestCreate::connectSerial()
{
    Ui::Create *ui = dialog_->form();
    QSignalSpy serial(dialog_.get(), &Create::OpenSerialSignal);
    QSignalSpy ethernet(dialog_.get(), &Create::OpenEthernetSignal);
    // A pseudo-terminal is not among the listed ports; it is typed.
    ui->comboBox_Serial->setEditText(QStringLiteral("/dev/pts/7"));
    ui->comboBox_Ethernet->setEditText(QStringLiteral("not looked at"));
    ui->Button_Connect->click();
    QCOMPARE(payloads(serial), QStringList{QStringLiteral("/dev/pts/7")});
    QCOMPARE(ethernet.count(), 0);
    QVERIFY(dialog_->isHidden());
}

void TestCreate::connectEthernet_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<QStringList>("prompts");
    const QString refused = QStringLiteral("warning|Warning|\"%1\" is not an IPv4 address. Type four numbers "
                                           "from 0 to 255 separated by dots, for example 192.168.1.10.");
    QTest::newRow("empty list") << QString() << QStringList{QString()} << QStringList{};
    QTest::newRow("typed address") << "10.0.0.5" << QStringList{"10.0.0.5"} << QStringList{};
    QTest::newRow("spaces around") << "  10.0.0.5 " << QStringList{"10.0.0.5"} << QStringList{};
    QTest::newRow("three parts") << "192.168.1" << QStringList{} << QStringList{refused.arg("192.168.1")};
    QTest::newRow("host name") << "sensor.local" << QStringList{} << QStringList{refused.arg("sensor.local")};
    QTest::newRow("out of range") << "192.168.1.300" << QStringList{}
                                  << QStringList{refused.arg("192.168.1.300")};
}

void TestCreate::connectEthernet()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, emitted);
    QFETCH(QStringList, prompts);
    RecordingPrompts recorder;
    Ui::Create *ui = dialog_->form();
    ui->ConnecttabWidget->setCurrentIndex(1);
    if (!typed.isEmpty())
        ui->comboBox_Ethernet->setEditText(typed);
    QSignalSpy ethernet(dialog_.get(), &Create::OpenEthernetSignal);
    QSignalSpy serial(dialog_.get(), &Create::OpenSerialSignal);
    ui->Button_Connect->click();
    QCOMPARE(payloads(ethernet), emitted);
    QCOMPARE(serial.count(), 0);
    QCOMPARE(recorder.log(), prompts);
    // A refused address leaves the dialog open for a correction.
    QCOMPARE(dialog_->isVisible(), emitted.isEmpty());
}

void TestCreate::refusedAddressInChinese()
{
    language_.apply(Language::Chinese);
    RecordingPrompts recorder;
    dialog_->form()->ConnecttabWidget->setCurrentIndex(1);
    dialog_->form()->comboBox_Ethernet->setEditText(QStringLiteral("1.2.3"));
    dialog_->form()->Button_Connect->click();
    QCOMPARE(recorder.log(),
             QStringList{QString::fromUtf8("warning|警告|“1.2.3”不是 IPv4 地址。请输入以点分隔的四个 0 到 255 "
                                           "之间的数字，例如 192.168.1.10。")});
}

void TestCreate::serialListRefresh()
{
    QComboBox *list = dialog_->form()->comboBox_Serial;
    list->addItem(QStringLiteral("/dev/pts/7"));
    dialog_->form()->Button_Refresh->click();
    QStringList expected;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        expected << port.portName();
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->itemText(i);
    QCOMPARE(shown, expected);
}

FIELDSMITH_TEST_MAIN(TestCreate)
#include "tst_create.moc"
