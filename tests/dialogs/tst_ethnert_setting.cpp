// The Ethernet settings dialog: its form and texts in both languages, and what Enter and Cancel
// emit. Its search on loopback is in tst_discovery.
#include "ethnert_setting.h"
#include "language.h"
#include "recording_prompts.h"
#include "test_main.h"

#include "ui_ethnertsetting.h"

#include <QSignalSpy>

#include <memory>

using namespace fieldsmith;

class TestEthnertSetting : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form();
    void texts_data();
    void texts();
    void enterWithEmptyList();
    void enterTyped_data();
    void enterTyped();
    void cancelEmitsNothing();

private:
    std::unique_ptr<EthnertSetting> dialog_;
    LanguageSwitch language_;
};

void TestEthnertSetting::init()
{
    language_.apply(Language::English);
    dialog_ = std::make_unique<EthnertSetting>(discoverySettingsFromEnvironment());
    dialog_->show();
}

void TestEthnertSetting::cleanup()
{
    dialog_.reset();
    language_.apply(Language::English);
}

void TestEthnertSetting::form()
{
    QCOMPARE(dialog_->objectName(), QStringLiteral("EthnertSetting"));
    QCOMPARE(dialog_->size(), QSize(288, 191));
    QCOMPARE(dialog_->windowModality(), Qt::ApplicationModal);
    QVERIFY(dialog_->form()->Eth_ComboBox->isEditable());
    QCOMPARE(dialog_->form()->Eth_ComboBox->count(), 0);
}

void TestEthnertSetting::texts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("expected");
    // Title, label, Enter, Cancel.
    QTest::newRow("English") << int(Language::English)
                             << QStringList{"Ethernet Setting", "Sensor Ethernet IP address", "OK", "Cancel"};
    QTest::newRow("Chinese") << int(Language::Chinese)
                             << QStringList{QString::fromUtf8("以太网设置"), QString::fromUtf8("传感器以太网IP地址"),
                                            QString::fromUtf8("确定"), QString::fromUtf8("取消")};
}

void TestEthnertSetting::texts()
{
    QFETCH(int, language);
    QFETCH(QStringList, expected);
    language_.apply(language == int(Language::English) ? Language::Chinese : Language::English);
    language_.apply(Language(language));
    Ui::EthnertSetting *ui = dialog_->form();
    QCOMPARE((QStringList{dialog_->windowTitle(), ui->label_IPAddress->text(), ui->Enter->text(),
                          ui->Cancel->text()}),
             expected);
}

void TestEthnertSetting::enterWithEmptyList()
{
    RecordingPrompts recorder;
    QSignalSpy addresses(dialog_.get(), &EthnertSetting::OpenEthernetSignal);
    dialog_->form()->Enter->click();
    QCOMPARE(addresses.count(), 1);
    QCOMPARE(addresses.at(0).at(0).toString(), QString());
    QVERIFY(dialog_->isHidden());
    QVERIFY(recorder.shown.isEmpty());
}

void TestEthnertSetting::enterTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("address") << "192.168.0.20" << true;
    QTest::newRow("spaces around") << " 192.168.0.20\t" << true;
    QTest::newRow("not an address") << "192.168.0.x" << false;
    QTest::newRow("ipv6 typed") << "fe80::1" << false;
}

void TestEthnertSetting::enterTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    RecordingPrompts recorder;
    QSignalSpy addresses(dialog_.get(), &EthnertSetting::OpenEthernetSignal);
    dialog_->form()->Eth_ComboBox->setEditText(typed);
    dialog_->form()->Enter->click();
    if (accepted) {
        QCOMPARE(addresses.count(), 1);
        QCOMPARE(addresses.at(0).at(0).toString(), QStringLiteral("192.168.0.20"));
        QVERIFY(recorder.shown.isEmpty());
        QVERIFY(dialog_->isHidden());
    } else {
        QCOMPARE(addresses.count(), 0);
        QCOMPARE(recorder.log(),
                 QStringList{QStringLiteral("warning|Warning|\"%1\" is not an IPv4 address. Type four numbers from "
                                            "0 to 255 separated by dots, for example 192.168.1.10.")
                                 .arg(typed.trimmed())});
        QVERIFY(dialog_->isVisible());
    }
}

void TestEthnertSetting::cancelEmitsNothing()
{
    RecordingPrompts recorder;
    QSignalSpy addresses(dialog_.get(), &EthnertSetting::OpenEthernetSignal);
    QSignalSpy modes(dialog_.get(), &EthnertSetting::OpenEthernetMode);
    // Even an address that would be refused: Cancel checks nothing.
    dialog_->form()->Eth_ComboBox->setEditText(QStringLiteral("nonsense"));
    dialog_->form()->Cancel->click();
    QVERIFY(dialog_->isHidden());
    QCOMPARE(addresses.count() + modes.count(), 0);
    QVERIFY(recorder.shown.isEmpty());
}

FIELDSMITH_TEST_MAIN(TestEthnertSetting)
#include "tst_ethnert_setting.moc"
