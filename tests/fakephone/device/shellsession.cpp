#include "tests/fakephone/device/shellsession.h"

#include "tests/fakephone/device/adbtransport.h"
#include "tests/fakephone/device/fakephone.h"
#include "tests/fakephone/device/screenserver.h"
#include "tests/fakephone/device/shellcommands.h"

#include <QFile>
#include <QFileInfo>

namespace fakephone {

namespace {
// Packet kinds of the shell protocol v2.
constexpr char packetStdout = 1;
constexpr char packetStderr = 2;
constexpr char packetExit = 3;
} // namespace

ShellSession::ShellSession(FakePhone *phone, AdbChannel *channel, const QString &command,
                           bool protocolV2)
    : QObject(channel)
    , m_phone(phone)
    , m_channel(channel)
    , m_command(command)
    , m_protocolV2(protocolV2)
{
    m_vars = {{QStringLiteral("PATH"),
               QStringLiteral("/product/bin:/apex/com.android.runtime/bin:"
                              "/system/bin:/system/xbin:/vendor/bin")},
              {QStringLiteral("HOME"), QStringLiteral("/")},
              {QStringLiteral("USER"), QStringLiteral("shell")},
              {QStringLiteral("ANDROID_DATA"), QStringLiteral("/data")},
              {QStringLiteral("EXTERNAL_STORAGE"), QStringLiteral("/sdcard")},
              {QStringLiteral("TMPDIR"), QStringLiteral("/data/local/tmp")}};
    m_sleepTimer.setSingleShot(true);
    connect(&m_sleepTimer, &QTimer::timeout, this, [this] {
        m_status = 0;
        runNext();
    });
    connect(channel, &AdbChannel::closed, this, [this] {
        m_finished = true;
        m_sleepTimer.stop();
        if (m_server) {
            m_server->stop(QStringLiteral("shell stream closed"));
        }
    });
    phone->state().appendLog(QStringLiteral("shell.log"), {{QStringLiteral("command"), command}});
    // Run once the stream's OKAY has gone out.
    QTimer::singleShot(0, this, &ShellSession::begin);
}

void ShellSession::begin()
{
    if (m_finished) {
        return;
    }
    if (m_command.trimmed().isEmpty()) {
        // An interactive shell is not offered.
        finish();
        return;
    }
    m_program = parseShell(m_command);
    if (!m_program.ok) {
        writeError("/system/bin/sh: " + m_program.error.toUtf8() + '\n');
        m_status = 2;
        finish();
        return;
    }
    runNext();
}

void ShellSession::write(const QByteArray &bytes)
{
    if (m_protocolV2) {
        writePacket(packetStdout, bytes);
    } else if (m_channel && !bytes.isEmpty()) {
        m_channel->write(bytes);
    }
}

void ShellSession::writeError(const QByteArray &bytes)
{
    if (m_protocolV2) {
        writePacket(packetStderr, bytes);
    } else {
        write(bytes);
    }
}

void ShellSession::writePacket(char kind, const QByteArray &bytes)
{
    if (!m_channel || (bytes.isEmpty() && kind != packetExit)) {
        return;
    }
    QByteArray packet(1, kind);
    const auto size = static_cast<quint32>(bytes.size());
    for (int shift = 0; shift < 32; shift += 8) {
        packet.append(static_cast<char>((size >> shift) & 0xff));
    }
    m_channel->write(packet + bytes);
}

void ShellSession::finish()
{
    if (m_finished) {
        return;
    }
    m_finished = true;
    if (m_protocolV2) {
        writePacket(packetExit, QByteArray(1, static_cast<char>(m_status & 0xff)));
    }
    if (m_channel) {
        m_channel->close();
    }
}

QString ShellSession::expand(const QString &word) const
{
    return expandShellWord(word, [this](const QString &name) {
        if (name == QLatin1String("?")) {
            return QString::number(m_status);
        }
        return m_vars.value(name);
    });
}

void ShellSession::runNext()
{
    while (!m_finished && m_next < m_program.pipelines.size()) {
        const ShellPipeline &pipeline = m_program.pipelines.at(m_next++);
        if (pipeline.link == ShellPipeline::Link::IfSuccess && m_status != 0) {
            continue;
        }
        if (pipeline.link == ShellPipeline::Link::IfFailure && m_status == 0) {
            continue;
        }
        if (!runPipeline(pipeline)) {
            // Waiting for a sleep or a server; runNext() is called again when it ends.
            return;
        }
    }
    finish();
}

bool ShellSession::runPipeline(const ShellPipeline &pipeline)
{
    QByteArray input;
    for (int i = 0; i < pipeline.commands.size(); ++i) {
        const bool last = i == pipeline.commands.size() - 1;
        CommandOutcome outcome = runCommand(pipeline.commands.at(i), input);
        writeError(outcome.err);
        m_status = outcome.status;
        if (!last) {
            input = outcome.out;
            continue;
        }
        write(outcome.out);
        switch (outcome.kind) {
        case CommandOutcome::Kind::Done:
            return true;
        case CommandOutcome::Kind::Exit:
            m_next = m_program.pipelines.size();
            return true;
        case CommandOutcome::Kind::Sleep:
            m_sleepTimer.start(outcome.sleepMs);
            return false;
        case CommandOutcome::Kind::LaunchServer:
            launchServer(outcome);
            return false;
        }
    }
    return true;
}

CommandOutcome ShellSession::runCommand(const ShellCommand &command, const QByteArray &input)
{
    QStringList words;
    for (int i = 0; i < command.words.size(); ++i) {
        const QString word = expand(command.words.at(i));
        if (!word.isEmpty() || command.wordQuoted.value(i)) {
            words.append(word);
        }
    }
    QHash<QString, QString> assignments;
    for (const auto &assignment : command.assignments) {
        assignments.insert(assignment.first, expand(assignment.second));
    }
    if (words.isEmpty()) {
        // Plain assignments set shell variables.
        for (auto it = assignments.cbegin(); it != assignments.cend(); ++it) {
            m_vars.insert(it.key(), it.value());
        }
        CommandOutcome outcome;
        outcome.status = m_status;
        return outcome;
    }

    CommandContext context;
    context.phone = m_phone;
    context.cwd = &m_cwd;
    context.env = m_vars;
    for (auto it = assignments.cbegin(); it != assignments.cend(); ++it) {
        context.env.insert(it.key(), it.value());
    }
    context.in = input;

    // Output files are created before the command runs, as the shell does.
    struct Target
    {
        int fd;
        bool append;
        QString local; // empty: discarded
    };
    QList<Target> targets;
    bool errorToOutput = false;
    for (const ShellRedirect &redirect : command.redirects) {
        if (redirect.kind == ShellRedirect::Kind::ErrorToOutput) {
            errorToOutput = true;
            continue;
        }
        const QString target = expand(redirect.target);
        if (target == QLatin1String("/dev/null")) {
            if (redirect.kind == ShellRedirect::Kind::Read) {
                context.in.clear();
            } else {
                targets.append({redirect.fd, false, QString()});
            }
            continue;
        }
        const QString local = m_phone->state().localPath(PhoneState::normalizePath(target, m_cwd));
        if (redirect.kind == ShellRedirect::Kind::Read) {
            QFile file(local);
            if (!file.open(QIODevice::ReadOnly)) {
                CommandOutcome outcome;
                outcome.status = 1;
                outcome.err = "/system/bin/sh: can't open " + target.toUtf8()
                    + ": No such file or directory\n";
                return outcome;
            }
            context.in = file.readAll();
            continue;
        }
        const bool append = redirect.kind == ShellRedirect::Kind::Append;
        QFile file(local);
        if (QFileInfo(local).isDir()
            || !file.open(append ? QIODevice::Append
                                 : QIODevice::WriteOnly | QIODevice::Truncate)) {
            CommandOutcome outcome;
            outcome.status = 1;
            outcome.err =
                "/system/bin/sh: can't create " + target.toUtf8() + ": No such file or directory\n";
            return outcome;
        }
        targets.append({redirect.fd, true, local});
    }

    CommandOutcome outcome = ShellCommands::run(words.first(), words.mid(1), context);
    if (errorToOutput) {
        outcome.out += outcome.err;
        outcome.err.clear();
    }
    for (const Target &target : qAsConst(targets)) {
        QByteArray &stream = target.fd == 2 ? outcome.err : outcome.out;
        if (!target.local.isEmpty()) {
            QFile file(target.local);
            if (file.open(QIODevice::Append)) {
                file.write(stream);
            }
        }
        stream.clear();
    }
    return outcome;
}

void ShellSession::launchServer(const CommandOutcome &outcome)
{
    if (!m_channel) {
        finish();
        return;
    }
    auto *server = new ScreenServer(m_phone, outcome.classpath, outcome.serverArgs, this);
    m_server = server;
    connect(server, &ScreenServer::output, this, &ShellSession::write);
    connect(server, &ScreenServer::finished, this, [this](int status) {
        m_status = status;
        m_server = nullptr;
        // The server object goes with the session; continue with the rest of the line.
        QTimer::singleShot(0, this, &ShellSession::runNext);
    });
    m_phone->addServer(server);
    server->start();
}

} // namespace fakephone
