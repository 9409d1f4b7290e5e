#include "wall/groupcontroller.h"

#include "core/session/idevice.h"
#include "core/session/idevicemanage.h"
#include "views/videoform.h"
#include "views/videoview.h"

namespace {

const QString viewAttachment = QStringLiteral("view");

} // namespace

GroupController *GroupController::instance()
{
    static GroupController controller;
    return &controller;
}

GroupController::GroupController(lmc::IDeviceManage *manager)
    : followsInstance(manager == nullptr)
    , fixedManager(manager)
{ }

GroupController::~GroupController()
{
    if (observed)
        observed->unregisterObserver(this);
}

lmc::IDeviceManage *GroupController::sessions() const
{
    lmc::IDeviceManage *manager =
        followsInstance ? lmc::IDeviceManage::instance() : fixedManager.data();
    if (manager && manager != watchedManager) {
        auto *self = const_cast<GroupController *>(this);
        if (watchedManager)
            watchedManager->disconnect(self);
        watchedManager = manager;
        connect(manager, &lmc::IDeviceManage::deviceConnected, self,
                [self] { self->syncClipboardDrops(); });
        connect(manager, &lmc::IDeviceManage::deviceDisconnected, self,
                [self] { self->syncClipboardDrops(); });
    }
    return manager;
}

QPointer<lmc::IDevice> GroupController::session(const QString &serial) const
{
    lmc::IDeviceManage *manager = sessions();
    if (!manager || serial.isEmpty())
        return nullptr;
    return manager->device(serial);
}

// --- Members ---------------------------------------------------------------------------------

bool GroupController::addMember(const QString &serial)
{
    if (memberSet.contains(serial))
        return false;
    members.append(serial);
    memberSet.insert(serial);
    return true;
}

bool GroupController::removeMember(const QString &serial)
{
    if (!memberSet.contains(serial))
        return false;
    // No key or button may stay pressed on any phone.
    releaseHeldInputOnCards();
    memberSet.remove(serial);
    members.removeAll(serial);

    QPointer<lmc::IDevice> device = session(serial);
    if (device && device->isMainControl()) {
        if (DeviceWindowMarks *shown = deviceWindow(); shown && shown->serial() == serial)
            shown->setMainControl(false);
        device->setMainControl(false);
        leave(device);
        if (VideoView *card = cardOf(device))
            card->setMainControl(false);
        syncClipboardDrops();
    }
    return true;
}

void GroupController::addDevice(const QString &serial)
{
    if (addMember(serial))
        emit deviceCountChanged();
}

void GroupController::addDevices(const QStringList &serials)
{
    updateDevices(serials, {});
}

void GroupController::removeDevice(const QString &serial)
{
    if (removeMember(serial))
        emit deviceCountChanged();
}

void GroupController::removeDevices(const QStringList &serials)
{
    updateDevices({}, serials);
}

void GroupController::updateDevices(const QStringList &added, const QStringList &removed)
{
    bool changed = false;
    for (const QString &serial : removed)
        changed = removeMember(serial) || changed;
    for (const QString &serial : added)
        changed = addMember(serial) || changed;
    if (changed)
        emit deviceCountChanged();
}

// --- Targets and main control ----------------------------------------------------------------

void GroupController::setTargetSerials(const QStringList &serials)
{
    if (serials == targets)
        return;
    releaseHeldInputOnCards();
    targets = serials;
    syncClipboardDrops();
}

void GroupController::setMainControlDevice(const QString &serial)
{
    QPointer<lmc::IDevice> device = session(serial);
    if (!device)
        return;
    if (device->isMainControl()) {
        if (DeviceWindowMarks *shown = deviceWindow())
            shown->setMainControl(shown->serial() == serial);
        device->registerObserver(this);
        observed = device;
        const lmc::IDeviceManage::SessionMap all = sessions()->devices();
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            lmc::IDevice *other = it.value().data();
            if (it.key() == serial || !other)
                continue;
            other->unregisterObserver(this);
            other->setMainControl(false);
            clearMarks(other, it.key());
        }
    } else {
        leave(device);
        clearMarks(device, serial);
    }
    syncClipboardDrops();
}

void GroupController::leave(lmc::IDevice *device)
{
    device->unregisterObserver(this);
    if (observed == device)
        observed = nullptr;
}

void GroupController::clearMarks(lmc::IDevice *device, const QString &serial)
{
    if (VideoView *card = cardOf(device))
        card->setMainControl(false);
    clearWindowMark(serial);
}

void GroupController::syncClipboardDrops()
{
    lmc::IDeviceManage *manager = sessions();
    if (!manager)
        return;
    // Only a main-control session that is still running is repeated.
    const bool repeating =
        observed && observed->isMainControl() && manager->device(observed->serial()) == observed;
    const lmc::IDeviceManage::SessionMap all = manager->devices();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        lmc::IDevice *device = it.value().data();
        if (!device)
            continue;
        const bool drop = repeating && !device->isMainControl() && targets.contains(it.key());
        if (device->isDeviceClipboardIgnored() != drop)
            device->setDeviceClipboardIgnored(drop);
    }
}

