#include "fakedevice.h"

#include "core/session/deviceobserver.h"
#include "yuvtestframe.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

FakeDevice::FakeDevice(const QString &serial, QObject *parent)
    : lmc::IDevice(parent)
    , serialText(serial)
{
    options.serial = serial;
}

FakeDevice::~FakeDevice() = default;

QString FakeDevice::sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString FakeDevice::describe(const QMouseEvent *event)
{
    if (!event) {
        return QStringLiteral("null");
    }
    return QStringLiteral("type=%1 button=%2 buttons=%3 modifiers=%4 pos=%5,%6")
        .arg(int(event->type()))
        .arg(int(event->button()))
        .arg(int(event->buttons()))
        .arg(int(event->modifiers()))
        .arg(event->localPos().x())
        .arg(event->localPos().y());
}

QString FakeDevice::describe(const QWheelEvent *event)
{
    if (!event) {
        return QStringLiteral("null");
    }
    return QStringLiteral("angle=%1,%2 buttons=%3 modifiers=%4 pos=%5,%6")
        .arg(event->angleDelta().x())
        .arg(event->angleDelta().y())
        .arg(int(event->buttons()))
        .arg(int(event->modifiers()))
        .arg(event->position().x())
        .arg(event->position().y());
}

QString FakeDevice::describe(const QKeyEvent *event)
{
    if (!event) {
        return QStringLiteral("null");
    }
    return QStringLiteral("type=%1 key=%2 modifiers=%3 text=%4 repeat=%5 count=%6 scan=%7")
        .arg(int(event->type()))
        .arg(event->key())
        .arg(int(event->modifiers()))
        .arg(event->text())
        .arg(event->isAutoRepeat())
        .arg(event->count())
        .arg(event->nativeScanCode());
}

void FakeDevice::record(const QString &call)
{
    calls.append(call);
}

QStringList FakeDevice::callsOf(const QString &name) const
{
    QStringList matching;
    for (const QString &call : calls) {
        if (call.startsWith(name)) {
            matching.append(call);
        }
    }
    return matching;
}

QList<lmc::DeviceObserver *> FakeDevice::observerList() const
{
    return QList<lmc::DeviceObserver *>(observers.begin(), observers.end());
}

void FakeDevice::forEachObserver(const std::function<void(lmc::DeviceObserver *)> &call)
{
    // A copy, so an observer may unregister itself from inside the call.
    const std::set<lmc::DeviceObserver *> snapshot = observers;
    for (lmc::DeviceObserver *observer : snapshot) {
        if (observers.count(observer)) {
            call(observer);
        }
    }
}

void FakeDevice::act(const QString &call,
                     const std::function<void(lmc::DeviceObserver *)> &onObserver)
{
    if (!hasController) {
        return;
    }
    record(call);
    forEachObserver(onObserver);
}

void FakeDevice::runPacingPass()
{
    int interval = kIdleIntervalMs;
    bool wanted = false;
    forEachObserver([&](lmc::DeviceObserver *observer) {
        const bool accepts = observer->acceptsFrames();
        observer->setRenderActive(accepts);
        if (accepts) {
            interval = std::min(interval, observer->frameIntervalMs());
            wanted = true;
        }
    });
    pacedIntervalMs = std::min(interval, kIdleIntervalMs);
    framesWanted = wanted;
}

int FakeDevice::deliverFrame(const YuvTestFrame &frame)
{
    return deliverFrame(frame.size.width(), frame.size.height(), frame.dataY(), frame.dataU(),
                        frame.dataV(), frame.lineSizeY, frame.lineSizeU, frame.lineSizeV);
}

int FakeDevice::deliverFrame(int width, int height, const uchar *y, const uchar *u, const uchar *v,
                             int linesizeY, int linesizeU, int linesizeV)
{
    currentFrameSize = QSize(width, height);
    int reached = 0;
    forEachObserver([&](lmc::DeviceObserver *observer) {
        if (observer->acceptsFrames()) {
            // The session hands the decoder's planes over as they are; nobody writes them.
            observer->frameArrived(width, height, const_cast<uchar *>(y), const_cast<uchar *>(u),
                                   const_cast<uchar *>(v), linesizeY, linesizeU, linesizeV);
            ++reached;
        }
    });
    framesDelivered += reached;
    return reached;
}

void FakeDevice::requestCursorGrab(bool grab)
{
    cursorGrabbed = grab;
    forEachObserver([grab](lmc::DeviceObserver *observer) { observer->grabCursor(grab); });
}

void FakeDevice::reportDisconnected()
{
    connected = false;
    emit deviceDisconnected(serialText);
}

void FakeDevice::setParams(lmc::SessionOptions params)
{
    record(QStringLiteral("setParams(%1)").arg(params.serial));
    options = params;
}

QSize FakeDevice::frameSize()
{
    return currentFrameSize;
}

void FakeDevice::setUserData(void *data)
{
    userDataPtr = data;
}

void *FakeDevice::userData()
{
    return userDataPtr;
}

void FakeDevice::setAttachment(const QString &key, void *value)
{
    attachments.insert(key, value);
}

void *FakeDevice::attachment(const QString &key)
{
    return attachments.value(key, nullptr);
}

QSize FakeDevice::decodedFrameSize()
{
    return currentFrameSize;
}

