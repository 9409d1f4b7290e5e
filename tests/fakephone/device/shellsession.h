#pragma once

#include "tests/fakephone/device/shellparser.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace fakephone {

class AdbChannel;
class FakePhone;
class ScreenServer;
struct CommandOutcome;

// The shell of one "shell:CMD" stream: runs the command line against the fake command table,
// writes stdout and stderr to the stream as they come, and closes it at the end. The legacy raw
// shell mixes both outputs and reports no exit code; the shell protocol v2 frames stdout and
// stderr apart and sends the exit code last.
// A device-side server launched from it keeps the stream open, silent, until the server ends;
// closing the stream stops the server.
class ShellSession : public QObject
{
    Q_OBJECT

public:
    // Packet ids of the shell protocol v2.
    enum class V2Packet : quint8 { Stdin = 0, Stdout = 1, Stderr = 2, Exit = 3 };

    ShellSession(FakePhone *phone, AdbChannel *channel, const QString &command,
                 bool shellV2 = false);

    // One v2 packet: the id, the length (4 bytes, little-endian) and the data.
    static QByteArray v2Packet(V2Packet id, const QByteArray &data);

private:
    void begin();
    void runNext();
    bool runPipeline(const ShellPipeline &pipeline);
    CommandOutcome runCommand(const ShellCommand &command, const QByteArray &input);
    QString expand(const QString &word) const;
    void launchServer(const CommandOutcome &outcome);
    void write(const QByteArray &bytes);
    void writeError(const QByteArray &bytes);
    void finish();

    FakePhone *m_phone;
    QPointer<AdbChannel> m_channel;
    QString m_command;
    ShellParseResult m_program;
    int m_next = 0;
    int m_status = 0;
    bool m_finished = false;
    bool m_shellV2 = false;
    QString m_cwd = QStringLiteral("/");
    QHash<QString, QString> m_vars;
    QTimer m_sleepTimer;
    QPointer<ScreenServer> m_server;
};

} // namespace fakephone
