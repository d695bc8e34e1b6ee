#pragma once

// The dialogs' side of the search for sensors: the list of answers and the check of a typed address.

#include "discovery_search.h"

class QComboBox;
class QWidget;

namespace fieldsmith {

// Replaces the list with the senders of the latest batch.
void showDiscoveryAnswers(QComboBox *list, const QVector<DiscoveryAnswer> &answers);

// The address in `list` a connection may use: empty, one the discovery listed, or a typed IPv4
// address. Anything else is refused with a message to the user and false.
bool acceptSensorAddress(QWidget *parent, const QComboBox *list);

} // namespace fieldsmith
