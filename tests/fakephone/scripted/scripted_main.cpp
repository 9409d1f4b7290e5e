// vantu-scripted-adb: listens where the adb server would (127.0.0.1:5037 by default) and plays
// a script to every connection, byte for byte, logging what it receives.
//
//   vantu-scripted-adb --script FILE --log FILE [--port PORT] [--exit-with-parent]
//
// Prints "listening PORT" once it accepts connections. See adbscript.h for the script.
#include "tests/fakephone/scripted/adbscript.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

using namespace fakephone;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption(
        {QStringLiteral("script"), QStringLiteral("Script file."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("log"), QStringLiteral("Log file."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("port"), QStringLiteral("Port (5037)."),
                      QStringLiteral("port"), QStringLiteral("5037")});
    parser.addOption({QStringLiteral("exit-with-parent"),
                      QStringLiteral("Stop when the starting process ends.")});
    parser.process(app);
    if (parser.isSet(QStringLiteral("exit-with-parent"))) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    }

    QFile scriptFile(parser.value(QStringLiteral("script")));
    const QString logPath = parser.value(QStringLiteral("log"));
    if (!scriptFile.open(QIODevice::ReadOnly) || logPath.isEmpty()) {
        std::fprintf(stderr, "vantu-scripted-adb: --script FILE and --log FILE are required\n");
        return 2;
    }
    AdbScript script;
    QString error;
    if (!AdbScript::parse(QString::fromUtf8(scriptFile.readAll()), &script, &error)) {
        std::fprintf(stderr, "vantu-scripted-adb: %s\n", qPrintable(error));
        return 2;
    }
    bool portOk = false;
    const uint port = parser.value(QStringLiteral("port")).toUInt(&portOk);
    QTcpServer server;
    if (!portOk || port > 65535
        || !server.listen(QHostAddress::LocalHost, static_cast<quint16>(port))) {
        std::fprintf(stderr, "vantu-scripted-adb: cannot listen on %s: %s\n",
                     qPrintable(parser.value(QStringLiteral("port"))),
                     qPrintable(server.errorString()));
        return 2;
    }
    int accepted = 0;
    int nextBlock = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            const int number = ++accepted;
            if (nextBlock >= script.blocks.size()) {
                QFile log(logPath);
                if (log.open(QIODevice::Append)) {
                    log.write(QByteArray::number(number) + " unscripted\n");
                }
                socket->abort();
                socket->deleteLater();
                continue;
            }
            const AdbScriptBlock &block = script.blocks.at(nextBlock);
            if (!block.repeat) {
                ++nextBlock;
            }
            auto *connection = new AdbScriptConnection(number, socket, block, logPath, &server);
            connection->start();
        }
    });
    std::printf("listening %u\n", server.serverPort());
    std::fflush(stdout);
    return app.exec();
}
