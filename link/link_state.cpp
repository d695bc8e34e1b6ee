/*
 * Turns a link state into the words shown for it, translated anew at each call, so the text
 * follows the translator installed at that moment.
 */
#include "link_state.h"

#include <QCoreApplication>

namespace fieldsmith {

QString linkStateText(const LinkState &state)
{
    switch (state.health) {
    case LinkHealth::Closed:
        return QCoreApplication::translate("LinkState", "Not connected");
    case LinkHealth::Connecting:
        return QCoreApplication::translate("LinkState", "Connecting...");
    case LinkHealth::Live:
        return QCoreApplication::translate("LinkState", "Live");
    case LinkHealth::NoData:
        // Whole seconds, rounded down: 3999 ms reads as 3 s. LinkState's operator== divides the
        // same way, so two states that compare equal give the same text.
        return QCoreApplication::translate("LinkState", "No data for %1 s").arg(state.silentMs / 1000);
    case LinkHealth::NotAnswering:
        return QCoreApplication::translate("LinkState", "Not answering: %1").arg(state.reason);
    case LinkHealth::Lost:
        return QCoreApplication::translate("LinkState", "Lost: %1").arg(state.reason);
    }
    return QString();
}

} // namespace fieldsmith
