/*
 * Turns a command line into one run of the program and an exit code. runCli parses the arguments
 * into an Options value, answers help and version itself, and hands the rest to Cli, whose run()
 * picks a method by the command's name. Those methods load designs from files, talk to sensors
 * through SensorSession objects driven by a local event loop, or pass the options on to the
 * vehicle and recording commands. Results go to the out stream, errors and progress to err.
 * Options must be filled before Cli is built, because Cli keeps a reference to it and copies the
 * time-out in its constructor.
 */
#include "cli_app.h"

#include "area_geometry.h"
#include "commissioning_report.h"
#include "design_compare.h"
#include "design_file.h"
#include "design_fingerprint.h"
#include "device_type.h"
#include "discovery_search.h"
#include "frame_codec.h"
#include "link_config.h"
#include "recording_commands.h"
#include "sensor_session.h"
#include "sensor_url.h"
#include "vehicle_commands.h"
#include "wire_check.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace fieldsmith {

namespace {

// The parsed command line. Numbers that a command may have to insist on start outside their legal
// range, so that "not given" can be told from any value parseInt lets through.
struct Options {
    QString command;
    QStringList positional;
    QStringList sensors;
    QString output;
    QString target;
    QString vehicle;
    QString base;
    // -1 means not given: read then refuses to start, while the recording commands fall back to
    // model 0.
    int model = -1;
    int jobs = 0;     // 0: all at once
    int waitMs = 1000;
    int timeoutMs = 2000;
    // Stays -1 unless --seconds is given, which is how record notices that it is missing.
    int seconds = -1;
    int group = -2;   // -2 not given, -1 --follow-inputs
    QString recording;
    bool csv = false;
    bool json = false;
    bool verify = false;
    bool force = false;
    bool quiet = false;
    bool help = false;
    bool version = false;
};

// Which options each command takes; --quiet and --timeout go everywhere they mean something.
bool optionAllowed(const QString &command, const QString &option)
{
    // Names stand here in the form parseOptions looks them up: -o and never --output, which it
    // rewrites first. An option missing from a command's list is refused before its value is read,
    // so a new option needs an entry here as well as a branch in the parser.
    static const QHash<QString, QStringList> allowed = {
        {QStringLiteral("validate"), {}},
        {QStringLiteral("show"), {QStringLiteral("--json")}},
        {QStringLiteral("convert"), {QStringLiteral("--force")}},
        {QStringLiteral("read"), {QStringLiteral("--sensor"), QStringLiteral("--model"), QStringLiteral("-o"), QStringLiteral("--timeout")}},
        {QStringLiteral("write"), {QStringLiteral("--sensor"), QStringLiteral("--verify"), QStringLiteral("--force"), QStringLiteral("--jobs"), QStringLiteral("--timeout")}},
        {QStringLiteral("diff"), {QStringLiteral("--timeout")}},
        {QStringLiteral("report"), {QStringLiteral("-o"), QStringLiteral("--vehicle"), QStringLiteral("--force")}},
        {QStringLiteral("discover"), {QStringLiteral("--target"), QStringLiteral("--wait")}},
        {QStringLiteral("generate"), {QStringLiteral("--vehicle"), QStringLiteral("--model"), QStringLiteral("--base"), QStringLiteral("-o")}},
        {QStringLiteral("check"), {QStringLiteral("--vehicle"), QStringLiteral("--json")}},
        {QStringLiteral("record"), {QStringLiteral("--sensor"), QStringLiteral("--seconds"), QStringLiteral("--model"), QStringLiteral("-o"), QStringLiteral("--timeout")}},
        {QStringLiteral("evaluate"), {QStringLiteral("--recording"), QStringLiteral("--group"), QStringLiteral("--follow-inputs"), QStringLiteral("--json")}},
        {QStringLiteral("export"), {QStringLiteral("--csv"), QStringLiteral("-o")}},
    };
    return allowed.value(command).contains(option);
}

// The whole text must be a number within low and high, both included: "20x" and an empty text
// fail. On failure *out keeps its default, so the caller only has to report the error.
bool parseInt(const QString &text, int low, int high, int *out)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        return false;
    *out = value;
    return true;
}

