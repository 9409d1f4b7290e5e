#pragma once

#include <QObject>
#include <QString>

class QTimer;

namespace lmc {
class AdbWorker;
}

// Decides when the ADB server's device listing (`adb devices -l`) is asked for: a debounced poll
// after a tracker change (1000 ms) or a wireless scan result (200 ms), and the periodic poll the
// main window's 30 s timer calls. Every listing runs on the poller's own adb worker and its text
// comes back through deviceListText. A listing that has not answered within the listing
// time-out (a wedged adb server, a stuck transport) is ended: its adb process is killed, the
// first such listing in a row is logged as a warning, and the next poll runs as usual. GUI
// thread.
class DevicePoller : public QObject
{
    Q_OBJECT

public:
    static constexpr int trackerPollDelayMs = 1000;
    static constexpr int scanPollDelayMs = 200;
    static constexpr int periodicPollIntervalMs = 30000;
    static constexpr int defaultListingTimeoutMs = 10000;

    explicit DevicePoller(QObject *parent = nullptr,
                          int listingTimeoutMs = defaultListingTimeoutMs);
    ~DevicePoller() override;

    // A poll after ms, unless one is armed already (which keeps its own time). When it falls due
    // while a listing runs, it runs once right after that listing has been delivered.
    void scheduleDevicePoll(int ms);
    // The periodic poll: skipped (with a debug line) while a listing runs.
    void pollAdbDevices();

    bool isPollArmed() const { return m_pollArmed; }
    // From the request of a listing until its worker has reported back.
    bool isListingInFlight() const { return m_listingInFlight; }
    // Listings ended at the time-out since the poller was made.
    int timedOutListings() const { return m_timedOutListings; }
    lmc::AdbWorker *worker() const { return m_worker; }

public Q_SLOTS:
    // The wireless scan's results (its deviceDiscovered and scanFinished signals).
    void onScanDeviceDiscovered(const QString &serial);
    void onScanFinished(bool cancelled, int onlineDeviceCount);

Q_SIGNALS:
    // The standard output of a successful `adb devices -l`.
    void deviceListText(const QString &text);

private:
    void onPollDue();
    void runListing();
    void onCommandDone(bool ok);
    void onListingTimeout();

    lmc::AdbWorker *m_worker;
    QTimer *m_listingTimer;
    int m_timedOutListings = 0;
    // A listing timed out and none has answered since: later time-outs are not warned again.
    bool m_hungWarned = false;
    bool m_pollArmed = false;
    bool m_pollAfterCurrent = false;
    // Kept here rather than read from the worker, whose flag drops only after its result signals
    // are on their way: a poll falling due in between would wait for a result already handled.
    bool m_listingInFlight = false;
};
