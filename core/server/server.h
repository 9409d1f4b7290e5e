#pragma once

#include "core/server/devicemsgreader.h"
#include "core/session/sessionoptions.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <atomic>

class QTcpSocket;

namespace lmc {

class AdbWorker;
class Demuxer;
class DeviceMsg;
class TcpServer;
class VideoSocket;

// Brings the device server up on one phone and hands over its two sockets. It lives on the
// session's server thread: it pushes the server file, opens an adb reverse tunnel (the phone
// connects to a listener here) or, when that is not wanted or fails, an adb forward tunnel (we
// connect to the phone), launches the server through a raw connection to the ADB server, takes
// the video and control sockets, reads the device header and reports serverStarted. At most
// kMaxConcurrentStarts starts run at once in the whole process. Once started it reads the
// phone's device messages from the control socket and hands the video socket to a demuxer.
//
// Every start ends with exactly one serverStarted, unless a stop was requested, which silences
// it. The session raises the stop flag from its own thread (requestStop) and then emits
// close_signals, which runs stop() here.
class Server : public QObject
{
    Q_OBJECT
public:
    // Starts that may run at once across all sessions.
    static constexpr int kMaxConcurrentStarts = 20;
    // The permit wait looks at the stop flag this often.
    static constexpr int kPermitSliceMs = 50;
    // How long to wait for the worker to finish its previous command.
    static constexpr int kWorkerIdleWaitMs = 3000;
    // Reverse mode: the phone must open both connections this soon after the launch.
    static constexpr int kAcceptTimeoutMs = 15000;
    // Forward mode: the connect attempts, their spacing and their waits.
    static constexpr int kConnectIntervalMs = 300;
    static constexpr int kConnectTimeoutMs = 1000;
    static constexpr int kDummyByteTimeoutMs = 1000;
    static constexpr int kLastConnectAttempt = 30;
    // The listener's queue: exactly the two connections of the phone.
    static constexpr int kListenerBacklog = 2;

    enum State { Idle = 0, Push = 1, Reverse = 2, Forward = 3, Launch = 4, Running = 5 };

    explicit Server(QObject *parent = nullptr);
    ~Server() override;

    // GUI thread. Copies the options and starts the sequence on the server thread; false,
    // doing nothing, once a stop was requested.
    bool start(const ServerLaunchOptions &params, Demuxer *demuxer);

    // Any thread: aborts every wait of the start and silences its result.
    void requestStop() { stopRequested.store(true); }
    bool isStopRequested() const { return stopRequested.load(); }

    // A copy of the current start's options; a reverse start has replaced localPort by its
    // listener's port.
    ServerLaunchOptions params() const;
    int state() const { return currentState.load(); }

    // Process-wide permits not taken by a start right now.
    static int freeStartPermits();

public slots:
    // Server thread, after a successful start: hands the video socket to the demuxer, which
    // owns it from then on (a refused socket is closed and deleted).
    void startDemuxer(lmc::Demuxer *demuxer, QSize frameSize);
    // Server thread (queue it from any other): writes serialised control messages to the
    // phone. Dropped without a connected control socket or once a stop was requested, so the
    // socket is only ever used from this thread.
    void writeControl(const QByteArray &bytes);

signals:
    void serverStarted(bool success, const QString &deviceName = QString(), QSize size = QSize());
    // Declared for the session; nothing emits it.
    void serverStoped();
    // Runs runStart on the server thread.
    void doWork();
    // Runs stop on the server thread.
    void close_signals();
    // One device message from the phone; the receiver takes ownership and deletes it.
    void onDeviceMsg(lmc::DeviceMsg *msg);

private slots:
    void onWorkProcessResult_work(bool succ);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void runStart();
    void runStep();
    void finish(bool success, const QString &name = QString(), QSize size = QSize());
    void releasePermit();
    bool executeServer();
    void failLaunch();
    void onNewConnection();
    void onReverseConnected();
    void connectForward();
    void readDeviceMsgs();
    bool readDeviceInfo(VideoSocket *socket, QString &name, QSize &size);
    void stop();
    void removeForward();
    void removeReverse();
    void removeTunnel(bool forward);
    void closeListener();
    void createListener();
    void stopTimer(int &timerId);
    void setState(State state);
    QString serial() const;
    quint16 localPort() const;
    QString socketName() const;
    void logStepTime(const char *label);

    AdbWorker *worker = nullptr;
    TcpServer *listener = nullptr;
    QPointer<VideoSocket> videoSocket;
    QPointer<QTcpSocket> controlSocket;
    QTcpSocket *adbShellSocket = nullptr;
    bool tunnelEnabled = false;
    bool tunnelForward = false;
    int acceptTimeoutTimerId = 0;
    int connectTimerId = 0;
    int connectAttempts = 0;
    int restartCount = 0;
    QString deviceName;
    QSize frameSize;
    mutable QMutex paramsMutex;
    ServerLaunchOptions launchParams;
    std::atomic<int> currentState {Idle};
    bool firstReverseSocketSeen = false;
    qint64 stepStartMs = 0;
    bool initialised = false;
    std::atomic<bool> stopRequested {false};
    bool permitHeld = false;
    // A start is under way and has not reported yet.
    bool resultPending = false;
    // A reverse or forward command was given to the worker and its result not yet handled.
    bool tunnelCommandPending = false;
    DeviceMsgReader deviceMsgReader;
};

} // namespace lmc
