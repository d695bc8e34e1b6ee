#pragma once

// The commands of fieldsmith-cli. Needs a running Q(Gui|Core)Application; each command runs its
// own event loop while it talks to sensors.

#include <QStringList>

class QTextStream;

namespace fieldsmith {

enum ExitCode {
    ExitOk = 0,
    ExitInvalidOrDifferent = 1,
    ExitUsage = 2,  // also a file that cannot be read
    ExitNotReached = 3,
    ExitVerifyDifferent = 4,
};

// `arguments` without the program name. Results go to `out`, problems and progress to `err`;
// `errIsTerminal` allows progress.
int runCli(const QStringList &arguments, QTextStream &out, QTextStream &err, bool errIsTerminal);

QString cliUsage();

} // namespace fieldsmith