// Fills *o from left to right and stops at the first error, whose text goes to *error. Only the
// form of the command line is judged here; whether a command has the files and sensors it needs is
// checked by its method in Cli.
bool parseOptions(const QStringList &arguments, Options *o, QString *error)
{
    int i = 0;
    // --help and --version may stand alone.
    for (const QString &a : arguments) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            o->help = true;
        else if (a == QLatin1String("--version"))
            o->version = true;
    }
    // Returning here leaves the command and the other options unread, so help is given even beside
    // an unknown command or a wrong option.
    if (o->help || o->version)
        return true;
    if (arguments.isEmpty()) {
        *error = QStringLiteral("no command given");
        return false;
    }
    o->command = arguments[i++];
    static const QStringList commands = {"validate", "show",  "convert", "read",     "write",  "diff",
                                         "report",   "discover", "generate", "check", "record", "evaluate",
                                         "export"};
    if (!commands.contains(o->command)) {
        *error = QStringLiteral("unknown command '%1'").arg(o->command);
        return false;
    }
    for (; i < arguments.size(); ++i) {
        const QString a = arguments[i];
        if (a == QLatin1String("--quiet") || a == QLatin1String("-q")) {
            o->quiet = true;
            continue;
        }
        // A lone "-" counts as a positional argument; any other text with a leading dash is taken
        // as an option. A value that begins with a dash does not come through here, because the
        // option before it has already consumed it.
        if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            o->positional << a;
            continue;
        }
        QString name = a;
        QString value;
        bool hasValue = false;
        const int eq = a.indexOf(QLatin1Char('='));
        // Only long options may carry their value after "=", and the split is at the first one:
        // "--sensor=serial:PATH?baud=9600" gives the name "--sensor" and the value
        // "serial:PATH?baud=9600". "-o=FILE" stays whole and is then refused as an unknown option.
        if (a.startsWith(QLatin1String("--")) && eq > 0) {
            name = a.left(eq);
            value = a.mid(eq + 1);
            hasValue = true;
        }
        // Rewritten before the table is asked, so that both spellings share one entry and one
        // branch below.
        if (name == QLatin1String("--output"))
            name = QStringLiteral("-o");
        if (!optionAllowed(o->command, name)) {
            *error = QStringLiteral("%1 takes no option %2").arg(o->command, name);
            return false;
        }
        // These options stand alone and take no value. The assignment further down names --json,
        // --verify and --csv and ends in --force for whatever is left, so a flag added to this
        // list needs its own branch there or it would switch on force.
        const bool flag = name == QLatin1String("--json") || name == QLatin1String("--verify")
            || name == QLatin1String("--force") || name == QLatin1String("--csv")
            || name == QLatin1String("--follow-inputs");
        if (flag) {
            if (hasValue) {
                *error = QStringLiteral("%1 takes no value").arg(name);
                return false;
            }
            if (name == QLatin1String("--follow-inputs")) {
                // The two options share the field group, so each checks for the other's mark and
                // the order on the command line does not matter: here a group of 0 or more means
                // --group came first, and in the --group branch -1 means --follow-inputs did.
                if (o->group >= 0) {
                    *error = QStringLiteral("--group and --follow-inputs exclude each other");
                    return false;
                }
                o->group = -1;
                continue;
            }
            (name == QLatin1String("--json") ? o->json
             : name == QLatin1String("--verify") ? o->verify
             : name == QLatin1String("--csv")    ? o->csv
                                                 : o->force) = true;
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                *error = QStringLiteral("%1 needs a value").arg(name);
                return false;
            }
            // The next argument is taken as it stands, even with a leading dash, and the index
            // moves past it so that the loop does not read it again.
            value = arguments[++i];
        }
        if (name == QLatin1String("--sensor")) {
            // The one option that adds up when repeated; for the others that take a value the last
            // one given wins.
            o->sensors << value;
        } else if (name == QLatin1String("-o")) {
            o->output = value;
        } else if (name == QLatin1String("--target")) {
            o->target = value;
        } else if (name == QLatin1String("--vehicle")) {
            o->vehicle = value;
        } else if (name == QLatin1String("--base")) {
            o->base = value;
        } else if (name == QLatin1String("--model")) {
            // The upper limit follows DeviceTypeCount while the message spells out 4, so the two
            // have to change together. The same holds for GroupCount and the 63 in the message of
            // --group.
            if (!parseInt(value, 0, DeviceTypeCount - 1, &o->model)) {
                *error = QStringLiteral("--model must be 0 to 4");
                return false;
            }
        } else if (name == QLatin1String("--jobs")) {
            if (!parseInt(value, 1, 1000, &o->jobs)) {
                *error = QStringLiteral("--jobs must be 1 to 1000");
                return false;
            }
        } else if (name == QLatin1String("--wait")) {
            if (!parseInt(value, 0, 600000, &o->waitMs)) {
                *error = QStringLiteral("--wait must be 0 to 600000 milliseconds");
                return false;
            }
        } else if (name == QLatin1String("--recording")) {
            o->recording = value;
        } else if (name == QLatin1String("--seconds")) {
            if (!parseInt(value, 1, 24 * 3600, &o->seconds)) {
                *error = QStringLiteral("--seconds must be 1 to 86400");
                return false;
            }
        } else if (name == QLatin1String("--group")) {
            if (o->group == -1) {
                *error = QStringLiteral("--group and --follow-inputs exclude each other");
                return false;
            }
            if (!parseInt(value, 0, AreaModel::GroupCount - 1, &o->group)) {
                *error = QStringLiteral("--group must be 0 to 63");
                return false;
            }
        } else if (name == QLatin1String("--timeout")) {
            if (!parseInt(value, 10, 600000, &o->timeoutMs)) {
                *error = QStringLiteral("--timeout must be 10 to 600000 milliseconds");
                return false;
            }
        }
    }
    return true;
}

// A group counts as used as soon as one of its three outputs has a vertex.
bool hasAreas(const AreaGroup &group)
{
    return !group.out1Points.isEmpty() || !group.out2Points.isEmpty() || !group.out3Points.isEmpty();
}

// Builds the text that show prints. Damage comes before the model, so that a reader sees it ahead
// of the figures taken from the damaged file; only the first problem is quoted beside the number
// of problems.
QString summaryOf(const QString &name, const Design &design, const QStringList &damage)
{
    QString text;
    QTextStream s(&text);
    s << "File: " << name << '\n';
    if (!damage.isEmpty())
        s << "Damaged: " << damage.size() << (damage.size() == 1 ? " problem, " : " problems, ") << "the first "
          << damage.first() << " (validate lists them)\n";
    s << "Model: " << deviceTypeInfo(design.deviceType).modelText << " (" << design.deviceType << ")\n";
    s << "Fingerprint: " << designFingerprint(design) << '\n';
    int used = 0;
    for (const AreaGroup &g : design.groups)
        used += hasAreas(g) ? 1 : 0;
    s << "Groups with areas: " << used << '\n';
    for (int g = 0; g < design.groups.size(); ++g) {
        const AreaGroup &group = design.groups[g];
        if (!hasAreas(group))
            continue;
        s << "  Group " << g << ':';
        // A group that is listed at all shows its three outputs, also those with 0 vertices.
        // Outputs count from 0 in the code and from 1 in the text, so k = 0 prints as "Out 1".
        for (int k = 0; k < 3; ++k) {
            const int n = group.points(k).size();
            s << (k ? ", " : " ") << "Out " << (k + 1) << ' ' << shapeName(group.shape(k)) << ' ' << n
              << (n == 1 ? " vertex" : " vertices");
        }
        s << '\n';
    }
    return text;
}

// The names of a diff's two sides: "file" and "sensor" when one is each, the two file names
// when both are files (the paths as given when the names are the same), the two URLs when both
// are sensors.
struct DiffSides {
    QString a, b;
};

