// vantu-fakebackend: a local stand-in for the account service, for tests and for trying the
// program without the real service. Listens on 127.0.0.1 only.
//
//   vantu-fakebackend [--port N] [--state-dir DIR] [--log FILE] [--script FILE]
//                     [--max-seconds N] [--tls-cert PEM --tls-key PEM [--tls-port N]]
//                     [--packages DIR] [--heartbeat-seconds N]
//
// Its first output line is "listening http://127.0.0.1:PORT/vantu-api/v1"; with TLS a second
// "listening https://127.0.0.1:PORT/vantu-api/v1" follows, then "log FILE". It stops on SIGTERM
// or SIGINT, after --max-seconds, and when its parent process ends.

#include "tests/fakebackend/service/apiservice.h"
#include "tests/fakebackend/service/listener.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int kParentCheckMs = 500;
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

int fail(const QString &text)
{
    std::fprintf(stderr, "vantu-fakebackend: %s\n", qPrintable(text));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    const pid_t parent = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) {
        return 0; // the parent ended before the request took effect
    }

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption portOption("port", "Port of the plain listener (0: any).", "N", "0");
    const QCommandLineOption stateOption("state-dir", "Folder of accounts, tokens and the log.",
                                         "DIR", "fakebackend-state");
    const QCommandLineOption logOption("log", "The request log (default DIR/requests.log).",
                                       "FILE");
    const QCommandLineOption scriptOption("script", "A reply script to load at start.", "FILE");
    const QCommandLineOption maxOption("max-seconds", "Stop after this long (0: never).", "N", "0");
    const QCommandLineOption certOption("tls-cert", "PEM certificate of the TLS listener.", "PEM");
    const QCommandLineOption keyOption("tls-key", "PEM key of the TLS listener.", "PEM");
    const QCommandLineOption tlsPortOption("tls-port", "Port of the TLS listener (0: any).", "N",
                                           "0");
    const QCommandLineOption packagesOption("packages", "Files served at /packages/<name>.", "DIR");
    const QCommandLineOption heartbeatOption("heartbeat-seconds", "Granted heartbeat interval.",
                                             "N", "60");
    parser.addOptions({portOption, stateOption, logOption, scriptOption, maxOption, certOption,
                       keyOption, tlsPortOption, packagesOption, heartbeatOption});
    parser.process(app);

    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return fail(QStringLiteral("cannot make the signal pipe"));
    }
    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        while (::read(signalPipe[0], &byte, 1) > 0) { }
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);

    QTimer parentWatch;
    QObject::connect(&parentWatch, &QTimer::timeout, &app, [parent] {
        if (::getppid() != parent) {
            QCoreApplication::quit();
        }
    });
    parentWatch.start(kParentCheckMs);
    const int maxSeconds = parser.value(maxOption).toInt();
    if (maxSeconds > 0) {
        QTimer::singleShot(maxSeconds * 1000, &app, &QCoreApplication::quit);
    }

    ApiService service;
    ApiService::Options options;
    options.stateDir = QDir(parser.value(stateOption)).absolutePath();
    options.logPath = parser.value(logOption);
    options.packagesDir = parser.value(packagesOption);
    options.heartbeatIntervalSeconds = parser.value(heartbeatOption).toInt();
    QString error;
    if (!service.open(options, &error)) {
        return fail(error);
    }
    const auto handler = [&service](const HttpRequest &request) { return service.handle(request); };

    Listener plain(handler);
    if (!plain.listenLoopback(quint16(parser.value(portOption).toUInt()), &error)) {
        return fail(error);
    }
    const QString httpOrigin = QStringLiteral("http://127.0.0.1:%1").arg(plain.serverPort());
    QString httpsOrigin;
    Listener tls(handler);
    if (parser.isSet(certOption) || parser.isSet(keyOption)) {
        if (!tls.setTls(parser.value(certOption), parser.value(keyOption), &error)
            || !tls.listenLoopback(quint16(parser.value(tlsPortOption).toUInt()), &error)) {
            return fail(error);
        }
        httpsOrigin = QStringLiteral("https://127.0.0.1:%1").arg(tls.serverPort());
    }
    service.setOrigins(httpOrigin, httpsOrigin);

    if (parser.isSet(scriptOption)) {
        QFile scriptFile(parser.value(scriptOption));
        if (!scriptFile.open(QIODevice::ReadOnly)) {
            return fail(QStringLiteral("cannot read the script %1").arg(scriptFile.fileName()));
        }
        const QJsonDocument script = QJsonDocument::fromJson(scriptFile.readAll());
        if (!script.isObject() || !service.loadScript(script.object(), true, &error)) {
            return fail(QStringLiteral("script %1: %2")
                            .arg(scriptFile.fileName(), error.isEmpty() ? "not JSON" : error));
        }
    }

    std::printf("listening %s%s\n", qPrintable(httpOrigin), ApiService::apiRoot);
    if (!httpsOrigin.isEmpty()) {
        std::printf("listening %s%s\n", qPrintable(httpsOrigin), ApiService::apiRoot);
    }
    std::printf("log %s\n", qPrintable(service.logPath()));
    std::fflush(stdout);
    return app.exec();
}
