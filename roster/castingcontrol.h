#pragma once

#include "roster/castsettings.h"
#include "roster/devicelistmodel.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class CastingWall;
class DeviceDiscovery;
class DeviceList;

class RosterFlags;

namespace lmc {
class IDeviceManage;
}

// The main window's side of a phone's mirroring session: fills the session options and asks the
// session manager to connect, follows the manager's connected and disconnected signals, starts
// and stops casting for sets of phones, starts ticked phones automatically, and moves the two
// control roles (current control: the phone the user last picked for direct input; main
// control: the phone whose input group control repeats on the other selected phones). Each
// phone's link state follows its session's life:
//   online (3) -> queued (1) -> connect refused: back; accepted: stays 1 -> connected: casting
//   (2), failed: back -> session ended: back.
// "Back" is online only while the last adb listing still shows the phone in state "device";
// an unplugged phone goes offline (0) once its session is over.
//
// With automatic start on, a ticked phone is not left idle by a fault it did not ask for: a
// session that ended by itself is started again once the listing has had time to see whether
// the phone is still there (kRestartDelayMs), and a start that failed is tried again after
// kRetryDelayMs, twice that after a second failure, and so on, as long as the phone is still
// ticked, listed and online. At most
// kMaxAutomaticStarts such starts follow one another without a session that kept casting for
// kSteadyCastMs; after that, and for a failed start that is not tried again, the phone's card
// says the connection is lost, and a click on it starts the phone again. A stop the user asked
// for is never undone.
//
// The application connects the manager's deviceConnected and deviceDisconnected to
// onDeviceConnected and onDeviceDisconnected, and hands the wall's adapter in. GUI thread.
class CastingControl : public QObject
{
    Q_OBJECT

public:
    static constexpr int kRestartDelayMs = 1500;
    static constexpr int kRetryDelayMs = 1000;
    static constexpr int kMaxAutomaticStarts = 4;
    static constexpr int kSteadyCastMs = 30000;

    using SettingsReader = std::function<CastSettings()>;
    using SwitchReader = std::function<bool()>;

    // Whether the last adb listing showed the serial in state "device".
    using ListedCheck = std::function<bool(const QString &serial)>;

    // sessions null: lmc::IDeviceManage::instance() each time. The wall is not owned and must
    // outlive this object.
    CastingControl(DeviceList *roster, RosterFlags *flags, CastingWall *wall,
                   lmc::IDeviceManage *sessions, QObject *parent = nullptr);
    ~CastingControl() override;

    // Where the cast settings and the automatic-start switch ("autoStartCast") come from; read
    // afresh on every use. Without readers: defaults, and automatic start off.
    void setSettingsReader(SettingsReader reader) { m_settings = std::move(reader); }
    void setAutoStartReader(SwitchReader reader) { m_autoStart = std::move(reader); }
    // Without a check every phone counts as listed.
    void setListedCheck(ListedCheck check) { m_listed = std::move(check); }
    // The check over the discovery's last listing.
    void followListing(DeviceDiscovery *discovery);
    // Tests shorten the waits before a phone is started again.
    void setStartAgainDelays(int restartMs, int retryMs)
    {
        m_restartDelayMs = restartMs;
        m_retryDelayMs = retryMs;
    }
    // The sidebar's model, told the current-control phone; may be null.
    void setListModel(DeviceListModel *model) { m_model = model; }

    // The queue's starter: connects one phone.
    void connectDevice(const QString &serial);

    // Stops the connecting and casting phones among the serials (a queued start is cancelled).
    void stopCasting(const QStringList &serials);
    void stopCastingCanvasSelection();
    void stopCastingChecked();
    // Queues every online phone of the wall's selection.
    void startCastingCanvasSelection();
    // With automatic start on, queues every ticked online phone, in member order.
    void autoStartCheckedDevices();
    // The automatic-start switch was toggled (after it was stored): switched on, the ticked
    // online phones start; either way the status line is refreshed.
    void onAutoStartCastChanged(bool enabled);
    // The device list's tick callback.
    void onSidebarChecksChanged(const QStringList &serials, bool checked);
    // A wall card's remove button: closes the device window on it, unticks the phone.
    void removeFromWall(const QString &serial);
    // Hides and unbinds the device window when it shows the serial.
    void closeDeviceWindowFor(const QString &serial);

    // The control roles. Both ignore a serial without a live session; an empty one clears the
    // main control.
    void setCurrentControlDevice(const QString &serial);
    void setMainControlDevice(const QString &serial);
    QString currentControlSerial() const { return m_currentControl; }
    QString mainControlSerial() const { return m_mainControl; }

    // The text of a card whose session ended.
    static QString connectionLostText();

public Q_SLOTS:
    void onDeviceConnected(bool success, const QString &serial, const QString &deviceName,
                           const QSize &size);
    void onDeviceDisconnected(const QString &serial);

Q_SIGNALS:
    // The status line should be refreshed.
    void statusLineRefreshRequested();
    // The device rows should be repainted (control marks changed).
    void deviceRowsRepaintRequested();

private:
    lmc::IDeviceManage *sessions() const;
    bool hasSession(const QString &serial) const;
    bool autoStartOn() const;
    // The link state a phone returns to when its session is over or never started.
    int idleLinkStatus(const QString &serial) const;
    // Returns a phone whose start was refused or failed to its idle state. Only the list
    // follows, unless the phone went offline, which the group combo's counts show too.
    void returnToIdle(const QString &serial);
    // After a session's end or a failed start: the phone is started again after delayMs when
    // automatic start allows; otherwise (and when giveUpShown) its card tells the user.
    void startAgainLater(const QString &serial, int delayMs, bool failedStart);
    void startAgainIfWanted(const QString &serial);
    bool wantsAutomaticStart(const QString &serial) const;

    DeviceList *m_roster;
    RosterFlags *m_flags;
    CastingWall *m_wall;
    QPointer<lmc::IDeviceManage> m_fixedSessions;
    const bool m_followsInstance;
    QPointer<DeviceListModel> m_model;
    SettingsReader m_settings;
    SwitchReader m_autoStart;
    ListedCheck m_listed;
    QString m_currentControl;
    QString m_mainControl;
    // Phones whose stop the user asked for right now: their session's end is no fault.
    QSet<QString> m_userStops;
    // Automatic starts in a row per phone, and when each phone's current session connected.
    QHash<QString, int> m_automaticStarts;
    QHash<QString, qint64> m_castingSinceMs;
    // Phones with a start again due; a later stop or start drops it.
    QHash<QString, quint64> m_startAgainDue;
    quint64 m_lastStartAgain = 0;
    int m_restartDelayMs = kRestartDelayMs;
    int m_retryDelayMs = kRetryDelayMs;
    QElapsedTimer m_clock;
};
