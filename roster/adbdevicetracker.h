#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <functional>

// Runs `adb track-devices -l` as a long-lived child and calls the devices-changed callback for
// every chunk it prints (the content is never parsed: it only says that the ADB server's device
// set changed). When adb cannot start or the process ends (the server was killed, adb failed),
// it logs through the log callback and relaunches after 500, 1000, 2000 ... ms, at most 30 s,
// until stop(); output brings the delay back to 500 ms. GUI thread.
class AdbDeviceTracker : public QObject
{
    Q_OBJECT

public:
    static constexpr int startWaitMs = 3000;
    static constexpr int firstRetryDelayMs = 500;
    static constexpr int maxRetryDelayMs = 30000;
    static constexpr int maxRetryShift = 6;
    static constexpr int terminateWaitMs = 1000;
    static constexpr int killWaitMs = 2000;

    // The adb program is lmc::adbProgram() until setAdbPath changes it.
    explicit AdbDeviceTracker(QObject *parent = nullptr);
    ~AdbDeviceTracker() override;

    // An empty path keeps the tracker silent: no launch, no retry.
    void setAdbPath(const QString &path) { m_adbPath = path; }
    QString adbPath() const { return m_adbPath; }
    void setDevicesChangedCallback(std::function<void()> callback)
    {
        m_devicesChanged = std::move(callback);
    }
    void setLogCallback(std::function<void(QString)> callback) { m_log = std::move(callback); }

    // Launches unless the process runs or a retry is armed.
    void start();
    // Stops for good: no retry fires, the process is asked to end (terminate, then kill).
    void stop();

    bool isStopped() const { return m_stopped; }
    bool isProcessRunning() const { return m_process.state() != QProcess::NotRunning; }
    // The retry timer (single shot), armed while waiting to relaunch.
    QTimer *retryTimer() { return &m_retryTimer; }

private:
    void launch();
    void onOutput();
    void onProcessFinished();
    // The delay of the next retry; raises the failure count.
    int nextRetryDelayMs();
    void scheduleRetry(const char *message);

    QString m_adbPath;
    QProcess m_process;
    QTimer m_retryTimer;
    int m_failureCount = 0;
    bool m_stopped = true;
    std::function<void()> m_devicesChanged;
    std::function<void(QString)> m_log;
};
