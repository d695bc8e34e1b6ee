/*
 * Runs the build's install step once into a temporary directory, then checks the resulting tree
 * from several sides: its file list, its programs, its menu entry, its metadata and its icons. The
 * first slot fills the tree and the later ones only read it, so they depend on it having
 * succeeded. External programs go through one helper that returns exit code and output together,
 * and the expected names come from one application id, one size list and one program list, so a
 * change there reaches several checks at once.
 */
#include "test_main.h"

#include <QDirIterator>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>

// `cmake --install` of this build into a temporary DESTDIR: the tree it leaves is exactly what a
// desktop expects, the programs run from it, and the desktop's own checkers accept its entries.
class TestInstall : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot before the others, and if it fails the rest are not run against a
    // half-filled tree.
    void initTestCase();
    void installsExactlyTheseFiles();
    void programsRunFromTheInstalledTree_data();
    void programsRunFromTheInstalledTree();
    void desktopEntryIsValidAndPointsIntoTheTree();
    void metadataIsValidAndPointsIntoTheTree();
    void iconsHaveTheirSizes_data();
    void iconsHaveTheirSizes();

private:
    struct Run {
        // Stays -1 unless the process ends normally, so a caller that compares with 0 also catches
        // a failed start, a crash or a timeout.
        int exitCode = -1;
        QString output;  // stdout and stderr together, for the failure message
    };
    static Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env = {});
    static QString tool(const QString &name);
    QString usr(const QString &relative) const { return m_root->path() + QStringLiteral("/usr/") + relative; }
    QStringList programs() const;

    // Owns the directory on disk: destroying the object removes the installed tree.
    std::unique_ptr<QTemporaryDir> m_root;
};

namespace {
const QString kAppId = QStringLiteral("io.fieldsmith.Fieldsmith");
const QList<int> kIconSizes{16, 32, 48, 64, 128, 256};
} // namespace

// With the default empty `env` the child inherits this process's environment; a caller that wants
// changes passes a full copy, not just the additions.
TestInstall::Run TestInstall::run(const QString &program, const QStringList &arguments,
                                  const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!env.isEmpty())
        process.setProcessEnvironment(env);
    process.start(program, arguments);
    Run result;
    // The limit is two minutes, in milliseconds. A program that cannot be started also ends up
    // here, because the wait then returns false.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        // Reaps the killed child before the QProcess is destroyed, which must not happen while it
        // is still running.
        process.waitForFinished();
        result.output = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
        return result;
    }
    result.exitCode = process.exitCode();
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

QString TestInstall::tool(const QString &name)
{
    // Gives an empty string when the tool is not in PATH. Callers test for that first and fail
    // rather than skip.
    return QStandardPaths::findExecutable(name);
}

// The order counts: the metadata test compares this list with the binary elements in document
// order.
QStringList TestInstall::programs() const
{
    QStringList names{QStringLiteral("fieldsmith"), QStringLiteral("fieldsmith-emulator")};
    if (FIELDSMITH_HAS_CLI)
        names << QStringLiteral("fieldsmith-cli");
    return names;
}

void TestInstall::initTestCase()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // CMake puts DESTDIR in front of the absolute prefix, so /usr/bin/fieldsmith lands in
    // <temporary directory>/usr/bin/fieldsmith and the real /usr is left alone.
    env.insert(QStringLiteral("DESTDIR"), m_root->path());
    const Run install = run(QStringLiteral(FIELDSMITH_CMAKE),
                            {QStringLiteral("--install"), QStringLiteral(FIELDSMITH_BUILD_DIR),
                             QStringLiteral("--prefix"), QStringLiteral("/usr")},
                            env);
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
}

// Nothing more: no test, benchmark or developer tool, no library or header of the build.
void TestInstall::installsExactlyTheseFiles()
{
    QStringList expected;
    for (const QString &program : programs())
        expected << QStringLiteral("usr/bin/") + program;
    expected << QStringLiteral("usr/share/applications/%1.desktop").arg(kAppId)
             << QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(kAppId);
    // One arg() call replaces both %1 marks: size 48 gives hicolor/48x48/apps.
    for (int size : kIconSizes)
        expected << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId);
    // The manuals are made by a build step of their own; when this build has them, they are installed.
    for (const QString &manual : {QStringLiteral("manual_en.pdf"), QStringLiteral("manual_cn.pdf")}) {
        if (QFileInfo::exists(QStringLiteral(FIELDSMITH_BUILD_DIR "/bin/manual/") + manual))
            expected << QStringLiteral("usr/share/fieldsmith/manual/") + manual;
    }

    QStringList installed;
    const QDir root(m_root->path());
    // Hidden and System also bring up dot files and broken links, which would otherwise slip past
    // the comparison. Directories are not listed, so an empty one goes unnoticed.
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        installed << root.relativeFilePath(it.next());
    // The iterator promises no order, so both lists are sorted before they are compared.
    installed.sort();
    expected.sort();
    QCOMPARE(installed, expected);

    for (const QString &program : programs())
        QVERIFY2(QFileInfo(usr(QStringLiteral("bin/") + program)).isExecutable(), qPrintable(program));
}

