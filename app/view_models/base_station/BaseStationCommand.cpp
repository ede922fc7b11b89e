/*
 * Builds the byte texts of the command channel and sends nothing itself. Fixed commands are plain
 * literals, while the level and campus commands pass through two shared helpers that check the
 * argument and give no text rather than a malformed one. The Bluetooth commands depend on the
 * model code handed in. No state is kept, so the functions can be called in any order.
 */
#include "view_models/base_station/BaseStationCommand.h"

#include "utilities/Ipv4Address.h"
#include "utilities/ModelCode.h"

#include <algorithm>
#include <cmath>

namespace {
const char intercomTemplate[] = "#HTP[http://#ipAddress/morvath/dravik/call];";
const char alertTemplate[] = "#HTP[http://#ipAddress/morvath/dravik/alert/Send-Help];";
const char placeholder[] = "#ipAddress";

// The prefix must stop right where the number goes: "#AUD1[M0,V" with 15 steps gives
// "#AUD1[M0,V50];".
std::optional<QByteArray> levelCommand(const char *prefix, double steps)
{
    const std::optional<int> percent = BaseStationCommand::levelPercent(steps);
    if (!percent)
        return std::nullopt;
    return QByteArray(prefix) + QByteArray::number(*percent) + "];";
}

std::optional<QByteArray> campusCommand(const char *commandTemplate, const QString &address)
{
    // The address lands inside a URL inside a command: only a plain IPv4 literal may go there.
    if (!Ipv4Address::isCanonicalWithPort(address))
        return std::nullopt;
    return QByteArray(commandTemplate).replace(placeholder, address.toLatin1());
}
} // namespace

std::optional<int> BaseStationCommand::levelPercent(double steps)
{
    // Tested first because clamping lets NaN through, and converting NaN to int is undefined.
    if (std::isnan(steps))
        return std::nullopt;
    // Clamping before rounding also brings infinities into range. The first rounding settles on a
    // whole step: 7.5 becomes 8 and then 27 per cent, where scaling 7.5 directly would give 25.
    const double rounded = std::round(std::clamp(steps, 0.0, 30.0));
    return int(std::round(rounded * 100.0 / 30.0));
}

QByteArray BaseStationCommand::increaseVolume()
{
    return QByteArrayLiteral("#AUD1[M0,V+];");
}

QByteArray BaseStationCommand::decreaseVolume()
{
    return QByteArrayLiteral("#AUD1[M0,V-];");
}

QByteArray BaseStationCommand::toggleMute()
{
    return QByteArrayLiteral("#AUD1[M+];");
}

std::optional<QByteArray> BaseStationCommand::masterLevel(double steps)
{
    return levelCommand("#AUD1[M0,V", steps);
}

std::optional<QByteArray> BaseStationCommand::lineOutLevel(double steps)
{
    return levelCommand("#AOT1[O1,L", steps);
}

std::optional<QByteArray> BaseStationCommand::inputLevel(int input, double steps)
{
    if (input < 1 || input > 6)
        return std::nullopt;
    // The temporary array lives until the end of the full expression, so the pointer stays valid
    // during the call. Input 4 at 30 steps gives "#AIN1[I4,L100];".
    return levelCommand(QByteArray("#AIN1[I" + QByteArray::number(input) + ",L").constData(), steps);
}

QByteArray BaseStationCommand::saveSetup()
{
    return QByteArrayLiteral("#CFG[U5];");
}

QByteArray BaseStationCommand::restoreSetup()
{
    return QByteArrayLiteral("#CFG[R5];");
}

QByteArray BaseStationCommand::claruneLow()
{
    return QByteArrayLiteral("#OPT1[P1, I1];");
}

QByteArray BaseStationCommand::claruneOff()
{
    return QByteArrayLiteral("#OPT1[P1, I0];");
}

QByteArray BaseStationCommand::toggleTeacherMicPriority()
{
    return QByteArrayLiteral("#OPT2[P1, B+];");
}

QByteArray BaseStationCommand::registerMicrophone()
{
    return QByteArrayLiteral("#OPT4[P1,B+];");
}

QByteArray BaseStationCommand::bluetoothPairing(const QString &model)
{
    if (ModelCode::isCorvel(model))
        return QByteArrayLiteral("#OPT5[P1,B+]; ");
    return QByteArrayLiteral("#GPO1[\"CLOSE\",D63];");
}

QList<QByteArray> BaseStationCommand::bluetoothReset(const QString &model)
{
    if (ModelCode::isCorvel(model))
        return {QByteArrayLiteral("#OPT5[P2, B1]; ")};
    // The two "#GPO1" texts differ in their last argument and have "#SLP" between them, so the
    // list must be sent in this order, one datagram per element.
    return {QByteArrayLiteral("#GPO1[\"CLOSE\",D63];"), QByteArrayLiteral("#SLP[T10];"),
        QByteArrayLiteral("#GPO1[\"CLOSE\",D800];")};
}

QByteArray BaseStationCommand::controlPageEvent(int eventId)
{
    return "#EVT" + QByteArray::number(eventId) + "[];";
}

std::optional<QByteArray> BaseStationCommand::intercom(const QString &campusServerAddress)
{
    return campusCommand(intercomTemplate, campusServerAddress);
}

std::optional<QByteArray> BaseStationCommand::alert(const QString &campusServerAddress)
{
    return campusCommand(alertTemplate, campusServerAddress);
}

QByteArray BaseStationCommand::masterQuery()
{
    return QByteArrayLiteral("#AUD1[];");
}

QByteArray BaseStationCommand::lineOutQuery()
{
    return QByteArrayLiteral("#AOT1[O1];");
}

QByteArray BaseStationCommand::inputQuery(int input)
{
    // Without the ",L" part the same command name asks instead of sets: "#AIN1[I4];" against
    // "#AIN1[I4,L50];".
    return "#AIN1[I" + QByteArray::number(input) + "];";
}

QByteArray BaseStationCommand::optionQuery(int option)
{
    return "#OPT" + QByteArray::number(option) + "[P1];";
}

QByteArray BaseStationCommand::whoQuery()
{
    return QByteArrayLiteral("#WHO[];");
}
