#pragma once

#include "core/session/idevicemanage.h"
#include "tools/probe/probeoptions.h"
#include "tools/probe/stallmeter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTextStream>
#include <QTimer>

#include <memory>
#include <vector>

class GroupController;
class ProbeObserver;

// One run of vantu-probe: connects the phones through the session manager, prints every
// manager signal as a line, counts each phone's frames at the asked interval, sends the asked
// actions once a phone shows its first frame, then shuts the manager down and prints one
// summary line per phone and the largest GUI-thread stall. With a group-control main phone, the
// actions wait until every phone shows a frame and run on the main phone alone; group control
// repeats them on the others.
class ProbeRun : public QObject
{
    Q_OBJECT
public:
    // Longest wait for every phone's start result before the measured seconds begin anyway.
    static constexpr int kConnectWaitMs = 60000;
    static constexpr int kShutdownTimeoutMs = 4000;
    // The probe gives up on a shutdown that has not finished after this long.
    static constexpr int kShutdownGiveUpMs = 60000;

    ProbeRun(const ProbeOptions &options, lmc::IDeviceManage *manager, QTextStream *out,
             QObject *parent = nullptr);
    ~ProbeRun() override;

    // Asks the manager to connect every phone; finished() follows at the end.
    void start();
    // Prints one event line, prefixed with the seconds since the start.
    void event(const QString &text);

    // 0 when every phone connected, 1 otherwise, 3 when the shutdown never finished.
    int exitCode() const { return code; }

signals:
    void finished(int exitCode);

private:
    struct Phone
    {
        QString serial;
        bool answered = false;
        bool connected = false;
        qint64 connectedAtMs = -1;
        int framesAtEnd = 0;
        qint64 windowMs = 0;
        bool actionsDone = false;
        bool framed = false;
        std::unique_ptr<ProbeObserver> observer;
        QPointer<lmc::IDevice> session;
    };

    Phone *phone(const QString &serial);
    void onDeviceConnected(bool success, const QString &serial, const QString &name,
                           const QSize &size);
    void onDeviceDisconnected(const QString &serial);
    void onFirstFrame(const QString &serial);
    void runActions(Phone &phone);
    // Once every phone that answered shows a frame: main control and targets, then the actions
    // on the main phone.
    void maybeStartGroup();
    void leaveGroup();
    void maybeStartMeasuring();
    void endMeasuring();
    void onShutdownFinished();
    void detachObservers();
    QString describeSize(const QSize &size) const;

    ProbeOptions options;
    QPointer<lmc::IDeviceManage> manager;
    QTextStream *out;
    QElapsedTimer clock;
    StallMeter stallMeter;
    QTimer connectWait;
    QTimer measureTimer;
    QTimer shutdownGiveUp;
    bool measuring = false;
    bool shuttingDown = false;
    bool done = false;
    int code = 1;
    std::vector<std::unique_ptr<Phone>> phones;
    std::unique_ptr<GroupController> group;
    bool groupStarted = false;
};
