#include "roster/devicepoller.h"

#include "core/adb/adbworker.h"
#include "roster/rosterlog.h"

#include <QTimer>
#include <QtDebug>

DevicePoller::DevicePoller(QObject *parent)
    : QObject(parent)
    , m_worker(new lmc::AdbWorker)
{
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
    m_worker->doCommand(QString(), {QStringLiteral("devices"), QStringLiteral("-l")});
}

void DevicePoller::onCommandDone()
{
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