DiffSides diffSides(const QString &a, const QString &b)
{
    const bool sensorA = looksLikeSensorUrl(a);
    const bool sensorB = looksLikeSensorUrl(b);
    // With one side of each kind the short words are enough to tell them apart, whichever side the
    // sensor is on.
    if (sensorA != sensorB)
        return {sensorA ? QStringLiteral("sensor") : QStringLiteral("file"),
                sensorB ? QStringLiteral("sensor") : QStringLiteral("file")};
    if (sensorA)
        return {a, b};
    const QString nameA = QFileInfo(a).fileName();
    const QString nameB = QFileInfo(b).fileName();
    // "old/a.json" and "new/b.json" become "a.json" and "b.json", but "old/a.json" and
    // "new/a.json" keep their paths, since two equal names would not tell the sides apart.
    return nameA == nameB ? DiffSides{a, b} : DiffSides{nameA, nameB};
}

// The vertex a side itself holds where the wire's order has vertex `index` at `wirePoint`: a
// Polygon's or Rectangle's own vertex in angle order, with all its digits; for the other shapes,
// whose vertices the wire carries as degrees and radii, the side's own vertex nearest to it.
QPoint ownVertex(const AreaGroup &group, int output, int index, const QPoint &wirePoint)
{
    const QVector<QPoint> &points = group.points(output);
    const int shape = group.shape(output);
    if (shape == Polygon || shape == Rectangle) {
        // The index counts in the wire's order, not in the order the points are stored, so the
        // points are put in that order first. An index outside the ordered list falls through to
        // the search for the nearest vertex.
        const QVector<QPoint> ordered = radialOrder(points, frame::AreaSlotsPerOutput);
        if (index >= 0 && index < ordered.size())
            return ordered[index];
    }
    // This is also the answer when the output has no vertices at all: the wire's point is then the
    // best there is.
    QPoint nearest = wirePoint;
    // A negative distance means that no vertex has been looked at yet. Because the test below is
    // strict, the first of two equally near vertices is kept.
    double best = -1;
    for (const QPoint &p : points) {
        const double d = std::hypot(double(p.x() - wirePoint.x()), double(p.y() - wirePoint.y()));
        if (best < 0 || d < best) {
            best = d;
            nearest = p;
        }
    }
    return nearest;
}

