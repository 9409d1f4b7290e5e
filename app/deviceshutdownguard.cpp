#include "app/deviceshutdownguard.h"

#include "core/session/idevicemanage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

DeviceShutdownGuard::DeviceShutdownGuard(QCoreApplication *app, lmc::IDeviceManage *manager)
    : QObject(app)
    , app(app)
    , manager(manager)
{ }

DeviceShutdownGuard::~DeviceShutdownGuard() = default;

bool DeviceShutdownGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != app || event->type() != QEvent::Quit) {
        return false;
    }
    if (manager->isShutdownFinished() && quitRequested) {
        return false;
    }
    finishOrBeginShutdown();
    return true;
}

void DeviceShutdownGuard::requestShutdown()
{
    finishOrBeginShutdown();
}

void DeviceShutdownGuard::finishOrBeginShutdown()
{
    if (manager->isShutdownFinished()) {
        onShutdownFinished();
    } else {
        manager->beginShutdown(shutdownDeadlineMs);
    }
}

void DeviceShutdownGuard::setMainWindow(QWidget *window, UiShutdown cleanUp)
{
    mainWindow = window;
    uiShutdown = std::move(cleanUp);
    if (window) {
        connect(window, &QObject::destroyed, this, [this] {
            if (finishing && !quitRequested) {
                quitOnce();
            }
        });
    }
}

void DeviceShutdownGuard::onShutdownFinished()
{
    if (!manager->isShutdownFinished() || finishing) {
        return;
    }
    finishing = true;
    if (mainWindow && uiShutdown) {
        QPointer<DeviceShutdownGuard> guard(this);
        uiShutdown([guard] {
            if (guard) {
                guard->quitOnce();
            }
        });
    } else {
        quitOnce();
    }
}

void DeviceShutdownGuard::quitOnce()
{
    if (quitRequested) {
        return;
    }
    quitRequested = true;
    QTimer::singleShot(0, app, [] { QCoreApplication::quit(); });
}
