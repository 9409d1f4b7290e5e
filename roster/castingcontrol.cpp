#include "roster/castingcontrol.h"

#include "core/session/idevice.h"
#include "core/session/idevicemanage.h"
#include "roster/castingwall.h"
#include "roster/devicediscovery.h"
#include "roster/devicelist.h"
#include "roster/devicelistmodel.h"
#include "roster/rosterflags.h"
#include "views/videoform.h"
#include "views/videoview.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QRandomGenerator64>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(castingLog, "vantu.roster.casting", QtWarningMsg)
} // namespace

CastingControl::CastingControl(DeviceList *roster, RosterFlags *flags, CastingWall *wall,
                               lmc::IDeviceManage *sessions, QObject *parent)
    : QObject(parent)
    , m_roster(roster)
    , m_flags(flags)
    , m_wall(wall)
    , m_fixedSessions(sessions)
    , m_followsInstance(sessions == nullptr)
{
    m_clock.start();
}

CastingControl::~CastingControl() = default;

void CastingControl::followListing(DeviceDiscovery *discovery)
{
    QPointer<DeviceDiscovery> guarded(discovery);
    m_listed = [guarded](const QString &serial) {
        return guarded && guarded->lastListedSerials().contains(serial);
    };
}

QString CastingControl::connectionLostText()
{
    return QCoreApplication::translate("mainwin", "连接中断 · 点击重连");
}

lmc::IDeviceManage *CastingControl::sessions() const
{
    return m_followsInstance ? lmc::IDeviceManage::instance() : m_fixedSessions.data();
}

bool CastingControl::hasSession(const QString &serial) const
{
    lmc::IDeviceManage *manager = sessions();
    return manager && !manager->device(serial).isNull();
}

bool CastingControl::autoStartOn() const
{
    return m_autoStart && m_autoStart();
}

int CastingControl::idleLinkStatus(const QString &serial) const
{
    return !m_listed || m_listed(serial) ? LinkOnline : LinkOffline;
}

void CastingControl::connectDevice(const QString &serial)
{
    const CastSettings settings = m_settings ? m_settings() : CastSettings();
    const auto random = quint32(QRandomGenerator64::global()->generate());
    const lmc::SessionOptions options = castSessionOptions(settings, serial, random);

    QElapsedTimer timer;
    timer.start();
    lmc::IDeviceManage *manager = sessions();
    if (!manager || !manager->connectDevice(options))
        returnToIdle(serial);
    qCDebug(castingLog) << "connectDevice Time:" << timer.elapsed();
}

void CastingControl::onDeviceConnected(bool success, const QString &serial,
                                       const QString &deviceName, const QSize &size)
{
    Q_UNUSED(deviceName)
    Q_UNUSED(size)
    QElapsedTimer timer;
    timer.start();
    qCDebug(castingLog) << serial
                        << "main  connect finished thread id:" << QThread::currentThreadId();
    qCDebug(castingLog) << "投屏成功1:" << serial << success;
    if (success) {
        if (m_roster)
            m_roster->setLinkStatus(serial, LinkCasting);
        qCDebug(castingLog) << "投屏成功:" << serial;
        if (m_flags) {
            m_flags->setGroupComboDirty(true);
            m_flags->requestReload();
        }
        qCDebug(castingLog) << serial << "on device connect耗时:" << timer.elapsed();
        m_castingSinceMs.insert(serial, m_clock.elapsed());
        m_startAgainDue.remove(serial);
        m_userStops.remove(serial);
        return;
    }
    returnToIdle(serial);
    // A phone just back in adb may not take a push yet: each try waits twice as long.
    const int tries = std::min(m_automaticStarts.value(serial), kMaxAutomaticStarts);
    startAgainLater(serial, m_retryDelayMs << tries, true);
}

bool CastingControl::wantsAutomaticStart(const QString &serial) const
{
    return autoStartOn() && m_wall && m_roster && m_wall->memberSerials().contains(serial)
        && m_roster->linkStatus(serial) == LinkOnline && idleLinkStatus(serial) == LinkOnline
        && !hasSession(serial);
}

