/*
 * Collects a line of text for each value that does not fit the wire: first what `checkWireLimits`
 * finds in the groups, then the sensor parameter lines; an empty list means neither part found
 * anything.
 */
#include "wire_check.h"

#include "design_compare.h"
#include "project_file.h"
#include "wire_limits.h"

#include <QCoreApplication>

namespace fieldsmith {

QStringList wireProblems(const Design &design, const SensorLinesAsGiven &asGiven)
{
    QStringList lines;
    for (const WireProblem &problem : checkWireLimits(design.groups))
        lines << wireProblemText(problem);
    for (int line = 0; line < SensorLineCount; ++line) {
        const SensorLineRule &rule = sensorLineRule(line);
        const int value = asGiven[line];
        // A rule marked `index` is tested from 0 whatever its `low` says: with a low of 1 and a
        // high of 8, 0 still passes, and the message names 0 as the lower end.
        const int low = rule.index ? 0 : rule.low;
        if (value >= low && value <= rule.high)
            continue;
        const QString name = line < 20 ? sensorParameterName(line)
                                       : QCoreApplication::translate("WireCheck", "IP address octet %1").arg(line - 19);
        lines << QCoreApplication::translate("WireCheck", "Sensor parameter line %1 (%2): %3 is outside %4 to %5.")
                     .arg(line + 1)
                     .arg(name)
                     .arg(value)
                     .arg(low)
                     .arg(rule.high);
    }
    return lines;
}

} // namespace fieldsmith