QString pointText(const QPoint &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

// One difference of a diff, each value under its side's name, each vertex in its side's own
// coordinates, for example
// "Group 17, Out 1, vertex 3: file (0, 2017), sensor (3, 2017), 3.0 mm off".
QString describeDiff(const DesignDifference &d, const DiffSides &sides, const Design &a, const Design &b)
{
    // Passing the four texts to one arg() call replaces the markers in a single pass, so a file
    // name that itself contains something like "%2" is printed as it is and not filled in.
    const auto values = [&](const QString &x, const QString &y) {
        return QStringLiteral("%1 %2, %3 %4").arg(sides.a, x, sides.b, y);
    };
    // Every kind but Vertex is finished inside the switch, with "written" shown under side a and
    // "read" under side b. The caller must therefore give the designs in the order compareDesigns
    // had them.
    switch (d.kind) {
    case DesignDifference::SensorParameter:
        return QStringLiteral("Sensor parameter %1: ").arg(d.name)
            + values(QString::number(d.written), QString::number(d.read));
    case DesignDifference::AreaParameter:
    case DesignDifference::CaseChannel:
        return QStringLiteral("Group %1, %2: ").arg(d.group).arg(d.name)
            + values(QString::number(d.written), QString::number(d.read));
    case DesignDifference::Shape:
        return QStringLiteral("Group %1, Out %2, shape: ").arg(d.group).arg(d.output + 1)
            + values(shapeName(int(d.written)), shapeName(int(d.read)));
    case DesignDifference::Vertex:
        break;
    }
    // Groups are numbered from 0 in the text as in the code, outputs and vertices from 1: group
    // 17, output 0, vertex 2 reads "Group 17, Out 1, vertex 3".
    const QString where = QStringLiteral("Group %1, Out %2, vertex %3: ").arg(d.group).arg(d.output + 1).arg(d.vertex + 1);
    // Stands in for a group that one design does not have. Having no vertices, it makes ownVertex
    // return the wire's point instead of reading past the end of the list. It must outlive the two
    // references below, which may refer to it.
    const AreaGroup none;
    const AreaGroup &ga = d.group < a.groups.size() ? a.groups[d.group] : none;
    const AreaGroup &gb = d.group < b.groups.size() ? b.groups[d.group] : none;
    const QPoint pa = d.hasWrittenPoint ? ownVertex(ga, d.output, d.vertex, d.writtenPoint) : QPoint();
    const QPoint pb = d.hasReadPoint ? ownVertex(gb, d.output, d.vertex, d.readPoint) : QPoint();
    // A vertex that only one side has gets no distance, as there is nothing to measure to.
    if (!d.hasReadPoint)
        return where + QStringLiteral("%1 %2, not in %3").arg(sides.a, pointText(pa), sides.b);
    if (!d.hasWrittenPoint)
        return where + QStringLiteral("not in %1, %2 %3").arg(sides.a, sides.b, pointText(pb));
    // Measured between the sides' own vertices, the same two points that are printed, so the
    // reader can work the figure out again from the line.
    const double off = std::hypot(double(pa.x() - pb.x()), double(pa.y() - pb.y()));
    return where + values(pointText(pa), pointText(pb)) + QStringLiteral(", %1 mm off").arg(off, 0, 'f', 1);
}

// One command run. It owns neither the options nor the streams and only refers to them, so all
// three must outlive it. The command methods return the exit code and have already printed the
// reason when it is not ExitOk.
class Cli {
public:
    // Progress lines need a terminal, because they rewrite themselves with control sequences that
    // would only litter a log file.
    Cli(const Options &o, QTextStream &out, QTextStream &err, bool errIsTerminal)
        : o_(o), out_(out), err_(err), progress_(errIsTerminal && !o.quiet)
    {
        // Only the response time-out comes from the command line; the other timings keep the
        // defaults of LinkTimings.
        timings_.responseTimeoutMs = o.timeoutMs;
    }

    // Runs the one check the commands share, that no output overwrites an input, before any
    // command can open a file, and then calls the command.
    int run()
    {
        const QString &c = o_.command;
        // An output is never one of the inputs: writing it would destroy what is being read.
        QStringList inputs = o_.positional;
        QString output = o_.output;
        // convert names its output as the second positional argument, so it is moved from the
        // inputs to the output. With any other count it stays where it is, and convert() reports
        // the wrong usage itself.
        if (c == QLatin1String("convert") && inputs.size() == 2)
            output = inputs.takeLast();
        inputs << o_.vehicle << o_.base << o_.recording;
        for (const QString &input : inputs) {
            // Options that were not given are empty texts in this list and are skipped, as is the
            // whole comparison for a command without an output.
            if (!output.isEmpty() && !input.isEmpty() && isSameFile(input, output))
                return usage(QStringLiteral("the output %1 is the input %2; nothing was written").arg(output, input));
        }
        if (c == QLatin1String("validate"))
            return validate();
        if (c == QLatin1String("show"))
            return show();
        if (c == QLatin1String("convert"))
            return convert();
        if (c == QLatin1String("read"))
            return read();
        if (c == QLatin1String("write"))
            return write();
        if (c == QLatin1String("diff"))
            return diff();
        if (c == QLatin1String("report"))
            return report();
        if (c == QLatin1String("generate"))
            return runGenerate(vehicleCommand(), out_, err_);
        if (c == QLatin1String("check"))
            return runCheck(vehicleCommand(), out_, err_);
        if (c == QLatin1String("record"))
            return record();
        if (c == QLatin1String("evaluate"))
            return evaluate();
        if (c == QLatin1String("export"))
            return exportCsv();
        // Only discover is left: parseOptions has turned away names that are not in its list of
        // commands, so a command added there without a line here would end up as a search for
        // sensors.
        return discover();
    }

private:
    // Copies the options that generate and check need into the form their functions take. No
    // arguments are tested for these two commands on this side.
    VehicleCommand vehicleCommand() const
    {
        VehicleCommand c;
        c.positional = o_.positional;
        c.vehicle = o_.vehicle;
        c.base = o_.base;
        c.output = o_.output;
        c.model = o_.model;
        c.json = o_.json;
        c.quiet = o_.quiet;
        return c;
    }

    // What the file's reader forgave, and why nothing was written.
    void refuseDamaged(const QString &path, const QStringList &damage, const QString &hint)
    {
        // The problems come first and the refusal last, so that the reason and the hint about
        // --force end up at the bottom of the terminal.
        for (const QString &p : damage)
            err_ << path << ": " << p << '\n';
        err_ << "fieldsmith-cli: nothing was written (" << hint << ")\n";
        err_.flush();
    }

    // Returns the exit code so that a method can report wrong usage and leave in one statement.
    int usage(const QString &why)
    {
        err_ << "fieldsmith-cli: " << why << "\n(fieldsmith-cli --help lists the commands)\n";
        err_.flush();
        return ExitUsage;
    }

    // On failure the error has been printed with the path, and the caller only returns ExitUsage.
    // A caller that wants to know what the reader forgave passes damage; a true result alone does
    // not say that the file was undamaged.
    bool load(const QString &path, Design *design, SensorLinesAsGiven *asGiven = nullptr, QStringList *damage = nullptr)
    {
        QString error;
        if (loadDesign(path, design, &error, damage, asGiven))
            return true;
        err_ << "fieldsmith-cli: " << path << ": " << error << '\n';
        err_.flush();
        return false;
    }

    // Parses one URL, with the port of NetworkEndpoints as the default, and prints the error
    // itself, as load does.
    bool sensorUrl(const QString &text, SensorUrl *url)
    {
        QString error;
        if (parseSensorUrl(text, NetworkEndpoints().sensorPort, url, &error))
            return true;
        err_ << "fieldsmith-cli: " << error << '\n';
        err_.flush();
        return false;
    }

    // Goes through all the files even after a bad one. The exit code can only rise: a damaged file
    // makes it 1, an unreadable one 2, and a damaged file after that leaves it at 2.
    int validate()
    {
        if (o_.positional.isEmpty())
            return usage(QStringLiteral("validate needs at least one FILE"));
        int code = ExitOk;
        for (const QString &path : o_.positional) {
            Design design;
            QString error;
            QStringList damage;
            SensorLinesAsGiven asGiven{};
            if (!loadDesign(path, &design, &error, &damage, &asGiven)) {
                err_ << "fieldsmith-cli: " << path << ": " << error << '\n';
                code = std::max<int>(code, ExitUsage);
                continue;
            }
            // What the file's reader had to forgive is not the design the file was meant to hold.
            const QStringList problems = damage + wireProblems(design, asGiven);
            // Problems are the result of this command and go to the out stream; only a file that
            // could not be loaded is reported on err.
            if (problems.isEmpty()) {
                out_ << path << ": ok\n";
                continue;
            }
            code = std::max<int>(code, ExitInvalidOrDifferent);
            for (const QString &p : problems)
                out_ << path << ": " << p << '\n';
        }
        return code;
    }

    // A damaged file is still shown and the exit code stays ExitOk; the damage is part of the text
    // or the JSON instead.
    int show()
    {
        if (o_.positional.size() != 1)
            return usage(QStringLiteral("show needs exactly one FILE"));
        Design design;
        QStringList damage;
        if (!load(o_.positional[0], &design, nullptr, &damage))
            return ExitUsage;
        if (o_.json)
            out_ << QString::fromUtf8(designToJson(design, damage));
        else
            out_ << summaryOf(QFileInfo(o_.positional[0]).fileName(), design, damage);
        return ExitOk;
    }

    int convert()
    {
        if (o_.positional.size() != 2)
            return usage(QStringLiteral("convert needs IN and OUT"));
        // Tested before the input is loaded, since the extension of OUT alone decides the format.
        if (designFormatOf(o_.positional[1]) == DesignFormat::Unknown)
            return usage(QStringLiteral("OUT must end in .json or a model's extension (.RQ05 ... .RQ50)"));
        Design design;
        QStringList damage;
        if (!load(o_.positional[0], &design, nullptr, &damage))
            return ExitUsage;
        if (!damage.isEmpty()) {
            const bool toJson = designFormatOf(o_.positional[1]) == DesignFormat::Json;
            // Damage gets through only with both --force and a .json output. Without --force the
            // hint explains the option; with --force and a project file as output it explains why
            // that is not enough.
            if (!o_.force || !toJson) {
                refuseDamaged(o_.positional[0], damage,
                              o_.force ? QStringLiteral("a project file cannot say that its design is damaged; "
                                                        "--force converts a damaged file to .json only, which records the damage")
                                       : QStringLiteral("--force converts a damaged file as it was read, into .json only, "
                                                        "which records the damage"));
                return ExitInvalidOrDifferent;
            }
        }
        QString error;
        // The damage list goes along so that the JSON can record it. For an undamaged file it is
        // empty, and a damaged one gets here only on its way to JSON.
        if (!saveDesign(o_.positional[1], design, &error, damage)) {
            err_ << "fieldsmith-cli: " << o_.positional[1] << ": " << error << '\n';
            return ExitUsage;
        }
        return ExitOk;
    }

    // Runs the sessions, at most `jobs` at once, printing a line for each as it ends.
    void runSessions(std::vector<std::unique_ptr<SensorSession>> &sessions, SensorJob::Kind job, const Design &design, int jobs,
                     bool summaryLines, const QString &fingerprintWritten)
    {
        // The counters and startMore live in this frame, and the slots refer to them. The loop is
        // the context object of the connections, so they are cut when it is destroyed on return,
        // although the sessions themselves belong to the caller and live on.
        QEventLoop loop;
        size_t next = 0;
        int running = 0;
        size_t ended = 0;
        // Starts sessions until the limit is reached, and is called again whenever one ends. With
        // 5 sessions and jobs = 2 it starts the first two; when either ends, running drops to 1
        // and the third starts. jobs = 0 sets no limit.
        std::function<void()> startMore = [&] {
            while (next < sessions.size() && (jobs <= 0 || running < jobs)) {
                SensorSession *s = sessions[next++].get();
                // Both next and running are updated before start(), so the counts are right even
                // if a session should end inside that call and bring startMore in again.
                ++running;
                // The pointer s is captured by value because it is a local of this turn of the
                // loop; the rest is captured by reference and lasts until exec() has returned.
                QObject::connect(s, &SensorSession::finished, &loop, [&, s] {
                    --running;
                    ++ended;
                    // Goes back to the start of the line and clears it, so that a summary does not
                    // run into the remains of a progress line.
                    if (progress_)
                        err_ << "\r\033[K";
                    if (summaryLines && !o_.quiet)
                        printSummary(*s, fingerprintWritten);
                    if (ended == sessions.size())
                        loop.quit();
                    else
                        startMore();
                });
                if (progress_) {
                    QObject::connect(s, &SensorSession::progress, &loop, [this, s](int groups) {
                        // Running sessions share this one terminal line, each update replacing the
                        // last, which is why the URL is part of it. There is no line end, so the
                        // text is flushed by hand to appear at once.
                        err_ << "\r\033[K" << s->url().text << ": " << groups << "/64";
                        err_.flush();
                    });
                }
                s->start(job, design);
            }
        };
        // With no sessions no finished signal would ever come, and the loop below would not end.
        if (sessions.empty())
            return;
        // The first sessions start from inside the running loop. Started before exec(), a session
        // that ended at once could call quit() too early, and exec() would then wait with nothing
        // left to end it.
        QTimer::singleShot(0, &loop, startMore);
        loop.exec();
    }

    // Writes one line for the session: URL, result, fingerprint and time. The fingerprint stands
    // for what the sensor is taken to hold, so it stays "-" for the outcomes that leave this open,
    // such as a lost connection or a refusal.
    void printSummary(const SensorSession &s, const QString &fingerprintWritten)
    {
        const JobResult &r = s.result();
        QString result;
        QString fingerprint = QStringLiteral("-");
        switch (r.outcome) {
        case JobResult::Done:
            result = o_.verify ? QStringLiteral("verified") : QStringLiteral("written");
            // After a verify the fingerprint is worked out from the design in the result; after a
            // plain write there is no such design, and the one that was sent has to do.
            fingerprint = o_.verify ? designFingerprint(r.design) : fingerprintWritten;
            break;
        case JobResult::Different:
            result = QStringLiteral("different (%1)").arg(r.differences.size());
            // Here the fingerprint is that of the design in the result and not of the file, so the
            // two can be told apart.
            fingerprint = designFingerprint(r.design);
            break;
        case JobResult::Refused:
            result = QStringLiteral("refused: ") + r.message;
            break;
        case JobResult::NotReached:
            // The same outcome has two texts, because a sensor lost halfway through a write may
            // have been changed, while one that was not reached was not.
            result = s.lostDuringWrite()
                ? QStringLiteral("lost during the write: the sensor may hold part of the design (%1)").arg(r.message)
                : QStringLiteral("not reached: ") + r.message;
            break;
        case JobResult::TimedOut:
            result = QStringLiteral("timed out: ") + r.message;
            break;
        case JobResult::Cancelled:
            result = QStringLiteral("cancelled: ") + r.message;
            break;
        case JobResult::Unchecked:
            result = uncheckedWriteText(r.message);
            // The write was not confirmed by a check, so the fingerprint is that of the design
            // sent.
            fingerprint = fingerprintWritten;
            break;
        }
        // The time is given in seconds with two decimals: 1320 ms prints as "1.32s".
        out_ << s.url().text << "  " << result << "  " << fingerprint << "  "
             << QString::number(r.elapsedMs / 1000.0, 'f', 2) << "s\n";
        for (const DesignDifference &d : r.differences)
            out_ << "  " << describeDifference(d) << '\n';
        // Flushed for each session, so that its line appears when it ends and not when the last
        // one does.
        out_.flush();
    }

    int read()
    {
        // The model has to be given by the user: it is the only thing the design handed to the
        // session below says about the sensor.
        if (!o_.positional.isEmpty() || o_.sensors.size() != 1 || o_.model < 0 || o_.output.isEmpty())
            return usage(QStringLiteral("read needs --sensor URL --model 0-4 -o FILE"));
        // Tested before the sensor is contacted, so that a mistyped file name does not show up
        // only after a full read.
        if (designFormatOf(o_.output) == DesignFormat::Unknown)
            return usage(QStringLiteral("-o must end in .json or a model's extension (.RQ05 ... .RQ50)"));
        SensorUrl url;
        if (!sensorUrl(o_.sensors[0], &url))
            return ExitUsage;
        std::vector<std::unique_ptr<SensorSession>> sessions;
        sessions.push_back(std::make_unique<SensorSession>(url, timings_));
        Design expected;
        expected.deviceType = o_.model;
        // One session and no summary line, because the line of a read is printed below, once the
        // file has been saved.
        runSessions(sessions, SensorJob::ReadAll, expected, 1, false, QString());
        const JobResult &r = sessions[0]->result();
        // Leaving here means that the output file has not been touched; an older one keeps its
        // contents.
        if (r.outcome != JobResult::Done) {
            err_ << "fieldsmith-cli: " << url.text << ": " << r.message << '\n';
            return exitCodeOf(r);
        }
        const Design design = r.design;
        QString error;
        if (!saveDesign(o_.output, design, &error)) {
            err_ << "fieldsmith-cli: " << o_.output << ": " << error << '\n';
            return ExitUsage;
        }
        if (!o_.quiet)
            out_ << url.text << "  read  " << designFingerprint(design) << "  "
                 << QString::number(r.elapsedMs / 1000.0, 'f', 2) << "s\n";
        return ExitOk;
    }

    int write()
    {
        if (o_.positional.size() != 1 || o_.sensors.isEmpty())
            return usage(QStringLiteral("write needs FILE and at least one --sensor URL"));
        std::vector<SensorUrl> urls;
        // All URLs are parsed before the file is loaded or a session is made, so one mistyped URL
        // stops the write for every sensor and not just for its own.
        for (const QString &text : o_.sensors) {
            urls.emplace_back();
            if (!sensorUrl(text, &urls.back()))
                return ExitUsage;
        }
        Design design;
        SensorLinesAsGiven asGiven{};
        QStringList damage;
        QString error;
        if (!loadDesign(o_.positional[0], &design, &error, &damage, &asGiven)) {
            err_ << "fieldsmith-cli: " << o_.positional[0] << ": " << error << '\n';
            return ExitUsage;
        }
        // Nothing is sent that validate would refuse: a damaged file is not the design it was
        // meant to hold, and the wire must carry every value exactly. --force sends a damaged file
        // as it was read; values the wire cannot carry the link refuses all the same.
        const QStringList problems = damage + wireProblems(design, asGiven);
        if (!problems.isEmpty() && !o_.force) {
            for (const QString &p : problems)
                err_ << o_.positional[0] << ": " << p << '\n';
            err_ << "fieldsmith-cli: nothing was written (--force writes a damaged file as it was read)\n";
            return ExitInvalidOrDifferent;
        }
        std::vector<std::unique_ptr<SensorSession>> sessions;
        for (const SensorUrl &url : urls)
            sessions.push_back(std::make_unique<SensorSession>(url, timings_));
        // The sessions get the same design, and its fingerprint is worked out once for all the
        // summary lines.
        runSessions(sessions, o_.verify ? SensorJob::Verify : SensorJob::WriteAll, design, o_.jobs, true,
                    designFingerprint(design));
        // The largest code wins: with three sensors ending in 0, 3 and 0 the command returns 3,
        // and the summary lines tell which sensor it was.
        int code = ExitOk;
        for (const auto &s : sessions)
            code = std::max(code, exitCodeOf(s->result()));
        return code;
    }

    // A side of a diff: a file, or what a sensor holds.
    bool side(const QString &text, Design *design, int *code)
    {
        // Text that does not look like a sensor URL is taken as a path, so a mistyped scheme is
        // reported as a file that cannot be loaded.
        if (!looksLikeSensorUrl(text)) {
            if (load(text, design))
                return true;
            *code = ExitUsage;
            return false;
        }
        SensorUrl url;
        if (!sensorUrl(text, &url)) {
            *code = ExitUsage;
            return false;
        }
        std::vector<std::unique_ptr<SensorSession>> sessions;
        sessions.push_back(std::make_unique<SensorSession>(url, timings_));
        // diff has no --model option, so the session gets a default design where read passes one
        // with the model set.
        runSessions(sessions, SensorJob::ReadAll, Design(), 1, false, QString());
        const JobResult &r = sessions[0]->result();
        if (r.outcome != JobResult::Done) {
            err_ << "fieldsmith-cli: " << url.text << ": " << r.message << '\n';
            *code = exitCodeOf(r);
            return false;
        }
        *design = r.design;
        return true;
    }

    int diff()
    {
        if (o_.positional.size() != 2)
            return usage(QStringLiteral("diff needs A and B (each a file or a sensor URL)"));
        Design a, b;
        int code = ExitOk;
        // The second side is not looked at when the first fails, and two sensors are read one
        // after the other. Whichever side fails has put the exit code into code.
        if (!side(o_.positional[0], &a, &code) || !side(o_.positional[1], &b, &code))
            return code;
        // The first side takes the part of "written" and the second that of "read", the order in
        // which describeDiff and the names in sides expect them.
        const QVector<DesignDifference> differences = compareDesigns(a, b);
        if (differences.isEmpty()) {
            // --quiet drops only this line. Differences are printed in any case, since they are
            // what the command is for.
            if (!o_.quiet)
                out_ << "equal  " << designFingerprint(a) << '\n';
            return ExitOk;
        }
        const DiffSides sides = diffSides(o_.positional[0], o_.positional[1]);
        for (const DesignDifference &d : differences)
            out_ << describeDiff(d, sides, a, b) << '\n';
        return ExitInvalidOrDifferent;
    }

    int report()
    {
        if (o_.positional.size() != 1 || o_.output.isEmpty())
            return usage(QStringLiteral("report needs FILE -o OUT.pdf"));
        Design design;
        QStringList damage;
        if (!load(o_.positional[0], &design, nullptr, &damage))
            return ExitUsage;
        // --force lets the damaged file through, and the damage then travels in the report's input
        // to be shown on the cover.
        if (!damage.isEmpty() && !o_.force) {
            refuseDamaged(o_.positional[0], damage,
                          QStringLiteral("--force makes the report of a damaged file as it was read, with the damage on "
                                         "its cover"));
            return ExitInvalidOrDifferent;
        }
        ReportInput input;
        input.design = design;
        input.damage = damage;
        input.fileName = QFileInfo(o_.positional[0]).fileName();
        input.created = QDateTime::currentDateTime();
        input.programVersion = QCoreApplication::applicationVersion();
        QString error;
        // The vehicle is optional, but one that was named and cannot be loaded ends the command
        // instead of giving a report without it. hasVehicle is set only after loading has
        // succeeded.
        if (!o_.vehicle.isEmpty()) {
            if (!loadVehicleFile(o_.vehicle, &input.vehicle, &error)) {
                err_ << "fieldsmith-cli: " << error << '\n';
                return ExitUsage;
            }
            input.hasVehicle = true;
        }
        if (!writeCommissioningReport(o_.output, input, &error)) {
            err_ << "fieldsmith-cli: " << o_.output << ": " << error << '\n';
            return ExitUsage;
        }
        return ExitOk;
    }

    // The part that record, evaluate and export have in common. Each then adds its own file or
    // sensor to the returned copy.
    RecordingCommandOptions recordingOptions() const
    {
        RecordingCommandOptions r;
        r.output = o_.output;
        r.recording = o_.recording;
        // Turns the three states of group into the two the commands know: -2 (not given) becomes
        // group 0, -1 (follow the inputs) stays, and 0 to 63 pass unchanged.
        r.group = o_.group < -1 ? 0 : o_.group;
        r.json = o_.json;
        r.quiet = o_.quiet;
        r.timings = timings_;
        // Not given is -1, which becomes model 0, the default stated in the help text.
        r.model = std::max(o_.model, 0);
        r.seconds = o_.seconds;
        return r;
    }
    int record()
    {
        // The test for seconds below 1 catches only a missing option, as the parser accepts
        // nothing smaller than 1.
        if (!o_.positional.isEmpty() || o_.sensors.size() != 1 || o_.seconds < 1 || o_.output.isEmpty())
            return usage(QStringLiteral("record needs --sensor URL --seconds N -o FILE"));
        RecordingCommandOptions r = recordingOptions();
        r.sensor = o_.sensors[0];
        return recordCommand(r, out_, err_);
    }
    int evaluate()
    {
        if (o_.positional.size() != 1 || o_.recording.isEmpty())
            return usage(QStringLiteral("evaluate needs DESIGN --recording FILE"));
        RecordingCommandOptions r = recordingOptions();
        r.design = o_.positional[0];
        return evaluateCommand(r, out_, err_);
    }
    int exportCsv()
    {
        // --csv must be given although it is the only format, so the command line always says what
        // is written.
        if (o_.positional.size() != 1 || !o_.csv || o_.output.isEmpty())
            return usage(QStringLiteral("export needs FILE --csv -o OUT"));
        RecordingCommandOptions r = recordingOptions();
        // The file to export is a positional argument and takes the place of --recording, an
        // option export does not accept.
        r.recording = o_.positional[0];
        return exportCommand(r, out_, err_);
    }
    int discover()
    {
        if (!o_.positional.isEmpty())
            return usage(QStringLiteral("discover takes no FILE"));
        DiscoverySettings settings;
        QString error;
        // Both the --target text and the environment variable are passed on, and the resolver
        // settles which one applies. A target it cannot make sense of counts as wrong usage, and
        // nothing is sent.
        if (!resolveDiscoverySettings(o_.target, qEnvironmentVariable("FIELDSMITH_DISCOVERY_TARGET"), &settings,
                                      &error))
            return usage(error);
        QUdpSocket socket;
        // Port 0 takes any free local port. The request goes out from this same socket, so answers
        // sent back to the request's source address arrive here.
        if (!socket.bind(QHostAddress(QHostAddress::Any), 0)) {
            err_ << "fieldsmith-cli: " << socket.errorString() << '\n';
            return ExitNotReached;
        }
        sendDiscoveryRequest(&socket, settings);
        QEventLoop loop;
        QVector<DiscoveryAnswer> answers;
        QObject::connect(&socket, &QUdpSocket::readyRead, &loop, [&] { answers += readDiscoveryAnswers(&socket); });
        // The search always lasts the whole waiting time, because the number of sensors that will
        // answer is not known.
        QTimer::singleShot(o_.waitMs, &loop, &QEventLoop::quit);
        loop.exec();
        // Picks up answers that arrived but whose readyRead was not handled before the loop ended,
        // which matters most with --wait 0.
        answers += readDiscoveryAnswers(&socket);
        // Answers are listed in the order they came, with "-" where the mode is empty. No answer
        // at all prints nothing and still returns ExitOk.
        for (const DiscoveryAnswer &a : answers)
            out_ << a.address << "  " << (a.mode.isEmpty() ? QStringLiteral("-") : a.mode) << '\n';
        return ExitOk;
    }

    // A reference, so nothing may change the options while a command runs.
    const Options &o_;
    QTextStream &out_;
    QTextStream &err_;
    bool progress_;
    LinkTimings timings_;
};

} // namespace

