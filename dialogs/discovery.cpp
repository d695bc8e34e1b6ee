/*
 * Fills an address list from discovery answers and decides whether the address in such a list may
 * be used to connect.
 */
#include "discovery.h"

#include <QComboBox>

namespace fieldsmith {

void showDiscoveryAnswers(QComboBox *list, const QVector<DiscoveryAnswer> &answers)
{
    // Answers are not merged with earlier ones: each call leaves just its own batch.
    list->clear();
    for (const DiscoveryAnswer &answer : answers)
        list->addItem(answer.address);
}

} // namespace fieldsmith

#include "user_prompts.h"

#include <QCoreApplication>

namespace fieldsmith {

bool acceptSensorAddress(QWidget *parent, const QComboBox *list)
{
    const QString text = list->currentText().trimmed();
    // The match ignores no difference in case, and a listed entry passes even if it is no IPv4
    // address.
    if (text.isEmpty() || list->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0
        || isIPv4Address(text))
        return true;
    prompts().warning(parent, QCoreApplication::translate("SensorAddress", "Warning"),
                      QCoreApplication::translate("SensorAddress",
                                                  "\"%1\" is not an IPv4 address. Type four numbers from 0 "
                                                  "to 255 separated by dots, for example 192.168.1.10.")
                          .arg(text));
    return false;
}

} // namespace fieldsmith
