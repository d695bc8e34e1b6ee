// Icons read when first drawn: the same pixels as the file's own icon, in every mode, and the
// file read only when needed.
#include "lazy_icon.h"
#include "test_main.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>

using namespace fieldsmith;

class TestLazyIcon : public QObject {
    Q_OBJECT
private slots:
    void samePixelsAsTheFile_data();
    void samePixelsAsTheFile();
    void fileReadOnlyWhenDrawn();
    void declaredIconsReachEveryObject();
    void highDpiPixmapsMatch();
};

void TestLazyIcon::samePixelsAsTheFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("mode");
    QTest::newRow("24 normal") << 24 << int(QIcon::Normal);
    QTest::newRow("16 disabled") << 16 << int(QIcon::Disabled);
    QTest::newRow("48 active") << 48 << int(QIcon::Active);
    QTest::newRow("22 selected") << 22 << int(QIcon::Selected);
}

void TestLazyIcon::samePixelsAsTheFile()
{
    QFETCH(int, size);
    QFETCH(int, mode);
    const QString file = QStringLiteral(":/images/Save.png");
    const QIcon eager(file);
    const QIcon lazy = lazyIcon(file);
    QVERIFY(!eager.isNull());
    QVERIFY(!lazy.isNull());
    const auto m = QIcon::Mode(mode);
    QCOMPARE(lazy.actualSize(QSize(size, size), m), eager.actualSize(QSize(size, size), m));
    QCOMPARE(lazy.pixmap(size, m).toImage(), eager.pixmap(size, m).toImage());
    QCOMPARE(lazy.availableSizes(m), eager.availableSizes(m));

    // Painted through QIcon::paint, as item views and styles do.
    QImage a(size + 6, size + 6, QImage::Format_ARGB32_Premultiplied), b = a;
    a.fill(Qt::white);
    b.fill(Qt::white);
    QPainter pa(&a), pb(&b);
    eager.paint(&pa, QRect(3, 3, size, size), Qt::AlignCenter, m);
    lazy.paint(&pb, QRect(3, 3, size, size), Qt::AlignCenter, m);
    pa.end();
    pb.end();
    QCOMPARE(b, a);
}

void TestLazyIcon::fileReadOnlyWhenDrawn()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("later.png"));
    // Made before its file exists: an eager icon would stay empty.
    const QIcon lazy = lazyIcon(file);
    QAction action;
    action.setIcon(lazy);
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(QColor(200, 30, 40));
    QVERIFY(picture.save(file));
    const QImage drawn = action.icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(drawn.size(), QSize(32, 32));
    QCOMPARE(drawn.pixelColor(16, 16), QColor(200, 30, 40));
    // A copy shares what was read.
    QCOMPARE(QIcon(action.icon()).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32), drawn);

    QVERIFY(lazyIcon(QString()).isNull());
}

void TestLazyIcon::declaredIconsReachEveryObject()
{
    QWidget root;
    auto *button = new QToolButton(&root);
    button->setProperty("iconFile", QStringLiteral(":/images/Undo.png"));
    auto *action = new QAction(&root);
    action->setProperty("iconFile", QStringLiteral(":/images/copy.png"));
    auto *plain = new QAction(&root);
    applyDeclaredIcons(&root);
    QCOMPARE(button->icon().pixmap(24).toImage(), QIcon(QStringLiteral(":/images/Undo.png")).pixmap(24).toImage());
    QCOMPARE(action->icon().pixmap(24).toImage(), QIcon(QStringLiteral(":/images/copy.png")).pixmap(24).toImage());
    QVERIFY(plain->icon().isNull());
}

// With high-DPI pixmaps on, QIcon scales the asked size by the screen's ratio before an engine
// sees it; the lazy icon must not scale it twice. Run a second time with QT_SCALE_FACTOR=2.
void TestLazyIcon::highDpiPixmapsMatch()
{
    const bool before = QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    const QString file = QStringLiteral(":/images/Save.png");
    const QIcon eager(file);
    const QIcon lazy = lazyIcon(file);
    for (int size : {16, 24, 48}) {
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            const QPixmap a = eager.pixmap(size, mode), b = lazy.pixmap(size, mode);
            QCOMPARE(b.size(), a.size());
            QCOMPARE(b.devicePixelRatio(), a.devicePixelRatio());
            QCOMPARE(b.toImage(), a.toImage());
            QCOMPARE(lazy.actualSize(QSize(size, size), mode), eager.actualSize(QSize(size, size), mode));
        }
    }
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, before);
}

FIELDSMITH_TEST_MAIN(TestLazyIcon)
#include "tst_lazy_icon.moc"
