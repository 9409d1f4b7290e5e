#include "tools/viewer/viewer.h"

#include "app/config.h"
#include "core/session/settingsstore.h"
#include "tests/views/kit/devicewindowbinding.h"
#include "views/videoform.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

#include <algorithm>

namespace {
const QString widthKey = QStringLiteral("indepformwidth");
} // namespace

QString viewerUsage()
{
    return QStringLiteral(
        "usage: vantu-viewer --window SERIAL [--seconds N] [--forward] [--server-file PATH]\n"
        "Connects the phone through the session manager and shows it in the device window,\n"
        "bound and unbound as the main window does. Every window signal is printed as a line.\n"
        "Ends when the window is closed, the phone goes, or after N seconds (0: no limit).\n"
        "It reads and writes the program's own settings.\n");
}

bool parseViewerArguments(const QStringList &arguments, ViewerOptions *options, QString *error)
{
    *options = ViewerOptions();
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &name = arguments.at(i);
        auto value = [&](QString *out) {
            if (i + 1 >= arguments.size()) {
                *error = name + QStringLiteral(" needs a value");
                return false;
            }
            *out = arguments.at(++i);
            return true;
        };
        QString text;
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            options->help = true;
        } else if (name == QLatin1String("--window")) {
            if (!value(&text))
                return false;
            if (text.trimmed().isEmpty()) {
                *error = QStringLiteral("--window needs a serial");
                return false;
            }
            options->serial = text.trimmed();
        } else if (name == QLatin1String("--seconds")) {
            if (!value(&text))
                return false;
            bool ok = false;
            const int seconds = text.toInt(&ok);
            if (!ok || seconds < 0 || seconds > ViewerOptions::kMaxSeconds) {
                *error = QStringLiteral("--seconds takes a whole number from 0 to %1")
                             .arg(ViewerOptions::kMaxSeconds);
                return false;
            }
            options->seconds = seconds;
        } else if (name == QLatin1String("--server-file")) {
            if (!value(&options->serverFile))
                return false;
        } else if (name == QLatin1String("--forward")) {
            options->forward = true;
        } else {
            *error = QStringLiteral("unknown argument: ") + name;
            return false;
        }
    }
    if (!options->help && options->serial.isEmpty()) {
        *error = QStringLiteral("--window SERIAL is required");
        return false;
    }
    return true;
}

int deviceWindowWidthSetting(lmc::SettingsStore *store)
{
    const int stored = store ? store->newSetting(widthKey, ViewerRun::kMinFormWidth).toInt()
                             : ViewerRun::kMinFormWidth;
    const int width = std::clamp(stored, ViewerRun::kMinFormWidth, ViewerRun::kMaxFormWidth);
    if (store) {
        store->setNewSetting(widthKey, width);
    }
    return width;
}

ViewerRun::ViewerRun(const ViewerOptions &options, lmc::IDeviceManage *manager,
                     lmc::SettingsStore *settings, QTextStream *out, QObject *parent)
    : QObject(parent)
    , options(options)
    , manager(manager)
    , settings(settings)
    , out(out)
{
    clock.start();
    connect(manager, &lmc::IDeviceManage::deviceConnected, this, &ViewerRun::onDeviceConnected);
    connect(manager, &lmc::IDeviceManage::deviceDisconnected, this,
            &ViewerRun::onDeviceDisconnected);
    connect(manager, &lmc::IDeviceManage::shutdownFinished, this, &ViewerRun::onShutdownFinished);
    runTimer.setSingleShot(true);
    connect(&runTimer, &QTimer::timeout, this, [this] { end(QStringLiteral("seconds are over")); });
    shutdownGiveUp.setSingleShot(true);
    connect(&shutdownGiveUp, &QTimer::timeout, this, [this] {
        event(QStringLiteral("shutdown did not finish, giving up"));
        code = 3;
        done = true;
        emit finished(code);
    });
}

ViewerRun::~ViewerRun()
{
    if (window) {
        devicewindowbinding::close(window.get(), window->serial());
    }
}

void ViewerRun::event(const QString &text)
{
    *out << QString::number(clock.elapsed() / 1000.0, 'f', 3) << ' ' << text << '\n';
    out->flush();
}

