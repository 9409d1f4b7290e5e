#include "roster/devicepoller.h"

#include "core/adb/adbworker.h"
#include "roster/rosterlog.h"

#include <QTimer>
#include <QtDebug>

DevicePoller::DevicePoller(QObject *parent, int listingTimeoutMs)
    : QObject(parent)
    , m_worker(new lmc::AdbWorker)
    , m_listingTimer(new QTimer(this))
{
    m_listingTimer->setSingleShot(true);
    m_listingTimer->setInterval(listingTimeoutMs);
    connect(m_listingTimer, &QTimer::timeout, this, &DevicePoller::onListingTimeout);
    m_worker->setVerbose(false);
    connect(m_worker, &lmc::AdbWorker::workFinished, this, &DevicePoller::deviceListText,
            Qt::QueuedConnection);
    // Emitted after workFinished for every command, failed ones included.
    connect(m_worker, &lmc::AdbWorker::workFinishRealTotal, this, &DevicePoller::onCommandDone,
            Qt::QueuedConnection);
}

DevicePoller::~DevicePoller()
{
    delete m_worker;
}

void DevicePoller::scheduleDevicePoll(int ms)
{
    if (m_pollArmed)
        return;
    m_pollArmed = true;
    QTimer::singleShot(ms, this, &DevicePoller::onPollDue);
}

void DevicePoller::onPollDue()
{
    m_pollArmed = false;
    if (m_listingInFlight) {
        m_pollAfterCurrent = true;
        return;
    }
    runListing();
}

void DevicePoller::pollAdbDevices()
{
    if (m_listingInFlight) {
        qCDebug(lcRoster) << "wait for the end of the current command to run";
        return;
    }
    runListing();
}

void DevicePoller::runListing()
{
    m_listingInFlight = true;
    m_listingTimer->start();
    m_worker->doCommand(QString(), {QStringLiteral("devices"), QStringLiteral("-l")});
}

void DevicePoller::onListingTimeout()
{
    if (!m_listingInFlight)
        return;
    ++m_timedOutListings;
    if (!m_hungWarned) {
        m_hungWarned = true;
        qCWarning(lcRoster).noquote()
            << QStringLiteral("adb devices -l did not answer within %1 ms; ending it")
                   .arg(m_listingTimer->interval());
    } else {
        qCDebug(lcRoster) << "adb devices -l did not answer again; ending it";
    }
    // Queued behind nothing: the poller never asks its worker for a second command while one
    // runs, so the kill reaches the hung listing. Its failure then ends the listing as usual.
    lmc::AdbWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker] { worker->kill(); }, Qt::QueuedConnection);
}

void DevicePoller::onCommandDone(bool ok)
{
    m_listingTimer->stop();
    if (ok)
        m_hungWarned = false;
    m_listingInFlight = false;
    if (!m_pollAfterCurrent)
        return;
    m_pollAfterCurrent = false;
    runListing();
}

void DevicePoller::onScanDeviceDiscovered(const QString &)
{
    scheduleDevicePoll(scanPollDelayMs);
}

void DevicePoller::onScanFinished(bool, int)
{
    scheduleDevicePoll(scanPollDelayMs);
}
