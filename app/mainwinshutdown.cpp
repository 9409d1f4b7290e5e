// The main window's exit: a close request only begins the device shutdown; while the sessions
// stop, the window freezes its own activity and shows the progress in its title; once they are
// gone, the wall's cards and the device window are deleted in time slices, after which the
// continuation of start-up quits. The destructor takes down whatever is still left.
#include "app/applog.h"
#include "app/mainwin.h"
#include "app/mainwinform.h"
#include "core/session/idevicemanage.h"
#include "roster/adbdevicetracker.h"
#include "roster/devicelist.h"
#include "views/mousetap.h"
#include "views/videoform.h"
#include "wall/coalescedintchange.h"
#include "wall/devicewall.h"
#include "wall/groupcontroller.h"
#include "wall/wallcanvas.h"

#include <QCloseEvent>
#include <QDebug>

#include <utility>

void mainwin::connectShutdown()
{
    lmc::IDeviceManage *sessions = lmc::IDeviceManage::instance();
    connect(sessions, &lmc::IDeviceManage::shutdownStarted, this, &mainwin::onShutdownStarted,
            Qt::UniqueConnection);
    connect(sessions, &lmc::IDeviceManage::shutdownProgress, this,
            &mainwin::onDeviceShutdownProgress, Qt::UniqueConnection);
    connect(sessions, &lmc::IDeviceManage::shutdownTimedOut, this,
            &mainwin::onDeviceShutdownTimedOut, Qt::UniqueConnection);
}

void mainwin::closeEvent(QCloseEvent *event)
{
    // Saves the maximised state and the rectangle on every request, a refused one too.
    vxWin2::closeEvent(event);
    if (m_tearingDown || lmc::IDeviceManage::instance()->isShutdownFinished()) {
        event->accept();
        return;
    }
    event->ignore();
    // The manager takes only the first call.
    lmc::IDeviceManage::instance()->beginShutdown(shutdownDeadlineMs);
}

void mainwin::setShutdownTitle(const QString &title)
{
    if (title == windowTitle()) {
        return;
    }
    setWindowTitle(title);
    qCDebug(lcApp).noquote() << "Window title:" << title;
}

void mainwin::setClosingAndStopCastStarts()
{
    m_closing = true;
    m_rosterFlags.setClosing();
    if (m_wall) {
        m_wall->setClosing(true);
        if (CastStartQueue *queue = m_wall->castStartQueue()) {
            queue->stop();
        }
    }
}

void mainwin::onShutdownStarted()
{
    if (m_shutdownStartedMs < 0) {
        m_shutdownStartedMs = m_tickJobs.nowMs();
    }
    setClosingAndStopCastStarts();
    // The idle pool is emptied without deleting its cards, every card's held input is released
    // and its drag cancelled, and a pending card size is stored now.
    if (m_canvas) {
        m_canvas->close();
    } else if (m_cardSizeChange) {
        m_cardSizeChange->flush();
    }
    if (m_deviceWindow) {
        WinMouseTap::instance()->captureOwner().releaseFor(m_deviceWindow);
        m_deviceWindow->setEnabled(false);
    }
    if (m_tracker) {
        m_tracker->stop();
    }
    m_pollTimer.stop();
    m_uiTickTimer.stop();
    setEnabled(false);
    setShutdownTitle(tr("正在停止设备并释放资源……"));
}

QString mainwin::shutdownTimedOutTitle(int count) const
{
    return tr("退出等待超时：%n 台设备仍在清理，未强制结束", nullptr, count);
}

void mainwin::onDeviceShutdownProgress(int remaining, qlonglong elapsedMs)
{
    Q_UNUSED(elapsedMs)
    if (remaining == m_shutdownTitleCount || (m_shutdownTimedOutShown && remaining <= 0)) {
        return;
    }
    m_shutdownTitleCount = remaining;
    setShutdownTitle(m_shutdownTimedOutShown
                         ? shutdownTimedOutTitle(remaining)
                         : tr("正在退出：剩余 %n 台设备待清理", nullptr, remaining));
}

void mainwin::onDeviceShutdownTimedOut(const QStringList &pendingStages)
{
    // Nothing is forced: the window keeps waiting for the manager to finish.
    m_shutdownTimedOutShown = true;
    m_shutdownTitleCount = int(pendingStages.size());
    setShutdownTitle(shutdownTimedOutTitle(m_shutdownTitleCount));
    qWarning() << "Device shutdown deadline exceeded:" << pendingStages;
}

void mainwin::startUiCleanup(std::function<void()> done)
{
    if (!m_canvas) {
        qWarning() << "Refusing UI cleanup without a wall";
        return;
    }
    m_uiCleanupDone = std::move(done);
    const bool started = m_canvas->startUiCleanup(
        m_deviceWindow, [this] { onUiCleanupFinished(); },
        [this](int remaining, qint64 elapsedMs, qint64 maxSliceMs) {
            onUiCleanupProgress(remaining, elapsedMs, maxSliceMs);
        });
    if (!started) {
        m_uiCleanupDone = nullptr;
    }
}

void mainwin::onUiCleanupProgress(int remaining, qlonglong elapsedMs, qlonglong maxSliceMs)
{
    if (!m_shutdownTimedOutShown) {
        setShutdownTitle(tr("正在退出：剩余 %n 个画面对象待回收", nullptr, remaining));
    }
    emit shutdownUiProgress(remaining, elapsedMs, maxSliceMs);
    if (remaining > 0 && m_shutdownStartedMs >= 0 && !m_uiTimeoutReported
        && m_tickJobs.nowMs() - m_shutdownStartedMs >= uiCleanupTimeoutMs) {
        // Only reported: the clean-up goes on.
        m_uiTimeoutReported = true;
        emit shutdownUiTimedOut(remaining);
    }
}

void mainwin::onUiCleanupFinished()
{
    emit shutdownUiFinished();
    if (std::function<void()> done = std::exchange(m_uiCleanupDone, nullptr)) {
        done();
    }
}

void mainwin::releaseSessionsAtExit()
{
    if (m_cardSizeChange) {
        m_cardSizeChange->flush(); // nothing when the shutdown's flush ran
    }
    setClosingAndStopCastStarts();
    if (m_tracker) {
        m_tracker->stop();
    }
    m_pollTimer.stop();
    m_uiTickTimer.stop();

    // After an orderly shutdown nothing is left; otherwise every session goes now, at once.
    lmc::IDeviceManage *sessions = lmc::IDeviceManage::instance();
    sessions->disconnectAllDevices();
    if (m_deviceList) {
        m_deviceList->saveIfPending(); // under the list's mutex
    }
    // The only window a session's user data holds is the device window, deleted below.
    const lmc::IDeviceManage::SessionMap remaining = sessions->devices();
    for (const QPointer<lmc::IDevice> &session : remaining) {
        if (session && m_deviceWindow && session->userData() == m_deviceWindow.data()) {
            session->setUserData(nullptr);
        }
    }
}