void FakeDevice::registerObserver(lmc::DeviceObserver *observer)
{
    if (!observer) {
        return;
    }
    observers.insert(observer);
    observer->grabCursor(cursorGrabbed);
    runPacingPass();
}

void FakeDevice::unregisterObserver(lmc::DeviceObserver *observer)
{
    if (!observer) {
        return;
    }
    observer->setRenderActive(false);
    observers.erase(observer);
    runPacingPass();
}

bool FakeDevice::connectDevice()
{
    record(QStringLiteral("connectDevice()"));
    connected = true;
    return true;
}

void FakeDevice::disconnectDevice()
{
    record(QStringLiteral("disconnectDevice()"));
    if (connected) {
        reportDisconnected();
    }
}

void FakeDevice::mouseEvent(const QMouseEvent *event, const QSize &frame, const QSize &show)
{
    act(QStringLiteral("mouseEvent(%1 frame=%2 show=%3)")
            .arg(describe(event), sizeText(frame), sizeText(show)),
        [&](lmc::DeviceObserver *o) { o->mouseEvent(event, frame, show); });
}

void FakeDevice::wheelEvent(const QWheelEvent *event, const QSize &frame, const QSize &show)
{
    act(QStringLiteral("wheelEvent(%1 frame=%2 show=%3)")
            .arg(describe(event), sizeText(frame), sizeText(show)),
        [&](lmc::DeviceObserver *o) { o->wheelEvent(event, frame, show); });
}

void FakeDevice::keyEvent(const QKeyEvent *event, const QSize &frame, const QSize &show)
{
    act(QStringLiteral("keyEvent(%1 frame=%2 show=%3)")
            .arg(describe(event), sizeText(frame), sizeText(show)),
        [&](lmc::DeviceObserver *o) { o->keyEvent(event, frame, show); });
}

#define FAKE_KEY_ACTION(name)                                                                      \
    void FakeDevice::name()                                                                        \
    {                                                                                              \
        act(QStringLiteral(#name "()"), [](lmc::DeviceObserver *o) { o->name(); });                \
    }
FAKE_KEY_ACTION(sendBackKey)
FAKE_KEY_ACTION(sendHomeKey)
FAKE_KEY_ACTION(sendMenuKey)
FAKE_KEY_ACTION(sendAppSwitchKey)
FAKE_KEY_ACTION(sendPowerKey)
FAKE_KEY_ACTION(sendVolumeUpKey)
FAKE_KEY_ACTION(sendVolumeDownKey)
FAKE_KEY_ACTION(sendCopyKey)
FAKE_KEY_ACTION(sendCutKey)
FAKE_KEY_ACTION(expandNotificationPanel)
FAKE_KEY_ACTION(collapsePanels)
FAKE_KEY_ACTION(fetchDeviceClipboard)
FAKE_KEY_ACTION(pasteClipboard)
#undef FAKE_KEY_ACTION

void FakeDevice::setScreenPowerMode(bool on)
{
    act(QStringLiteral("setScreenPowerMode(%1)").arg(on),
        [on](lmc::DeviceObserver *o) { o->setScreenPowerMode(on); });
}

void FakeDevice::sendBackOrScreenOn(bool down)
{
    act(QStringLiteral("sendBackOrScreenOn(%1)").arg(down),
        [down](lmc::DeviceObserver *o) { o->sendBackOrScreenOn(down); });
}

void FakeDevice::pasteText(const QString &text)
{
    act(QStringLiteral("pasteText(%1)").arg(text),
        [&text](lmc::DeviceObserver *o) { o->pasteText(text); });
}

void FakeDevice::sendClipboard(bool paste)
{
    act(QStringLiteral("sendClipboard(%1)").arg(paste),
        [paste](lmc::DeviceObserver *o) { o->sendClipboard(paste); });
}

void FakeDevice::pushFileRequest(const QString &file, const QString &devicePath)
{
    record(QStringLiteral("pushFileRequest(%1,%2)").arg(file, devicePath));
}

void FakeDevice::installApkRequest(const QString &apkFile)
{
    record(QStringLiteral("installApkRequest(%1)").arg(apkFile));
}

void FakeDevice::installApkRequest2(const QString &file, const QString &devicePath)
{
    record(QStringLiteral("installApkRequest2(%1,%2)").arg(file, devicePath));
}

void FakeDevice::screenshot()
{
    record(QStringLiteral("screenshot()"));
}

void FakeDevice::showTouch(bool show)
{
    record(QStringLiteral("showTouch(%1)").arg(show));
}

bool FakeDevice::isLocalPort(quint16 port)
{
    return port != 0 && port == options.localPort;
}

const QString &FakeDevice::serial()
{
    return serialText;
}

void FakeDevice::setKeyMapScript(const QString &script)
{
    record(QStringLiteral("setKeyMapScript(%1)").arg(script));
    customKeymap = !script.isEmpty();
}

bool FakeDevice::isCustomKeymapMode()
{
    return customKeymap;
}

void FakeDevice::requestFrameRefresh()
{
    ++frameRefreshRequests;
}

bool FakeDevice::isMainControl()
{
    return mainControl;
}

void FakeDevice::setMainControl(bool on)
{
    record(QStringLiteral("setMainControl(%1)").arg(on));
    mainControl = on;
}

void FakeDevice::resetFileHandler()
{
    record(QStringLiteral("resetFileHandler()"));
}
