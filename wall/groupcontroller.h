#pragma once

#include "core/session/deviceobserver.h"
#include "core/session/idevice.h"
#include "wall/cardregistry.h"
#include "wall/devicewindowmarks.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class VideoForm;
class VideoView;

namespace lmc {
class IDeviceManage;
} // namespace lmc

// Group control, one object for the process. It keeps the phones ticked in the device list
// (the members, which the wall shows and the batch tools act on), the wall's selection (the
// targets), the registry of wall cards and the device window. Registered as an observer on the
// main-control phone's session, it repeats that phone's user actions on every target: pointer,
// wheel and key events land at the same relative position of each target's own screen, and
// the hardware keys, screen power, panels, text paste and clipboard sends are repeated as they
// are. The clipboard fetch, screenshots, show-touch, pushes and installs are never repeated.
//
// While a phone repeats the main-control phone's input, its session drops the phone's clipboard
// messages, so that the PC clipboard stays the main-control phone's.
//
// Serials without a session are skipped everywhere; nothing is reported. GUI thread only.
class GroupController : public QObject, public lmc::DeviceObserver
{
    Q_OBJECT
public:
    // The object for the process, made on first use; it asks IDeviceManage::instance().
    static GroupController *instance();

    // A controller over the given session manager; null: IDeviceManage::instance() each time.
    explicit GroupController(lmc::IDeviceManage *manager = nullptr);
    // Leaves the session it observes.
    ~GroupController() override;

    // Members: the ticked phones, in the order they were added. Each add or remove call emits
    // deviceCountChanged() at most once, and only when something changed.
    void addDevice(const QString &serial);
    void addDevices(const QStringList &serials);
    // A removal first makes every card release its held input; removing the main-control phone
    // switches its main control off (session flag, observer registration, card and window
    // marks).
    void removeDevice(const QString &serial);
    void removeDevices(const QStringList &serials);
    // Removes every serial of removed, then adds every serial of added.
    void updateDevices(const QStringList &added, const QStringList &removed);
    bool containsDevice(const QString &serial) const { return memberSet.contains(serial); }
    int memberCount() const { return members.size(); }
    QStringList memberSerials() const { return QStringList(members.cbegin(), members.cend()); }

    // Targets: the wall's selection in selection order. A different list makes every card
    // release its held input first; an equal one changes nothing.
    QStringList targetSerials() const { return targets; }
    void setTargetSerials(const QStringList &serials);

    // Follows the main-control flag of the serial's session: when set, this object observes
    // that session only and every other session's flag and marks are cleared; when not set, it
    // leaves that session and clears its marks. Nothing without a session.
    void setMainControlDevice(const QString &serial);

    // The wall's cards. The wall changes the registry; everybody else walks it.
    CardRegistry &cards() { return registry; }
    const CardRegistry &cards() const { return registry; }
    // Calls the function for every registered card that still exists (on a copy of the list).
    void forEachDeviceCard(const std::function<void(QPointer<VideoView>)> &call) const;

    // The single device window, handed over once by the main window.
    void setDeviceWindow(std::unique_ptr<DeviceWindowMarks> window);
    template<class Window> void setDeviceWindow(Window *window)
    {
        setDeviceWindow(makeDeviceWindowMarks(window));
    }
    // The device window, or null when there is none or it is gone.
    DeviceWindowMarks *deviceWindow() const;
    // The same as the program's device window; null also when the window handed over is
    // something else.
    VideoForm *deviceForm() const;
    // Switches the window's main-control button off when the window shows that serial.
    void clearWindowMark(const QString &serial);

    // The serial's running session, or null.
    QPointer<lmc::IDevice> session(const QString &serial) const;
    // The session this object observes (the main-control phone's), or null.
    lmc::IDevice *observedSession() const { return observed.data(); }

    // The repeated user actions (lmc::DeviceObserver).
    void mouseEvent(const QMouseEvent *event, const QSize &frameSize,
                    const QSize &showSize) override;
    void wheelEvent(const QWheelEvent *event, const QSize &frameSize,
                    const QSize &showSize) override;
    void keyEvent(const QKeyEvent *event, const QSize &frameSize, const QSize &showSize) override;
    void sendBackKey() override;
    void sendHomeKey() override;
    void sendMenuKey() override;
    void sendAppSwitchKey() override;
    void sendPowerKey() override;
    void sendVolumeUpKey() override;
    void sendVolumeDownKey() override;
    void sendCopyKey() override;
    void sendCutKey() override;
    void setScreenPowerMode(bool on) override;
    void expandNotificationPanel() override;
    void collapsePanels() override;
    void sendBackOrScreenOn(bool down) override;
    void pasteText(const QString &text) override;
    // Not repeated: each target would answer with its own clipboard, and the PC clipboard is
    // the main-control phone's.
    void fetchDeviceClipboard() override;
    void sendClipboard(bool paste) override;
    void pasteClipboard() override;

signals:
    // The member set changed.
    void deviceCountChanged();

private:
    lmc::IDeviceManage *sessions() const;
    // Calls the action on every target session that is not main control, in target order.
    void repeat(const std::function<void(lmc::IDevice *)> &action);
    bool addMember(const QString &serial);
    bool removeMember(const QString &serial);
    void releaseHeldInputOnCards();
    // The card bound to the session (its attachment "view"), when it is a registered card.
    VideoView *cardOf(lmc::IDevice *session) const;
    void clearMarks(lmc::IDevice *session, const QString &serial);
    void leave(lmc::IDevice *session);
    // Switches every session's clipboard drop on exactly while it repeats the main-control
    // phone's input.
    void syncClipboardDrops();

    const bool followsInstance;
    QPointer<lmc::IDeviceManage> fixedManager;
    // The manager whose connects and disconnects keep the clipboard drops in line.
    mutable QPointer<lmc::IDeviceManage> watchedManager;
    CardRegistry registry;
    std::unique_ptr<DeviceWindowMarks> window;
    QVector<QString> members;
    QStringList targets;
    QSet<QString> memberSet;
    QPointer<lmc::IDevice> observed;
};