void CastingControl::startAgainLater(const QString &serial, int delayMs, bool failedStart)
{
    const bool allowed = autoStartOn() && m_wall && m_wall->memberSerials().contains(serial)
        && m_automaticStarts.value(serial) < kMaxAutomaticStarts;
    if (!allowed) {
        m_automaticStarts.remove(serial);
        m_startAgainDue.remove(serial);
        // A failed start is never left looking like a phone waiting for its first picture.
        if (failedStart && m_wall)
            m_wall->showSessionEnded(serial, connectionLostText());
        return;
    }
    const quint64 ticket = ++m_lastStartAgain;
    m_startAgainDue.insert(serial, ticket);
    QTimer::singleShot(delayMs, this, [this, serial, ticket] {
        const auto due = m_startAgainDue.constFind(serial);
        if (due == m_startAgainDue.constEnd() || due.value() != ticket)
            return;
        m_startAgainDue.erase(due);
        startAgainIfWanted(serial);
    });
}

void CastingControl::startAgainIfWanted(const QString &serial)
{
    if (!wantsAutomaticStart(serial)) {
        // Gone offline meanwhile, it comes back through the listing like any returning phone;
        // still here, its card offers the reconnect.
        if (m_wall && m_roster && m_roster->linkStatus(serial) == LinkOnline && !hasSession(serial))
            m_wall->showSessionEnded(serial, connectionLostText());
        return;
    }
    m_automaticStarts[serial] += 1;
    qCDebug(castingLog) << "starting again:" << serial << m_automaticStarts.value(serial);
    m_wall->queueCastStart(serial);
}

void CastingControl::returnToIdle(const QString &serial)
{
    const int status = idleLinkStatus(serial);
    if (m_roster)
        m_roster->setLinkStatus(serial, status);
    if (!m_flags)
        return;
    if (status == LinkOffline)
        m_flags->requestReload();
    else
        m_flags->requestListReload();
}

void CastingControl::onDeviceDisconnected(const QString &serial)
{
    qCDebug(castingLog) << "投屏结束:" << serial;
    if (m_roster)
        m_roster->setLinkStatus(serial, idleLinkStatus(serial));

    if (m_wall)
        m_wall->showSessionEnded(serial, connectionLostText());
    if (m_currentControl == serial) {
        m_currentControl.clear();
        if (m_model)
            m_model->setCurrentControlSerial(QString());
        // The wall binds the focus badge by the same phone.
        if (m_wall)
            m_wall->setCurrentControlSerial(QString());
    }
    if (m_mainControl == serial)
        m_mainControl.clear();

    closeDeviceWindowFor(serial);
    if (m_flags) {
        m_flags->setGroupComboDirty(true);
        m_flags->requestReload();
    }

    const qint64 castingSince =
        m_castingSinceMs.contains(serial) ? m_castingSinceMs.take(serial) : -1;
    if (m_userStops.remove(serial)) {
        m_automaticStarts.remove(serial);
        m_startAgainDue.remove(serial);
        return;
    }
    if (castingSince >= 0 && m_clock.elapsed() - castingSince >= kSteadyCastMs)
        m_automaticStarts.remove(serial);
    startAgainLater(serial, m_restartDelayMs, false);
}

void CastingControl::closeDeviceWindowFor(const QString &serial)
{
    VideoForm *window = m_wall ? m_wall->deviceWindow() : nullptr;
    if (!window || serial.isEmpty() || window->serial() != serial)
        return;
    if (lmc::IDeviceManage *manager = sessions()) {
        if (QPointer<lmc::IDevice> session = manager->device(serial)) {
            session->unregisterObserver(window);
            session->setUserData(nullptr);
        }
    }
    window->setVideoVisible(false);
    window->setSerial(QString());
    window->hide();
}

void CastingControl::stopCasting(const QStringList &serials)
{
    if (!m_wall)
        return;
    const QStringList stoppable = m_wall->stoppableSerials(serials);
    lmc::IDeviceManage *manager = sessions();
    for (const QString &serial : stoppable) {
        m_wall->cancelQueuedCast(serial);
        m_startAgainDue.remove(serial);
        m_automaticStarts.remove(serial);
        // Until its session's end arrives, which the manager may report at once or later.
        m_userStops.insert(serial);
        const int status = m_roster ? m_roster->linkStatus(serial) : LinkOffline;
        if (status == LinkConnecting) {
            if (manager)
                manager->disconnectDevice(serial);
            if (m_roster)
                m_roster->setLinkStatus(serial, idleLinkStatus(serial));
        } else if (status == LinkCasting) {
            // With a session its end arrives through onDeviceDisconnected.
            const bool stopping = manager && manager->disconnectDevice(serial);
            if (!stopping && m_roster)
                m_roster->setLinkStatus(serial, idleLinkStatus(serial));
        }
    }
    if (m_flags)
        m_flags->requestReload();
    emit statusLineRefreshRequested();
}