void ViewerRun::start()
{
    // As the main window makes it: one window, hidden, at the user's width.
    window = std::make_unique<VideoForm>();
    window->hide();
    const int width = deviceWindowWidthSetting(settings);
    window->setFormWidth(width);
    connectWindow();

    const QString serverFile = options.serverFile.isEmpty()
        ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("scrcpy-server"))
        : options.serverFile;
    event(QStringLiteral("viewer serial=%1 seconds=%2 form_width=%3 mode=%4 server_file=%5")
              .arg(options.serial)
              .arg(options.seconds)
              .arg(width)
              .arg(options.forward ? QStringLiteral("forward") : QStringLiteral("reverse"),
                   serverFile));
    lmc::SessionOptions params;
    params.serial = options.serial;
    params.serverLocalPath = serverFile;
    params.reverseConnect = !options.forward;
    params.recordPath = lmc::storedCaptureFolder();
    if (!manager->connectDevice(params)) {
        event(QStringLiteral("connectDevice refused serial=%1").arg(options.serial));
        end(QStringLiteral("not connected"));
        return;
    }
    if (options.seconds > 0) {
        runTimer.start(options.seconds * 1000);
    }
}

void ViewerRun::connectWindow()
{
    VideoForm *form = window.get();
    connect(form, &VideoForm::formClose, this, [this](const QString &serial) {
        event(QStringLiteral("formClose serial=%1").arg(serial));
        devicewindowbinding::close(window.get(), serial);
        end(QStringLiteral("window closed"));
    });
    connect(form, &VideoForm::dropFiles, this, [this](const QList<QUrl> &urls) {
        QStringList names;
        for (const QUrl &url : urls) {
            names.append(url.toString());
        }
        event(QStringLiteral("dropFiles urls=%1").arg(names.join(QLatin1Char(','))));
    });
    connect(form, &VideoForm::mainControlRequested, this, [this](const QString &serial) {
        event(QStringLiteral("mainControlRequested serial=%1").arg(serial));
    });
    connect(form, &VideoForm::mainControlCancelled, this, [this](const QString &serial) {
        event(QStringLiteral("mainControlCancelled serial=%1").arg(serial));
    });
    connect(form, &VideoForm::nextDevice, this, [this](const QString &serial) {
        event(QStringLiteral("nextDevice serial=%1").arg(serial));
    });
    connect(form, &VideoForm::preDevice, this, [this](const QString &serial) {
        event(QStringLiteral("preDevice serial=%1").arg(serial));
    });
    connect(form, &VideoForm::hvChange, this, [this](bool isVertical) {
        event(QStringLiteral("hvChange vertical=%1 size=%2x%3")
                  .arg(isVertical ? 1 : 0)
                  .arg(window->width())
                  .arg(window->height()));
    });
}

void ViewerRun::onDeviceConnected(bool success, const QString &serial, const QString &name,
                                  const QSize &size)
{
    event(QStringLiteral("deviceConnected serial=%1 success=%2 name=\"%3\" size=%4x%5")
              .arg(serial)
              .arg(success ? 1 : 0)
              .arg(name)
              .arg(size.width())
              .arg(size.height()));
    if (serial != options.serial || ending) {
        return;
    }
    if (!success) {
        end(QStringLiteral("not connected"));
        return;
    }
    code = 0;
    auto *config = dynamic_cast<Config *>(settings);
    const QString nickname = config ? config->deviceNickName(serial) : QStringLiteral("Phone");
    // Network phones are named by address and port.
    const bool wireless = serial.contains(QLatin1Char(':'));
    devicewindowbinding::open(window.get(), {serial, QStringLiteral("1"), nickname, wireless});
    event(QStringLiteral("window shown size=%1x%2").arg(window->width()).arg(window->height()));
}

void ViewerRun::onDeviceDisconnected(const QString &serial)
{
    event(QStringLiteral("deviceDisconnected serial=%1").arg(serial));
    if (serial == options.serial && window) {
        devicewindowbinding::close(window.get(), serial);
        end(QStringLiteral("phone gone"));
    }
}

void ViewerRun::end(const QString &reason)
{
    if (ending) {
        return;
    }
    ending = true;
    runTimer.stop();
    event(QStringLiteral("ending reason=\"%1\"").arg(reason));
    if (window) {
        devicewindowbinding::close(window.get(), window->serial());
    }
    if (!manager) {
        done = true;
        emit finished(code);
        return;
    }
    shutdownGiveUp.start(kShutdownGiveUpMs);
    manager->beginShutdown(kShutdownTimeoutMs);
    if (manager->isShutdownFinished()) {
        onShutdownFinished();
    }
}

void ViewerRun::onShutdownFinished()
{
    if (done || !ending) {
        return;
    }
    done = true;
    shutdownGiveUp.stop();
    event(QStringLiteral("shutdown finished"));
    emit finished(code);
}
