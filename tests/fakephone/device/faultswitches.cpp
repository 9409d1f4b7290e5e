#include "tests/fakephone/device/faultswitches.h"

#include <QJsonDocument>

namespace fakephone {

static bool parseBool(const QString &value, bool *out)
{
    const QString v = value.trimmed().toLower();
    if (v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("on")) {
        *out = true;
        return true;
    }
    if (v == QLatin1String("0") || v == QLatin1String("false") || v == QLatin1String("off")
        || v.isEmpty()) {
        *out = false;
        return true;
    }
    return false;
}

static bool parseCommandResult(const QString &value, FaultSwitches::CommandResult *out)
{
    if (value.trimmed().isEmpty()) {
        *out = {};
        return true;
    }
    const QJsonDocument document = QJsonDocument::fromJson(value.toUtf8());
    const QJsonObject object = document.object();
    const QString command = object.value(QStringLiteral("command")).toString();
    const int status = object.value(QStringLiteral("exit")).toInt(-1);
    if (!document.isObject() || command.isEmpty() || status < 0 || status > 255) {
        return false;
    }
    out->command = command;
    out->out = object.value(QStringLiteral("stdout")).toString().toUtf8();
    out->err = object.value(QStringLiteral("stderr")).toString().toUtf8();
    out->status = status;
    return true;
}

static bool parseCount(const QString &value, int *out)
{
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    if (!ok || number < -1) {
        return false;
    }
    *out = number;
    return true;
}

QStringList FaultSwitches::names()
{
    return {QStringLiteral("refuse_reverse"),
            QStringLiteral("fail_send"),
            QStringLiteral("no_done_reply"),
            QStringLiteral("header_delay_ms"),
            QStringLiteral("reverse_delay_ms"),
            QStringLiteral("slow_sync_ms"),
            QStringLiteral("truncate_header"),
            QStringLiteral("never_connect"),
            QStringLiteral("close_video_after"),
            QStringLiteral("cut_packet_after"),
            QStringLiteral("zero_length_packet_after"),
            QStringLiteral("oversized_packet_after"),
            QStringLiteral("oversized_packet_length"),
            QStringLiteral("rotated"),
            QStringLiteral("handshake"),
            QStringLiteral("cnxn_delay_ms"),
            QStringLiteral("refuse_shell"),
            QStringLiteral("fail_shell"),
            QStringLiteral("silent_shell"),
            QStringLiteral("battery_plugged"),
            QStringLiteral("df_fail"),
            QStringLiteral("command_result")};
}

bool FaultSwitches::set(const QString &name, const QString &value, QString *error)
{
    bool ok = true;
    if (name == QLatin1String("refuse_reverse")) {
        ok = parseBool(value, &refuseReverse);
    } else if (name == QLatin1String("fail_send")) {
        bool on = false;
        if (parseBool(value, &on)) {
            failSend = on ? QStringLiteral("couldn't create file: Permission denied") : QString();
        } else {
            failSend = value;
        }
    } else if (name == QLatin1String("no_done_reply")) {
        ok = parseBool(value, &noDoneReply);
    } else if (name == QLatin1String("header_delay_ms")) {
        ok = parseCount(value, &headerDelayMs) && headerDelayMs >= 0;
    } else if (name == QLatin1String("reverse_delay_ms")) {
        ok = parseCount(value, &reverseDelayMs) && reverseDelayMs >= 0;
    } else if (name == QLatin1String("slow_sync_ms")) {
        ok = parseCount(value, &slowSyncMs) && slowSyncMs >= 0;
    } else if (name == QLatin1String("truncate_header")) {
        ok = parseCount(value, &truncateHeaderBytes) && truncateHeaderBytes < 76;
    } else if (name == QLatin1String("never_connect")) {
        ok = parseBool(value, &neverConnect);
    } else if (name == QLatin1String("close_video_after")) {
        ok = parseCount(value, &closeVideoAfterPackets);
    } else if (name == QLatin1String("cut_packet_after")) {
        ok = parseCount(value, &cutPacketAfterPackets);
    } else if (name == QLatin1String("zero_length_packet_after")) {
        ok = parseCount(value, &zeroLengthPacketAfter);
    } else if (name == QLatin1String("oversized_packet_after")) {
        ok = parseCount(value, &oversizedPacketAfter);
    } else if (name == QLatin1String("oversized_packet_length")) {
        const quint32 length = value.trimmed().toUInt(&ok, 0);
        ok = ok && length > 0;
        if (ok) {
            oversizedPacketLength = length;
        }
    } else if (name == QLatin1String("rotated")) {
        ok = parseBool(value, &rotated);
    } else if (name == QLatin1String("handshake")) {
        ok = value.isEmpty() || value == QLatin1String("unauthorized")
            || value == QLatin1String("offline") || value == QLatin1String("hang")
            || value == QLatin1String("probe-only");
        if (ok) {
            handshake = value;
        }
    } else if (name == QLatin1String("cnxn_delay_ms")) {
        ok = parseCount(value, &cnxnDelayMs) && cnxnDelayMs >= 0;
    } else if (name == QLatin1String("refuse_shell")) {
        refuseShell = value;
    } else if (name == QLatin1String("fail_shell")) {
        failShell = value;
    } else if (name == QLatin1String("silent_shell")) {
        silentShell = value;
    } else if (name == QLatin1String("battery_plugged")) {
        batteryPlugged = value;
    } else if (name == QLatin1String("df_fail")) {
        ok = parseCount(value, &dfFailStatus) && dfFailStatus <= 255;
    } else if (name == QLatin1String("command_result")) {
        ok = parseCommandResult(value, &commandResult);
    } else {
        *error = QStringLiteral("unknown fault %1").arg(name);
        return false;
    }
    if (!ok) {
        *error = QStringLiteral("bad value for fault %1: %2").arg(name, value);
    }
    return ok;
}

QJsonObject FaultSwitches::toJson() const
{
    return QJsonObject {
        {QStringLiteral("refuse_reverse"), refuseReverse},
        {QStringLiteral("fail_send"), failSend},
        {QStringLiteral("no_done_reply"), noDoneReply},
        {QStringLiteral("header_delay_ms"), headerDelayMs},
        {QStringLiteral("reverse_delay_ms"), reverseDelayMs},
        {QStringLiteral("slow_sync_ms"), slowSyncMs},
        {QStringLiteral("truncate_header"), truncateHeaderBytes},
        {QStringLiteral("never_connect"), neverConnect},
        {QStringLiteral("close_video_after"), closeVideoAfterPackets},
        {QStringLiteral("cut_packet_after"), cutPacketAfterPackets},
        {QStringLiteral("zero_length_packet_after"), zeroLengthPacketAfter},
        {QStringLiteral("oversized_packet_after"), oversizedPacketAfter},
        {QStringLiteral("oversized_packet_length"), static_cast<qint64>(oversizedPacketLength)},
        {QStringLiteral("rotated"), rotated},
        {QStringLiteral("handshake"), handshake},
        {QStringLiteral("cnxn_delay_ms"), cnxnDelayMs},
        {QStringLiteral("refuse_shell"), refuseShell},
        {QStringLiteral("fail_shell"), failShell},
        {QStringLiteral("silent_shell"), silentShell},
        {QStringLiteral("battery_plugged"), batteryPlugged},
        {QStringLiteral("df_fail"), dfFailStatus},
        {QStringLiteral("command_result"), commandResult.command}};
}

} // namespace fakephone
