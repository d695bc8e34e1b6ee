/*
 * Turns the emulator's command line into a ParsedOptions and holds the usage text. The parser
 * walks the arguments once: it splits off an attached value, finds the option in a chain of
 * comparisons, and lets small lambdas fetch, check and store the value. These share the loop
 * index, the value and the error text, so fetching a separate value also moves the walk forward.
 * The first mistake ends the parse with the error set and the earlier options already stored, so a
 * caller must look at the error before using them.
 */
#include "emulator_options.h"

namespace fieldsmith::sim {

namespace {
// Accepts a decimal number from low to high, both included. Empty text, trailing letters and a
// number too big for an int all fail like one out of range, and *out is then left untouched.
bool toInt(const QString &text, int low, int high, int *out)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok || v < low || v > high)
        return false;
    *out = v;
    return true;
}

QString needValue(const QString &option)
{
    return QStringLiteral("option %1 needs a value").arg(option);
}
} // namespace

// The defaults and ranges in this text are typed by hand: a change to the initial values in
// EmulatorOptions or to the limits in the parser has to be repeated here.
QString emulatorUsage()
{
    return QStringLiteral(
        "Usage: fieldsmith-emulator [options]\n"
        "Emulates a Fieldsmith area sensor on this machine.\n"
        "\n"
        "  --bind ADDR          address to listen on (default 127.0.0.1)\n"
        "  --tcp PORT           TCP port (default 8080, 0 takes a free port)\n"
        "  --udp PORT           UDP port (default 8080, 0 takes a free port)\n"
        "  --discovery PORT     discovery port (default 1900, 0 takes a free port)\n"
        "  --serial             also serve a pseudo-terminal as the serial port\n"
        "  --model 0-4          sensor model: 0 KZ-05XX ... 4 KZ-50XX (default 0)\n"
        "  --mode tcp|udp       transport the discovery answer names\n"
        "  --state FILE         load the sensor's memory at start, save it at exit\n"
        "  --replay FILE        serve the scan of a recorded drive, over and over, instead of\n"
        "                       the synthetic scene; the model is the recording's unless --model\n"
        "  --stream-hz N        revolutions per second of the scan stream, 1-100 (default 10)\n"
        "  --drop-every N       drop every Nth reply\n"
        "  --corrupt-every N    spoil the CRC of every Nth reply\n"
        "  --chunk BYTES        send replies in pieces of BYTES bytes\n"
        "  --garbage            send noise before every reply\n"
        "  --delay-ms N         hold every reply back N milliseconds\n"
        "  --write-status 0|1|2 answer every write with this status\n"
        "  --silent-after MS    stop answering and streaming MS milliseconds after the start,\n"
        "                       the connections left open\n"
        "  --help               show this text\n"
        "\n"
        "Prints one line per endpoint, then serves until SIGINT or SIGTERM.\n");
}

