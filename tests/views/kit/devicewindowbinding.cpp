#include "devicewindowbinding.h"

#include "core/session/deviceobserver.h"
#include "core/session/idevice.h"
#include "core/session/idevicemanage.h"
#include "views/videoform.h"

namespace devicewindowbinding {

namespace {

lmc::IDevice *sessionOf(const QString &serial)
{
    if (serial.isEmpty()) {
        return nullptr;
    }
    return lmc::IDeviceManage::instance()->device(serial).data();
}

void detach(VideoForm *window, lmc::IDevice *session)
{
    if (session) {
        session->unregisterObserver(window);
        session->setUserData(nullptr);
    }
}

void showAndActivate(VideoForm *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void open(VideoForm *window, const PhoneEntry &phone)
{
    if (!window || phone.serial.isEmpty()) {
        return;
    }
    if (window->windowState() & Qt::WindowMinimized) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    if (window->serial() == phone.serial) {
        window->setDeviceIndex(phone.index);
        showAndActivate(window);
        return;
    }
    detach(window, sessionOf(window->serial()));
    window->setSerial(phone.serial);
    window->setDeviceIndex(phone.index);
    window->setDeviceName(phone.nickname, phone.serial);
    window->setFpsVisible(false);
    window->setWireless(phone.wireless);
    showAndActivate(window);
    if (lmc::IDevice *session = sessionOf(phone.serial)) {
        session->setUserData(window);
        session->registerObserver(window);
        session->requestFrameRefresh();
    }
}

void close(VideoForm *window, const QString &serial)
{
    if (!window || serial.isEmpty() || window->serial() != serial) {
        return;
    }
    detach(window, sessionOf(serial));
    window->setVideoVisible(false);
    window->setSerial(QString());
    window->hide();
}

} // namespace devicewindowbinding
