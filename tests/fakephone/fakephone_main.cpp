// vantu-fakephone: serves one or many fake phones, each on a port of its own, that an adb server
// attaches with `adb connect 127.0.0.1:PORT`.
//
//   vantu-fakephone --state-root DIR [--count N] [--phone key=value,...]... [--config FILE]
//                   [--fault [INDEX:]NAME=VALUE]... [--exit-with-parent]
//
// Prints "phone INDEX SERIAL STATEDIR" per phone, "admin PORT" and "ready" on standard output
// (and the same lines into DIR/phones.txt), then serves until SIGTERM or SIGINT.
#include "tests/fakephone/device/phonehost.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSocketNotifier>

extern "C" {
#include <libavutil/log.h>
}

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace fakephone;

namespace {

constexpr int kMaxPhones = 512;
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

int fail(const QString &message)
{
    std::fprintf(stderr, "vantu-fakephone: %s\n", qPrintable(message));
    return 2;
}

bool loadConfig(const QString &path, QList<QMap<QString, QString>> *phones, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject() || !document.object().value(QStringLiteral("phones")).isArray()) {
        *error = QStringLiteral("%1: expected {\"phones\": [...]} (%2)")
                     .arg(path, parseError.errorString());
        return false;
    }
    for (const QJsonValue &value : document.object().value(QStringLiteral("phones")).toArray()) {
        const QJsonObject object = value.toObject();
        QMap<QString, QString> fields;
        for (auto it = object.begin(); it != object.end(); ++it) {
            fields.insert(it.key(),
                          it.value().isDouble() ? QString::number(it.value().toDouble())
                                                : it.value().toString());
        }
        phones->append(fields);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantu-fakephone"));
    av_log_set_level(AV_LOG_ERROR);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fake Android phones for adb tests."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("state-root"), QStringLiteral("Folder of the phones' state."),
                      QStringLiteral("dir")});
    parser.addOption(
        {QStringLiteral("count"), QStringLiteral("Number of phones."), QStringLiteral("n")});
    parser.addOption({QStringLiteral("phone"), QStringLiteral("One phone: key=value,..."),
                      QStringLiteral("spec")});
    parser.addOption({QStringLiteral("config"), QStringLiteral("JSON file {\"phones\": [...]}."),
                      QStringLiteral("file")});
    parser.addOption({QStringLiteral("fault"),
                      QStringLiteral("Initial fault switch: [INDEX:]NAME=VALUE."),
                      QStringLiteral("fault")});
    parser.addOption({QStringLiteral("exit-with-parent"),
                      QStringLiteral("Stop when the starting process ends.")});
    parser.process(app);

    if (parser.isSet(QStringLiteral("exit-with-parent"))) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    }
    const QString stateRoot = parser.value(QStringLiteral("state-root"));
    if (stateRoot.isEmpty()) {
        return fail(QStringLiteral("--state-root is required"));
    }
    if (!QDir().mkpath(stateRoot)) {
        return fail(QStringLiteral("cannot create %1").arg(stateRoot));
    }

    QList<QMap<QString, QString>> specs;
    QString error;
    if (parser.isSet(QStringLiteral("config"))
        && !loadConfig(parser.value(QStringLiteral("config")), &specs, &error)) {
        return fail(error);
    }
    for (const QString &spec : parser.values(QStringLiteral("phone"))) {
        PhoneProfile probe;
        if (!probe.apply(spec, &error)) {
            return fail(error);
        }
        QMap<QString, QString> fields;
        for (const QString &item : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            fields.insert(item.section(QLatin1Char('='), 0, 0).trimmed(),
                          item.section(QLatin1Char('='), 1));
        }
        specs.append(fields);
    }
    bool countOk = true;
    const int count = parser.isSet(QStringLiteral("count"))
        ? parser.value(QStringLiteral("count")).toInt(&countOk)
        : 0;
    if (!countOk || count < 0 || count > kMaxPhones || specs.size() > kMaxPhones) {
        return fail(QStringLiteral("between 1 and %1 phones").arg(kMaxPhones));
    }
    QList<PhoneProfile> profiles;
    for (int i = 0; i < qMax(count, specs.size()); ++i) {
        PhoneProfile profile = PhoneProfile::defaults(i);
        const auto fields = specs.value(i);
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            if (!profile.set(it.key(), it.value(), &error)) {
                return fail(QStringLiteral("phone %1: %2").arg(i).arg(error));
            }
        }
        profiles.append(profile);
    }
    if (profiles.isEmpty()) {
        return fail(QStringLiteral("no phones: give --count, --phone or --config"));
    }

    QList<PhoneHost::InitialFault> faults;
    for (const QString &text : parser.values(QStringLiteral("fault"))) {
        PhoneHost::InitialFault fault;
        QString rest = text;
        const int colon = rest.indexOf(QLatin1Char(':'));
        const int equals = rest.indexOf(QLatin1Char('='));
        if (colon > 0 && (equals < 0 || colon < equals)) {
            bool ok = false;
            fault.phone = rest.left(colon).toInt(&ok);
            if (!ok || fault.phone < 0) {
                return fail(QStringLiteral("bad --fault %1").arg(text));
            }
            rest = rest.mid(colon + 1);
        }
        fault.name = rest.section(QLatin1Char('='), 0, 0);
        fault.value = rest.section(QLatin1Char('='), 1);
        faults.append(fault);
    }

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        return fail(QStringLiteral("socketpair failed"));
    }
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);

    PhoneHost host;
    if (!host.start(profiles, stateRoot, faults, &error)) {
        return fail(error);
    }
    const QByteArray description = host.describe().toUtf8();
    QSaveFile listing(QDir(stateRoot).filePath(QStringLiteral("phones.txt")));
    if (listing.open(QIODevice::WriteOnly)) {
        listing.write(description);
        listing.commit();
    }
    std::fwrite(description.constData(), 1, static_cast<size_t>(description.size()), stdout);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return app.exec();
}