// The limits and defaults in this text are written by hand and must follow parseOptions and
// Options. A worked case of the time formula, for a write with the default 2000 ms: 66 x 4 x 2020
// = 533280 ms, plus up to 64 x (3 x 2020 + 1000) = 451840 ms for late answers.
QString cliUsage()
{
    return QStringLiteral(
        "Usage: fieldsmith-cli COMMAND [ARGUMENTS] [--quiet]\n"
        "\n"
        "  validate FILE...                 exit 0 when every design can be written exactly, else one\n"
        "                                   line per problem and exit 1\n"
        "  show FILE [--json]               model, fingerprint and the groups with areas, or the design as JSON\n"
        "  convert IN OUT [--force]         between a project file (.RQ05 ... .RQ50) and JSON (.json); a\n"
        "                                   damaged file only with --force, into JSON that records the damage\n"
        "  read --sensor URL --model 0-4 -o FILE\n"
        "                                   areas, case channels and parameters into a file\n"
        "  write FILE --sensor URL [--sensor URL ...] [--verify] [--force] [--jobs N]\n"
        "                                   to several sensors at once, one line each: address, result,\n"
        "                                   fingerprint, time; --verify reads each back and compares.\n"
        "                                   A file validate refuses is sent nowhere unless --force;\n"
        "                                   --jobs 1 to 1000 (default: all at once)\n"
        "  diff A B                         each a file or a sensor URL; exit 0 equal, 1 different\n"
        "  report FILE -o OUT.pdf [--vehicle V.json] [--force]\n"
        "                                   the commissioning report; with the vehicle's profile, the\n"
        "                                   stopping distance of each case and the check's result; a\n"
        "                                   damaged file only with --force, the damage on the cover\n"
        "  generate --vehicle V.json --model 0-4 [--base FILE] -o FILE\n"
        "                                   areas and case channels of the vehicle's cases from the\n"
        "                                   stopping distance (docs/vehicle.md); prints the table of\n"
        "                                   stopping distances; other groups as in --base (or empty).\n"
        "                                   Exit 1 when an area had to be cut at the model's range\n"
        "  check FILE --vehicle V.json [--json]\n"
        "                                   the design against the vehicle: Out 1 short of the\n"
        "                                   stopping distance, Out 1 outside Out 2 or Out 2 outside\n"
        "                                   Out 3, case channels, speed gaps and overlaps, areas beyond\n"
        "                                   the range or the wire's limits; exit 0 none, 1 problems\n"
        "  discover [--target HOST:PORT] [--wait MS]\n"
        "                                   the search for sensors; one line per answer: address and mode.\n"
        "                                   The target defaults to FIELDSMITH_DISCOVERY_TARGET, else the\n"
        "                                   broadcast 255.255.255.255:1900\n"
        "  record --sensor URL --seconds N -o FILE [--model 0-4]\n"
        "                                   records the live scan and the IO states for N seconds from the\n"
        "                                   first revolution, written revolution by revolution\n"
        "                                   (docs/recording.md); a sensor silent for four time-outs ends it\n"
        "                                   early (exit 3); an older FILE stays until the first revolution;\n"
        "                                   --model (default 0) limits the values as the window does\n"
        "  evaluate DESIGN --recording FILE [--group N | --follow-inputs] [--json]\n"
        "                                   when each output of the design would have tripped during the\n"
        "                                   recorded drive and for how long, beside the sensor's recorded\n"
        "                                   outputs; group 0 unless --group, or the group the recorded\n"
        "                                   inputs select (--follow-inputs)\n"
        "  export FILE --csv -o OUT         one row per step of each revolution: time (s), revolution,\n"
        "                                   angle (degrees, as the tables), distance (mm), intensity\n"
        "\n"
        "URLs: tcp://HOST[:PORT], udp://HOST[:PORT], serial:PATH[?baud=N]; the port defaults to 8080.\n"
        "--timeout MS (read, write, diff, record): the response time-out of one request, default 2000. A request\n"
        "left unanswered is sent again; four time-outs in a row of the same request count as timed out.\n"
        "A job of N requests (write 66, write --verify 132, read 66) ends within N x 4 x (MS + 20) ms,\n"
        "plus up to 3 x (MS + 20) + MS/2 ms for each of a write's 64 area groups (late answers).\n"
        "No output may be one of the inputs (exit 2).\n"
        "Exit codes: 0 success, 1 invalid, damaged, different, refused or problems found, 2 usage, a file\n"
        "that cannot be read or written or a bad vehicle file, 3 a sensor not reached, timed out, lost\n"
        "during a write or silent during a recording, 4 a verify that found differences (several\n"
        "sensors: the largest).\n"
        "Progress goes to standard error when it is a terminal; --quiet leaves it and the summary\n"
        "lines out. --help, --version.\n");
}

// The entry point takes its streams and the terminal flag as arguments and returns the exit code
// instead of ending the process, so it can also be called with streams that write to memory.
int runCli(const QStringList &arguments, QTextStream &out, QTextStream &err, bool errIsTerminal)
{
    Options o;
    QString error;
    if (!parseOptions(arguments, &o, &error)) {
        err << "fieldsmith-cli: " << error << "\n(fieldsmith-cli --help lists the commands)\n";
        return ExitUsage;
    }
    // Help is tested first, so it wins when both help and version were asked for.
    if (o.help) {
        out << cliUsage();
        return ExitOk;
    }
    if (o.version) {
        out << "fieldsmith-cli " << QCoreApplication::applicationVersion() << '\n';
        return ExitOk;
    }
    // Built after o and destroyed before it, as the reference Cli keeps requires.
    Cli cli(o, out, err, errIsTerminal);
    const int code = cli.run();
    // Both streams are flushed before the code is returned, because the commands do not all flush
    // what they print.
    out.flush();
    err.flush();
    return code;
}

} // namespace fieldsmith
