#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace fakephone {

// Misbehaviour a phone can be told to show, switched per phone while it runs. Counts of -1 and
// empty texts switch a fault off. "Packets" count every framed packet on the video socket,
// the configuration packet included.
struct FaultSwitches
{
    bool refuseReverse = false; // reverse:forward answers FAIL
    QString failSend; // SEND answers FAIL with this text after DONE
    // DONE gets no answer; the sync stream stays open. Switched off, the held DONEs are
    // answered as they would have been.
    bool noDoneReply = false;
    int headerDelayMs = 0; // the device header waits this long
    int reverseDelayMs = 0; // a reverse:forward request is answered this late
    int slowSyncMs = 0; // each transport write of a sync stream is acknowledged this late
    int truncateHeaderBytes = -1; // only this many header bytes, then the video socket closes
    bool neverConnect = false; // the server never connects back (nor listens, in forward mode)
    int closeVideoAfterPackets = -1; // close the video socket after this many packets
    int cutPacketAfterPackets = -1; // after this many packets, half of the next, then close
    int zeroLengthPacketAfter = -1; // after this many packets, one packet of length 0
    int oversizedPacketAfter = -1; // after this many packets, a header announcing far more
                                   // than follows; then the stream goes silent
    quint32 oversizedPacketLength = 0x80000000u;
    // The phone lies turned by a quarter: running servers switch to the swapped video size
    // with new configuration data and a key frame, as when a real phone turns; off turns it
    // back.
    bool rotated = false;
    // The handshake: "" answers CNXN, "unauthorized" answers every CNXN and AUTH SIGNATURE with
    // an AUTH TOKEN (the key is never accepted), "offline" never answers CNXN, "hang" answers
    // the first CNXN with an AUTH TOKEN and then nothing more, "probe-only" answers only a CNXN
    // whose maxdata is 4096 (a scan's probe) and stays silent to the adb server's.
    QString handshake;
    int cnxnDelayMs = 0; // a CNXN reply waits this long
    // Shell commands starting with this text: refused (CLSE without OKAY), failing (an error
    // text and the end of the stream, which the legacy shell reports as exit 0) or never
    // answered (the stream stays open and silent).
    QString refuseShell;
    QString failShell;
    QString silentShell;
    // "dumpsys battery" adds the line "  plugged: <text>" ("" leaves it out).
    QString batteryPlugged;
    // "df" writes "df: /data: Permission denied" to standard error and ends the whole shell
    // with this status, so the rest of the command line does not run (-1: df works).
    int dfFailStatus = -1;
    // One command of the table answers with these instead of its own output and status (its
    // other effects and logs stay). Set from a JSON object {"command": NAME, "stdout": TEXT,
    // "stderr": TEXT, "exit": CODE}; "" switches it off.
    struct CommandResult
    {
        QString command; // empty: off
        QByteArray out;
        QByteArray err;
        int status = 0;
    };
    CommandResult commandResult;

    // Sets a switch by name; value "1"/"true"/"on" and "0"/"false"/"off" for booleans.
    bool set(const QString &name, const QString &value, QString *error);
    static QStringList names();
    QJsonObject toJson() const;
};

// One-shot actions on a running phone (see FakePhone::trigger).
namespace actions {
inline const QString clipboard = QStringLiteral("clipboard"); // value: the text
inline const QString clipboardSplit = QStringLiteral("clipboard_split"); // value: the text
inline const QString unknownDeviceMessage = QStringLiteral("unknown_device_message");
inline const QString disconnect = QStringLiteral("disconnect"); // value: ms to refuse reconnects
} // namespace actions

} // namespace fakephone
