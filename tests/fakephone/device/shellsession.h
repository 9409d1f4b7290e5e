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
// writes stdout and stderr to the stream as they come, and closes it at the end. The legacy
// shell mixes both outputs as they are; the shell protocol v2 ("shell,v2,...:CMD") frames them
// as packets (one byte of kind, four of length, little-endian) and ends with the exit status.
// A device-side server launched from it keeps the stream open, silent, until the server ends;
// closing the stream stops the server.
class ShellSession : public QObject
{
    Q_OBJECT

public:
    ShellSession(FakePhone *phone, AdbChannel *channel, const QString &command,
                 bool protocolV2 = false);

private:
    void begin();
    void runNext();
    bool runPipeline(const ShellPipeline &pipeline);
    CommandOutcome runCommand(const ShellCommand &command, const QByteArray &input);
    QString expand(const QString &word) const;
    void launchServer(const CommandOutcome &outcome);
    void write(const QByteArray &bytes);
    void writeError(const QByteArray &bytes);
    void writePacket(char kind, const QByteArray &bytes);
    void finish();

    FakePhone *m_phone;
    QPointer<AdbChannel> m_channel;
    QString m_command;
    const bool m_protocolV2;
    ShellParseResult m_program;
    int m_next = 0;
    int m_status = 0;
    bool m_finished = false;
    QString m_cwd = QStringLiteral("/");
    QHash<QString, QString> m_vars;
    QTimer m_sleepTimer;
    QPointer<ScreenServer> m_server;
};

} // namespace fakephone