// --- Cards and the device window -------------------------------------------------------------

void GroupController::forEachDeviceCard(const std::function<void(QPointer<VideoView>)> &call) const
{
    registry.forEach(call);
}

void GroupController::releaseHeldInputOnCards()
{
    registry.forEach([](const QPointer<VideoView> &card) {
        if (card)
            card->releaseHeldInput();
    });
}

VideoView *GroupController::cardOf(lmc::IDevice *device) const
{
    // The attachment is a plain address: use it only as the key of a card that still exists.
    return device ? registry.find(device->attachment(viewAttachment)) : nullptr;
}

void GroupController::setDeviceWindow(std::unique_ptr<DeviceWindowMarks> marks)
{
    window = std::move(marks);
}

DeviceWindowMarks *GroupController::deviceWindow() const
{
    return window && window->exists() ? window.get() : nullptr;
}

VideoForm *GroupController::deviceForm() const
{
    DeviceWindowMarks *shown = deviceWindow();
    return shown ? qobject_cast<VideoForm *>(shown->object()) : nullptr;
}

void GroupController::clearWindowMark(const QString &serial)
{
    if (DeviceWindowMarks *shown = deviceWindow(); shown && shown->serial() == serial)
        shown->setMainControl(false);
}

// --- Repeats ---------------------------------------------------------------------------------

void GroupController::repeat(const std::function<void(lmc::IDevice *)> &action)
{
    lmc::IDeviceManage *manager = sessions();
    if (!manager)
        return;
    // A copy: a repeat may reach code that hands over a new selection.
    const QStringList serials = targets;
    for (const QString &serial : serials) {
        QPointer<lmc::IDevice> target = manager->device(serial);
        // The main-control phone already acted; a target flagged main control is left alone.
        if (!target || target->isMainControl())
            continue;
        action(target);
    }
}

void GroupController::mouseEvent(const QMouseEvent *event, const QSize &, const QSize &showSize)
{
    repeat([&](lmc::IDevice *t) { t->mouseEvent(event, t->frameSize(), showSize); });
}

void GroupController::wheelEvent(const QWheelEvent *event, const QSize &, const QSize &showSize)
{
    repeat([&](lmc::IDevice *t) { t->wheelEvent(event, t->frameSize(), showSize); });
}

void GroupController::keyEvent(const QKeyEvent *event, const QSize &, const QSize &showSize)
{
    repeat([&](lmc::IDevice *t) { t->keyEvent(event, t->frameSize(), showSize); });
}

void GroupController::sendBackKey()
{
    repeat([](lmc::IDevice *t) { t->sendBackKey(); });
}

void GroupController::sendHomeKey()
{
    repeat([](lmc::IDevice *t) { t->sendHomeKey(); });
}

void GroupController::sendMenuKey()
{
    repeat([](lmc::IDevice *t) { t->sendMenuKey(); });
}

void GroupController::sendAppSwitchKey()
{
    repeat([](lmc::IDevice *t) { t->sendAppSwitchKey(); });
}

void GroupController::sendPowerKey()
{
    repeat([](lmc::IDevice *t) { t->sendPowerKey(); });
}

void GroupController::sendVolumeUpKey()
{
    repeat([](lmc::IDevice *t) { t->sendVolumeUpKey(); });
}

void GroupController::sendVolumeDownKey()
{
    repeat([](lmc::IDevice *t) { t->sendVolumeDownKey(); });
}

void GroupController::sendCopyKey()
{
    repeat([](lmc::IDevice *t) { t->sendCopyKey(); });
}

void GroupController::sendCutKey()
{
    repeat([](lmc::IDevice *t) { t->sendCutKey(); });
}

void GroupController::setScreenPowerMode(bool on)
{
    repeat([on](lmc::IDevice *t) { t->setScreenPowerMode(on); });
}

void GroupController::expandNotificationPanel()
{
    repeat([](lmc::IDevice *t) { t->expandNotificationPanel(); });
}

void GroupController::collapsePanels()
{
    repeat([](lmc::IDevice *t) { t->collapsePanels(); });
}

void GroupController::sendBackOrScreenOn(bool down)
{
    repeat([down](lmc::IDevice *t) { t->sendBackOrScreenOn(down); });
}

void GroupController::pasteText(const QString &text)
{
    // The text is the user's: it is never logged.
    repeat([&text](lmc::IDevice *t) { t->pasteText(text); });
}

void GroupController::fetchDeviceClipboard() { }

void GroupController::sendClipboard(bool paste)
{
    repeat([paste](lmc::IDevice *t) { t->sendClipboard(paste); });
}

void GroupController::pasteClipboard()
{
    repeat([](lmc::IDevice *t) { t->pasteClipboard(); });
}
