// vantu-probe: a headless look at phones through the mirroring core. See probeUsage().
#include "core/session/idevicemanage.h"
#include "tools/probe/probe.h"
#include "tools/probe/probeoptions.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QTextStream>

#include <cstdio>

namespace {

QPointer<ProbeRun> currentRun;
bool verboseLog = false;

// Debug and info lines of the core only with --verbose; a saved screenshot is an event.
void probeMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    static const QString screenshotSaved = QStringLiteral("screenshot save to ");
    if (message.startsWith(screenshotSaved) && currentRun)
        currentRun->event(QStringLiteral("screenshot saved path=%1")
                              .arg(message.mid(screenshotSaved.size()).trimmed()));
    if (!verboseLog && (type == QtDebugMsg || type == QtInfoMsg))
        return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

int main(int argc, char *argv[])
{
    // A tool without windows: it needs no display unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("vantu-probe"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    ProbeOptions options;
    QString error;
    QStringList arguments = QGuiApplication::arguments();
    arguments.removeFirst();
    if (!parseProbeArguments(arguments, &options, &error)) {
        err << "vantu-probe: " << error << '\n' << probeUsage();
        return 2;
    }
    if (options.help) {
        out << probeUsage();
        return 0;
    }
    verboseLog = options.verbose;
    // The session's info line of a saved screenshot is needed either way; --verbose shows the
    // core's debug and info lines (never the input categories).
    QLoggingCategory::setFilterRules(options.verbose
                                         ? QStringLiteral("vantu.core.*=true")
                                         : QStringLiteral("vantu.core.session.info=true"));
    qInstallMessageHandler(probeMessageHandler);

    lmc::IDeviceManage *manager = lmc::IDeviceManage::instance();
    ProbeRun run(options, manager, &out);
    currentRun = &run;
    QObject::connect(&run, &ProbeRun::finished, &app,
                     [](int code) { QCoreApplication::exit(code); });
    run.start();
    const int code = app.exec();
    currentRun = nullptr;
    return code;
}
