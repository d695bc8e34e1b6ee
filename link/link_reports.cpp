/*
 * Turns what the link reports into the titles and texts of the user's message boxes and of the
 * transfer progress window. A message's id picks the wording, and its product, status, group or
 * problem list fills in the details. The helpers in the unnamed namespace compose the longer
 * texts, and every fixed phrase passes through one translation lookup. Nothing is cached, so a
 * change of translator shows in the next text built.
 */
#include "link_reports.h"

#include <QCoreApplication>
#include <QStringList>

namespace fieldsmith {

namespace {
// Has to equal the context literal in each QT_TRANSLATE_NOOP below: the macro files the phrase
// under its own literal, while the lookup at run time uses this constant. If the two differ, the
// English source text is shown.
constexpr const char *kContext = "SERIAL_COMM";

QString shown(const char *source, const char *disambiguation = nullptr)
{
    return QCoreApplication::translate(kContext, source, disambiguation);
}

// The Chinese error boxes are titled "错误" where the English ones say "Message"; the
// disambiguation keeps that apart from the completion boxes' "提示".
const struct {
    const char *source;
    const char *comment;
} kErrorTitle = QT_TRANSLATE_NOOP3("SERIAL_COMM", "Message", "error title");

QString errorTitle() { return shown(kErrorTitle.source, kErrorTitle.comment); }

// Firmware 1205 reads "12.05": 1205 / 100 gives 12, and the remainder 5 is padded to two digits. A
// model code other than 10 leaves the product name blank but keeps its label.
QString productText(const ProductInfo &info)
{
    const QString name = info.modelCode == 10 ? QStringLiteral("KZ-XXXX") : QString();
    // Whole hundredths, so the two decimals never depend on binary rounding.
    const QString firmware =
        QStringLiteral("%1.%2").arg(info.firmware / 100).arg(info.firmware % 100, 2, 10, QLatin1Char('0'));
    // The numbers are not padded, so 2024, 3, 7 gives "2024 - 3 - 7". A translation may reorder
    // the three markers.
    const QString date = shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "%1 - %2 - %3")).arg(info.year).arg(info.month).arg(info.day);
    return shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "Product Name:  ")) + name + QLatin1Char('\n')
        + shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "Firmware:  ")) + firmware + QLatin1Char('\n')
        + shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "SerialNumber:  ")) + QString::number(info.serialNumber) + QLatin1Char('\n')
        + shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "Production:  ")) + date;
}

// The first problems, one a line: enough to find the group to mend without a box taller
// than the screen.
constexpr int kListedProblems = 10;

QString refusalText(const QVector<WireProblem> &problems)
{
    QStringList lines{shown(QT_TRANSLATE_NOOP(
        "SERIAL_COMM", "Nothing was written: the sensor cannot take this design exactly as it is drawn."))};
    for (int i = 0; i < problems.size() && i < kListedProblems; ++i)
        lines << wireProblemText(problems[i]);
    // With 13 problems, ten are listed and this line says 3 more; with exactly ten it is left out.
    if (problems.size() > kListedProblems)
        lines << shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "(%1 more not shown)")).arg(problems.size() - kListedProblems);
    return lines.join(QLatin1Char('\n'));
}

// What the sensor's status 1 or 2 means, as the parameter write reports it too.
QString statusErrorText(int status)
{
    // Every status except 2 reads as a setting error, so callers should pass only 1 or 2.
    return status == 2 ? shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "FLASH Write Error"))
                       : shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "Parameters Setting Error"));
}

} // namespace

QString linkMessageTitle(const LinkMessage &message)
{
    // Must come before the switch, which has no case for the refusal ids and would give them an
    // empty title.
    if (message.isWriteRefusal())
        return errorTitle();
    switch (message.id) {
    case LinkMessage::RebootComplete:
    case LinkMessage::ParametersWriteComplete:
        return shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "Message"));
    case LinkMessage::ProductInformation:
        return shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "Product Message"));
    case LinkMessage::ParametersReadOk:
        return shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "Parameters"));
    case LinkMessage::ConnectTimeout:
    case LinkMessage::DesignRefused:
        return shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "Warning"));
    default:
        break;
    }
    return QString();
}

QString linkMessageText(const LinkMessage &message)
{
    // There is no default here, so a compiler that checks enum switches can point out a new id
    // without a text.
    switch (message.id) {
    case LinkMessage::RebootComplete:
        return shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "Sensor Reboot Complete"));
    case LinkMessage::ProductInformation:
        return productText(message.product);
    case LinkMessage::ParametersReadOk:
        return shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "Parameters Read OK"));
    case LinkMessage::ParametersWriteComplete:
        return shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "Parameters Write Complete"));
    case LinkMessage::ParametersSettingError:
        return shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "Parameters Setting Error"));
    case LinkMessage::FlashWriteError:
        return shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "FLASH Write Error"));
    case LinkMessage::AreaWriteUnknownStatus:
        return shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "Area Write Stopped: Unknown Reply Status %1")).arg(message.status);
    case LinkMessage::CaseWriteUnknownStatus:
        return shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "Case Write Stopped: Unknown Reply Status %1")).arg(message.status);
    // Status 2 for group 5 gives "FLASH Write Error: the sensor refused area group 5. Write All
    // stopped." The status text goes in first because each arg() call fills the lowest marker
    // left.
    case LinkMessage::AreaWriteRefused:
        return shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "%1: the sensor refused area group %2. Write All stopped."))
            .arg(statusErrorText(message.status))
            .arg(message.group);
    case LinkMessage::CaseWriteRefused:
        return shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "%1: the sensor refused the case channels. Write All stopped."))
            .arg(statusErrorText(message.status));
    case LinkMessage::ConnectTimeout:
        return shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "The sensor did not answer (time-out). Check the connection."));
    case LinkMessage::DesignRefused:
        return refusalText(message.wireProblems);
    }
    return QString();
}

// Any value other than Upload gets the download title.
QString transferTitleText(TransferTitle title)
{
    return title == TransferTitle::Upload ? shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "Upload Data"))
                                          : shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "Download Data"));
}

QString transferCancelText() { return shown(QT_TRANSLATE_NOOP("SERIAL_COMM", "Cancel")); }

} // namespace fieldsmith
