/*
 * Checks the pictures that the program loads from its Qt resources. The tests are data-driven: Qt
 * Test runs a `_data` function to fill a table, then calls the test of the same name once per row,
 * which reads its values with QFETCH. One pair loads each listed path as a pixmap and as an icon
 * and measures how much of it is painted. The other compares the pixels of the lit lamps with the
 * colours expected for the outputs. Rows share no state, so a broken picture fails under its own
 * row name and the rest are still tried.
 */
#include "test_main.h"

#include <QIcon>
#include <QPixmap>

// Every picture the program refers to by resource path loads, at the size it is shown.
class TestResources : public QObject {
    Q_OBJECT

private slots:
    void picturesLoad_data();
    void picturesLoad();
    void lampsCarryTheOutputColours_data();
    void lampsCarryTheOutputColours();
};

void TestResources::picturesLoad_data()
{
    QTest::addColumn<QString>("path");
    QStringList paths{
        ":/images/openFile.png", ":/images/Save.png", ":/images/Save_as.png",
        ":/images/application-exit.png", ":/images/Undo.png", ":/images/Redot.png",
        ":/images/copy.png", ":/images/cut.png", ":/images/paste.png", ":/images/Delete.png",
        ":/images/settings.png", ":/images/distance.png", ":/images/Intensity.png",
        ":/images/dataTable.png", ":/images/Edition.png", ":/images/monitor.png",
        ":/images/SensorSetting.png", ":/images/Simulation.png", ":/images/Serial.png",
        ":/images/Ethernet.png", ":/images/upload.png", ":/images/download.png",
        ":/images/information.png", ":/images/reboot.png", ":/images/China.png",
        ":/images/English.png", ":/images/about.png", ":/images/Manual.png",
        ":/images/connected.png", ":/images/disconnected.png", ":/images/Usartsettingt.png",
        ":/images/EthernetSetting.png", ":/images/deleteAll.png", ":/images/radar.png",
        ":/images/DispCloud.png", ":/images/DispLine.png", ":/images/DispGraph.png",
        ":/images/newFile.png", ":/images/view.png", ":/images/connect.png",
        ":/images/Zoom_in.png", ":/images/Zoom_out.png", ":/images/Refresh.png",
        ":/images/signout.png", ":/images/Yellow1.png", ":/images/Orange2.png",
        ":/images/Red3.png", ":/images/GreenFault.png", ":/images/GrayFault.png",
        // Named without the slash after the colon, and without extension.
        ":images/ConnectSensor", ":images/radar", ":images/newFile",
    };
    // Adds twelve paths, Green1 to Green6 and Gray1 to Gray6.
    for (int n = 1; n <= 6; ++n)
        paths << QStringLiteral(":/images/Green%1.png").arg(n) << QStringLiteral(":/images/Gray%1.png").arg(n);
    for (const QString &path : paths)
        QTest::newRow(qPrintable(path)) << path;
}

void TestResources::picturesLoad()
{
    QFETCH(QString, path);
    // A missing or undecodable file gives a null pixmap rather than an error, so the null check is
    // what catches a wrong path.
    const QPixmap pixmap(path);
    QVERIFY(!pixmap.isNull());
    QVERIFY(pixmap.width() >= 24 && pixmap.height() >= 24);
    const QIcon icon(path);
    QVERIFY(!icon.pixmap(16, 16).isNull());
    // Not an empty canvas: a tenth of it at least is painted.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 128;
    // Multiplying avoids rounding: a 32 by 32 picture has 1024 pixels, so 103 opaque ones pass
    // (1030) and 102 do not (1020).
    QVERIFY2(opaque * 10 > image.width() * image.height(), qPrintable(QString::number(opaque)));
}

void TestResources::lampsCarryTheOutputColours_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("Out 1") << ":/images/Yellow1.png" << QColor(255, 255, 128);
    QTest::newRow("Out 2") << ":/images/Orange2.png" << QColor(255, 128, 0);
    QTest::newRow("Out 3") << ":/images/Red3.png" << QColor(255, 0, 0);
}

void TestResources::lampsCarryTheOutputColours()
{
    QFETCH(QString, path);
    QFETCH(QColor, colour);
    // A lit lamp shows its output's colour on most of its face (shading aside).
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!image.isNull());
    int near = 0, face = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            // Partly transparent edge pixels count neither for nor against the colour.
            if (c.alpha() < 255)
                continue;
            ++face;
            // The sum is formed before the comparison, so each pixel adds 0 or 1. Against (255,
            // 255, 128), a pixel of (240, 240, 110) differs by 15 + 15 + 18 = 48 and counts.
            near += qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green())
                        + qAbs(c.blue() - colour.blue()) < 60;
        }
    }
    // More than a third must match: 301 of 900 pass, 300 do not. A picture without a fully opaque
    // pixel fails too, as 0 > 0 is false.
    QVERIFY2(near * 3 > face, qPrintable(QStringLiteral("%1 of %2 pixels").arg(near).arg(face)));
}

FIELDSMITH_TEST_MAIN(TestResources)
#include "tst_resources.moc"
