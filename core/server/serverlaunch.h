#pragma once

#include "core/session/sessionoptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class QTcpSocket;

namespace lmc {

// The phone-side socket name of a session: "scrcpy_" and the session id as eight lower-case,
// zero-padded hexadecimal digits (scid 255 gives "scrcpy_000000ff"). Without a session id
// (scid below 0) the device server uses its plain name "scrcpy".
QString deviceSocketName(int scid);

// The device server's command line after the "shell" request word: class path, app_process, the
// server class, the version, then the options that differ from the device server's defaults,
// always ending in "audio=false" and, with a session id, "scid=" and its eight hex digits.
QStringList serverArguments(const ServerLaunchOptions &options, bool tunnelForward);

// The arguments joined into the text of the "shell:" request. An argument holding anything but
// plain characters (letters, digits and _ = , . / : + - @ %) is single-quoted for the phone's
// shell, so an option value can never run a command of its own there.
QString serverShellCommand(const QStringList &arguments);

// Looks for the two acknowledgements at the start of what the ADB server answers to the
// transport and shell requests, fed in whatever pieces the reads bring.
class AcknowledgementScanner
{
public:
    enum class Result {
        Acknowledged, // the acknowledgement is complete; output() holds what followed it
        Incomplete, // all so far is the start of the acknowledgement
        Unexpected, // the bytes so far are something else; they were dropped
    };

    Result feed(const QByteArray &chunk);
    // What came after the acknowledgement, once Acknowledged.
    QByteArray output() const { return rest; }
    // The bytes dropped by the last Unexpected answer.
    QByteArray dropped() const { return lastDropped; }

private:
    QByteArray pending;
    QByteArray rest;
    QByteArray lastDropped;
};

// Starts the device server through a raw connection to the local ADB server: selects the phone
// with "host:transport:<serial>", waits for that answer, sends "shell:<command>" and waits for the
// two acknowledgements. The connection carries the running server's shell and must stay open
// for as long as the server is to run. Every wait is bounded and looks at the stop flag.
class AdbShellLauncher
{
public:
    static constexpr quint16 kDefaultAdbPort = 5037;
    static constexpr int kConnectTimeoutMs = 3000;
    static constexpr int kWriteTimeoutMs = 3000;
    static constexpr int kTransportReplyTimeoutMs = 3000;
    // The reply is awaited in steps of this length ...
    static constexpr int kReplyStepMs = 500;
    // ... and given up after this many silent steps in a row ...
    static constexpr int kSilentStepsAllowed = 6;
    // ... or once this long has passed in all, however much the phone talks.
    static constexpr int kReplyLimitMs = 10000;
    // Answers of the transport and the shell request, read together.
    static const QByteArray kAcknowledgement;

    enum class Outcome {
        Launched, // both requests acknowledged; the server runs
        AdbUnreachable, // no ADB server, or the request could not be sent
        NotAcknowledged, // no acknowledgement within the bounds above
        Stopped, // the stop flag was raised during a wait
    };

    explicit AdbShellLauncher(quint16 adbPort = kDefaultAdbPort);
    ~AdbShellLauncher();

    Outcome launch(const QString &serial, const QString &shellCommand,
                   const std::atomic<bool> *stop);

    // The open connection after Launched; the caller takes it over (no parent, this thread).
    QTcpSocket *takeSocket();
    // What came after the acknowledgement in the same reads: the server's first output.
    QByteArray serverOutput() const { return output; }

private:
    bool sendRequest(const QString &payload);
    bool stopAsked(const std::atomic<bool> *stop) const;

    quint16 port;
    std::unique_ptr<QTcpSocket> socket;
    QByteArray output;
};

} // namespace lmc