ParsedOptions parseEmulatorOptions(const QStringList &arguments)
{
    ParsedOptions parsed;
    EmulatorOptions &o = parsed.options;
    for (int i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        QString value;
        bool hasValue = false;
        const int eq = name.indexOf(QLatin1Char('='));
        // Both --tcp=9000 and --tcp 9000 are understood. Only the first equals sign splits, so
        // --state=a=b names the file a=b. The short -h is never split, which makes -h=1 an unknown
        // argument.
        if (name.startsWith(QLatin1String("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            hasValue = true;
        }
        // For options that stand alone: --serial passes, --serial=1 is an error. The result
        // doubles as the option's new setting and as the success of the step.
        const auto flag = [&]() {
            if (hasValue)
                parsed.error = QStringLiteral("option %1 takes no value").arg(name);
            return !hasValue;
        };
        // An attached value is used even when it is empty. Otherwise the next argument is consumed
        // whatever it looks like, so --state --serial takes --serial as the file name.
        const auto take = [&]() {
            if (hasValue)
                return true;
            if (i + 1 >= arguments.size()) {
                parsed.error = needValue(name);
                return false;
            }
            value = arguments[++i];
            return true;
        };
        // The target is written only when the value passes, so a refused number leaves the default
        // in place.
        const auto number = [&](int low, int high, int *out) {
            if (!take())
                return false;
            if (!toInt(value, low, high, out)) {
                parsed.error = QStringLiteral("invalid value '%1' for %2 (expected %3 to %4)")
                                   .arg(value, name).arg(low).arg(high);
                return false;
            }
            return true;
        };
        // The range check comes before the narrowing: 65535 still fits 16 bits, while 70000 is
        // refused rather than wrapped to 4464.
        const auto port = [&](uint16_t *out) {
            int v = 0;
            if (!number(0, 65535, &v))
                return false;
            *out = static_cast<uint16_t>(v);
            return true;
        };

        bool ok = true;
        // Help does not end the walk. A later bad argument still sets the error, and main looks at
        // the error first.
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            parsed.help = flag();
            ok = parsed.help;
        } else if (name == QLatin1String("--bind")) {
            ok = take();
            if (ok && !o.bind.setAddress(value)) {
                parsed.error = QStringLiteral("invalid address '%1' for --bind").arg(value);
                ok = false;
            }
        } else if (name == QLatin1String("--tcp")) {
            ok = port(&o.tcpPort);
        } else if (name == QLatin1String("--udp")) {
            ok = port(&o.udpPort);
        } else if (name == QLatin1String("--discovery")) {
            ok = port(&o.discoveryPort);
        } else if (name == QLatin1String("--serial")) {
            o.serial = ok = flag();
        } else if (name == QLatin1String("--model")) {
            ok = number(0, 4, &o.model);
            // Sets an explicit --model 0 apart from the default 0, since only a model that was
            // asked for overrides the one a recording names.
            o.modelGiven = ok;
        } else if (name == QLatin1String("--mode")) {
            ok = take();
            if (ok && value == QLatin1String("tcp")) {
                o.etherMode = 0;
            } else if (ok && value == QLatin1String("udp")) {
                o.etherMode = 1;
            } else if (ok) {
                parsed.error = QStringLiteral("invalid value '%1' for --mode (expected tcp or udp)").arg(value);
                ok = false;
            }
        } else if (name == QLatin1String("--state")) {
            ok = take();
            // An attached but empty value, as in --state=, gets past take(). It has to be refused
            // here because an empty stateFile is how main recognises that no state was asked for.
            if (ok && value.isEmpty()) {
                parsed.error = QStringLiteral("option --state needs a file name");
                ok = false;
            }
            o.stateFile = value;
        } else if (name == QLatin1String("--replay")) {
            ok = take();
            if (ok && value.isEmpty()) {
                parsed.error = QStringLiteral("option --replay needs a file name");
                ok = false;
            }
            o.replayFile = value;
        } else if (name == QLatin1String("--stream-hz")) {
            ok = number(1, 100, &o.streamHz);
        } else if (name == QLatin1String("--drop-every")) {
            // The lower limit is 1, so the initial 0 of this field can be had only by leaving the
            // option out. The same goes for --corrupt-every and --chunk.
            ok = number(1, 1000000, &o.faults.dropEvery);
        } else if (name == QLatin1String("--corrupt-every")) {
            ok = number(1, 1000000, &o.faults.corruptEvery);
        } else if (name == QLatin1String("--chunk")) {
            ok = number(1, 65536, &o.faults.chunkBytes);
        } else if (name == QLatin1String("--garbage")) {
            o.faults.garbage = ok = flag();
        } else if (name == QLatin1String("--delay-ms")) {
            ok = number(0, 60000, &o.faults.delayMs);
        } else if (name == QLatin1String("--write-status")) {
            ok = number(0, 2, &o.faults.writeStatus);
        } else if (name == QLatin1String("--silent-after")) {
            // Here 0 is a real setting, silence from the very start, which is why the field begins
            // at -1. The upper limit is one day in milliseconds.
            ok = number(0, 86400000, &o.faults.silentAfterMs);
        } else {
            // No value was fetched on this path, so the index still points at the offending
            // argument and the message shows it whole, with any attached value.
            parsed.error = QStringLiteral("unknown argument '%1'").arg(arguments[i]);
            ok = false;
        }
        if (!ok)
            return parsed;
    }
    return parsed;
}

} // namespace fieldsmith::sim
