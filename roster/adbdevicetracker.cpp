#include "roster/adbdevicetracker.h"

#include "core/adb/adbpath.h"

#include <algorithm>

AdbDeviceTracker::AdbDeviceTracker(QObject *parent)
    : QObject(parent)
    , m_adbPath(lmc::adbProgram())
{
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &AdbDeviceTracker::launch);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &AdbDeviceTracker::onOutput);
    connect(&m_process, &QProcess::readyReadStandardError, this,
            [this] { m_process.readAllStandardError(); });
    connect(&m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &AdbDeviceTracker::onProcessFinished);
}

AdbDeviceTracker::~AdbDeviceTracker()
{
    stop();
}

void AdbDeviceTracker::start()
{
    if (!m_stopped && (isProcessRunning() || m_retryTimer.isActive()))
        return;
    m_stopped = false;
    m_failureCount = 0;
    launch();
}

void AdbDeviceTracker::stop()
{
    m_stopped = true;
    m_retryTimer.stop();
    if (!isProcessRunning())
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(terminateWaitMs)) {
        m_process.kill();
        m_process.waitForFinished(killWaitMs);
    }
}

int AdbDeviceTracker::nextRetryDelayMs()
{
    const int shift = std::min(std::max(m_failureCount, 0), maxRetryShift);
    ++m_failureCount;
    return std::min(firstRetryDelayMs << shift, maxRetryDelayMs);
}

void AdbDeviceTracker::scheduleRetry(const char *message)
{
    const int delayMs = nextRetryDelayMs();
    if (m_log)
        m_log(QString::fromLatin1(message).arg(delayMs));
    m_retryTimer.start(delayMs);
}

void AdbDeviceTracker::launch()
{
    if (m_stopped || m_adbPath.trimmed().isEmpty())
        return;
    m_process.start(m_adbPath, {QStringLiteral("track-devices"), QStringLiteral("-l")},
                    QIODevice::ReadWrite);
    if (m_process.waitForStarted(startWaitMs) || m_stopped)
        return;
    scheduleRetry("Unable to start ADB device tracker; retrying in %1 ms");
}

void AdbDeviceTracker::onOutput()
{
    const QByteArray output = m_process.readAllStandardOutput();
    if (output.isEmpty() || m_stopped)
        return;
    m_failureCount = 0;
    if (m_devicesChanged)
        m_devicesChanged();
}

void AdbDeviceTracker::onProcessFinished()
{
    if (m_stopped)
        return;
    scheduleRetry("ADB device tracker stopped; retrying in %1 ms");
}