void TestInstall::programsRunFromTheInstalledTree_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    QTest::newRow("emulator") << "fieldsmith-emulator" << QStringList{"--help"} << "Usage: fieldsmith-emulator";
    QTest::newRow("program") << "fieldsmith" << QStringList{"--help"} << "--discovery-target";
    // Without the CLI in the build nothing is installed under that name, so the row must be left
    // out too.
    if (FIELDSMITH_HAS_CLI)
        QTest::newRow("cli") << "fieldsmith-cli" << QStringList{"--version"} << FIELDSMITH_VERSION;
}

void TestInstall::programsRunFromTheInstalledTree()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    const QString path = usr(QStringLiteral("bin/") + program);
    // Nothing may lead the loader back into the build tree.
    const QString readelf = tool(QStringLiteral("readelf"));
    QVERIFY2(!readelf.isEmpty(), "readelf (binutils) is missing: run scripts/install-deps.sh");
    // The dynamic section holds the library search paths (RPATH or RUNPATH), where a leftover
    // build directory would show.
    const Run dynamic = run(readelf, {QStringLiteral("-d"), path});
    QCOMPARE(dynamic.exitCode, 0);
    QVERIFY2(!dynamic.output.contains(QStringLiteral(FIELDSMITH_BUILD_DIR)), qPrintable(dynamic.output));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited library path could supply libraries the installed program cannot find by
    // itself, hiding the failure.
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    // Lets the GUI programs start on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Run result = run(path, arguments, env);
    QVERIFY2(result.exitCode == 0, qPrintable(result.output));
    QVERIFY2(result.output.contains(expected), qPrintable(result.output));
}

void TestInstall::desktopEntryIsValidAndPointsIntoTheTree()
{
    const QString entry = usr(QStringLiteral("share/applications/%1.desktop").arg(kAppId));
    const QString validate = tool(QStringLiteral("desktop-file-validate"));
    QVERIFY2(!validate.isEmpty(), "desktop-file-validate is missing: run scripts/install-deps.sh");
    const Run check = run(validate, {entry});
    // Messages printed along with a zero exit code count as failure too.
    QVERIFY2(check.exitCode == 0 && check.output.trimmed().isEmpty(), qPrintable(check.output));

    // The checker cannot know our tree: the menu entry must start an installed program and name
    // the icon installed beside it.
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QString exec, icon;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Keeps only the command: "Exec=fieldsmith %F" would give "fieldsmith", without the field
        // code.
        if (line.startsWith(QLatin1String("Exec=")))
            exec = line.mid(5).section(QLatin1Char(' '), 0, 0);
        else if (line.startsWith(QLatin1String("Icon=")))
            icon = line.mid(5);
    }
    QCOMPARE(exec, QStringLiteral("fieldsmith"));
    QVERIFY(QFileInfo(usr(QStringLiteral("bin/") + exec)).isExecutable());
    QCOMPARE(icon, kAppId);
}

void TestInstall::metadataIsValidAndPointsIntoTheTree()
{
    const QString metadata = usr(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId));
    const QString appstreamcli = tool(QStringLiteral("appstreamcli"));
    QVERIFY2(!appstreamcli.isEmpty(), "appstreamcli is missing: run scripts/install-deps.sh");
    // No network access keeps the result independent of the connection; strict mode turns warnings
    // into failures.
    const Run check = run(appstreamcli, {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                         QStringLiteral("--strict"), metadata});
    QVERIFY2(check.exitCode == 0, qPrintable(check.output));

    QFile file(metadata);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString id, launchable, version;
    QStringList binaries;
    // Matches elements at any depth. A repeated id, launchable or release replaces the earlier
    // value, while the binaries accumulate.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("id"))
            id = xml.readElementText();
        else if (xml.name() == QLatin1String("launchable"))
            launchable = xml.readElementText();
        else if (xml.name() == QLatin1String("binary"))
            binaries << xml.readElementText();
        else if (xml.name() == QLatin1String("release"))
            version = xml.attributes().value(QLatin1String("version")).toString();
    }
    // The loop also ends on malformed XML, so this check tells a full read from a broken one.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(id, kAppId);
    QVERIFY(QFileInfo::exists(usr(QStringLiteral("share/applications/") + launchable)));
    QCOMPARE(binaries, programs());
    QCOMPARE(version, QStringLiteral(FIELDSMITH_VERSION));
}

void TestInstall::iconsHaveTheirSizes_data()
{
    QTest::addColumn<int>("size");
    // The size doubles as the row name, so a failure shows which icon is meant.
    for (int size : kIconSizes)
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void TestInstall::iconsHaveTheirSizes()
{
    QFETCH(int, size);
    QImageReader reader(usr(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId)));
    // A missing or unreadable file yields an empty format and already fails here.
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    // Compares the real pixel size with the one the directory name promises.
    QCOMPARE(image.size(), QSize(size, size));
    // A tile with transparent corners, painted in the middle.
    QVERIFY(image.hasAlphaChannel());
    // Alpha runs from 0, fully transparent, to 255, opaque. For size 16 the two pixels tested are
    // (0, 0) and (8, 8).
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
}

FIELDSMITH_TEST_MAIN(TestInstall)
#include "tst_install.moc"
