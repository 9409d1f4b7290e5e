#include "tools/viewer/windowviewer.h"

#include "core/session/idevice.h"
#include "core/session/idevicemanage.h"
#include "core/session/settingsstore.h"
#include "tests/views/kit/devicewindowbinding.h"
#include "views/videoform.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

#include <algorithm>

namespace {
const QString widthKey = QStringLiteral("indepformwidth");
const QString defaultNickname = QStringLiteral("Phone");
} // namespace

int applyDeviceWindowWidthSetting(lmc::SettingsStore *store)
{
    const int stored = store ? store->newSetting(widthKey, WindowViewer::kMinFormWidth).toInt()
                             : WindowViewer::kMinFormWidth;
    const int width = std::clamp(stored, WindowViewer::kMinFormWidth, WindowViewer::kMaxFormWidth);
    if (store) {
        store->setNewSetting(widthKey, width);
    }
    return width;
}

WindowViewer::WindowViewer(const ViewerOptions &options, lmc::IDeviceManage *manager,
                           lmc::SettingsStore *settings, QTextStream *out, QObject *parent)
    : QObject(parent)
    , options(options)
    , manager(manager)
    , out(out)
    , form(std::make_unique<VideoForm>())
{
    form->hide();
    const int width = applyDeviceWindowWidthSetting(settings);
    form->setFormWidth(width);
    print(QStringLiteral("window serial=%1 form_width=%2").arg(options.windowSerial).arg(width));
    connectWindowSignals();

    const QString serial = options.windowSerial;
    connect(manager, &lmc::IDeviceManage::deviceConnected, this,
            [this, serial](bool success, const QString &reported, const QString &, const QSize &) {
                if (reported != serial) {
                    return;
                }
                if (!success) {
                    print(QStringLiteral("window serial=%1 not connected").arg(serial));
                    emit done();
                    return;
                }
                // Network phones are named by address and port.
                devicewindowbinding::open(form.get(),
                                          {serial, QStringLiteral("1"), defaultNickname,
                                           serial.contains(QLatin1Char(':'))});
                print(QStringLiteral("window shown serial=%1 size=%2x%3")
                          .arg(serial)
                          .arg(form->width())
                          .arg(form->height()));
            });
    connect(manager, &lmc::IDeviceManage::deviceDisconnected, this,
            [this, serial](const QString &reported) {
                if (reported == serial && form->serial() == serial) {
                    devicewindowbinding::close(form.get(), serial);
                    print(
                        QStringLiteral("window unbound serial=%1 reason=disconnected").arg(serial));
                    emit done();
                }
            });
}

WindowViewer::~WindowViewer()
{
    unbind();
}

void WindowViewer::connectPhone()
{
    if (options.cardSerials.contains(options.windowSerial) || !manager) {
        return;
    }
    const QString serverFile = options.serverFile.isEmpty()
        ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("scrcpy-server"))
        : options.serverFile;
    lmc::SessionOptions params;
    params.serial = options.windowSerial;
    params.serverLocalPath = serverFile;
    params.reverseConnect = !options.forward;
    if (!manager->connectDevice(params)) {
        print(QStringLiteral("connectDevice refused serial=%1").arg(options.windowSerial));
        emit done();
    }
}

void WindowViewer::unbind()
{
    if (form && !form->serial().isEmpty()) {
        devicewindowbinding::close(form.get(), form->serial());
    }
}

void WindowViewer::connectWindowSignals()
{
    VideoForm *window = form.get();
    const QString prefix = QStringLiteral("window signal=");
    connect(window, &VideoForm::formClose, this, [this, prefix](const QString &serial) {
        print(prefix + QStringLiteral("formClose serial=") + serial);
        devicewindowbinding::close(form.get(), serial);
        emit done();
    });
    connect(window, &VideoForm::dropFiles, this, [this, prefix](const QList<QUrl> &urls) {
        QStringList names;
        for (const QUrl &url : urls) {
            names.append(url.toString());
        }
        print(prefix + QStringLiteral("dropFiles urls=%1").arg(names.join(QLatin1Char(','))));
    });
    const auto withSerial = [this, prefix](const char *name) {
        return [this, prefix, name](const QString &serial) {
            print(prefix + QString::fromLatin1(name) + QStringLiteral(" serial=") + serial);
        };
    };
    connect(window, &VideoForm::mainControlRequested, this, withSerial("mainControlRequested"));
    connect(window, &VideoForm::mainControlCancelled, this, withSerial("mainControlCancelled"));
    connect(window, &VideoForm::nextDevice, this, withSerial("nextDevice"));
    connect(window, &VideoForm::preDevice, this, withSerial("preDevice"));
    connect(window, &VideoForm::hvChange, this, [this, prefix](bool isVertical) {
        print(prefix
              + QStringLiteral("hvChange vertical=%1 size=%2x%3")
                    .arg(isVertical ? 1 : 0)
                    .arg(form->width())
                    .arg(form->height()));
    });
}

void WindowViewer::print(const QString &line)
{
    *out << line << '\n';
    out->flush();
}