void CastingControl::stopCastingCanvasSelection()
{
    if (!m_wall)
        return;
    m_wall->syncCanvasModel();
    stopCasting(m_wall->canvasSelection());
}

void CastingControl::stopCastingChecked()
{
    if (m_wall)
        stopCasting(m_wall->memberSerials());
}

void CastingControl::startCastingCanvasSelection()
{
    if (!m_wall)
        return;
    m_wall->syncCanvasModel();
    const QStringList startable = m_wall->startableSerials(m_wall->canvasSelection());
    for (const QString &serial : startable)
        m_wall->queueCastStart(serial);
    emit statusLineRefreshRequested();
}

void CastingControl::autoStartCheckedDevices()
{
    if (!m_wall || !autoStartOn())
        return;
    const QStringList members = m_wall->memberSerials();
    for (const QString &serial : members) {
        if (serial.isEmpty() || !autoStartOn())
            continue;
        if (m_roster && m_roster->linkStatus(serial) == LinkOnline)
            m_wall->queueCastStart(serial);
    }
}

void CastingControl::onAutoStartCastChanged(bool enabled)
{
    if (enabled)
        autoStartCheckedDevices();
    emit statusLineRefreshRequested();
}

void CastingControl::onSidebarChecksChanged(const QStringList &serials, bool checked)
{
    if (!m_wall)
        return;
    if (!checked) {
        m_wall->removeMembers(serials);
        for (const QString &serial : serials) {
            m_startAgainDue.remove(serial);
            m_automaticStarts.remove(serial);
        }
        return;
    }
    m_wall->addMembers(serials);
    for (const QString &serial : serials) {
        if (serial.isEmpty() || !autoStartOn())
            continue;
        if (m_roster && m_roster->linkStatus(serial) == LinkOnline)
            m_wall->queueCastStart(serial);
    }
}

void CastingControl::removeFromWall(const QString &serial)
{
    if (serial.isEmpty() || !m_wall)
        return;
    VideoForm *window = m_wall->deviceWindow();
    if (window && window->serial() == serial)
        closeDeviceWindowFor(serial);
    m_wall->removeMembers({serial});
}

void CastingControl::setCurrentControlDevice(const QString &serial)
{
    if (serial.isEmpty() || !hasSession(serial))
        return;
    m_currentControl = serial;
    if (m_model)
        m_model->setCurrentControlSerial(serial);
    if (m_wall)
        m_wall->setCurrentControlSerial(serial);
    emit deviceRowsRepaintRequested();
}

void CastingControl::setMainControlDevice(const QString &serialText)
{
    const QString serial = serialText.trimmed();
    if (!serial.isEmpty() && !hasSession(serial))
        return;
    if (m_wall)
        m_wall->forEachCard([](VideoView *card) { card->releaseHeldInput(); });

    QStringList previous;
    if (lmc::IDeviceManage *manager = sessions()) {
        const lmc::IDeviceManage::SessionMap &map = manager->devices();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            lmc::IDevice *session = it.value().data();
            if (!session)
                continue;
            if (session->isMainControl())
                previous.append(it.key());
            session->setMainControl(!serial.isEmpty() && serial == it.key());
        }
    }
    m_mainControl = serial;

    if (m_wall) {
        for (const QString &old : qAsConst(previous)) {
            if (old != serial)
                m_wall->followMainControl(old);
        }
        if (!serial.isEmpty())
            m_wall->followMainControl(serial);
        m_wall->forEachCard([&](VideoView *card) {
            card->setMainControl(!serial.isEmpty() && card->serial() == serial);
        });
        if (VideoForm *window = m_wall->deviceWindow())
            window->setMainControl(!serial.isEmpty() && window->serial() == serial);
    }
    emit deviceRowsRepaintRequested();
    emit statusLineRefreshRequested();
}
