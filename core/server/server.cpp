#include "core/server/server.h"

#include "core/adb/adbprocess.h"
#include "core/adb/adbworker.h"
#include "core/adb/backgroundadb.h"
#include "core/control/devicemsg.h"
#include "core/server/deviceheader.h"
#include "core/server/serverlaunch.h"
#include "core/server/serverlog.h"
#include "core/server/starttrace.h"
#include "core/server/tcpserver.h"
#include "core/stream/demuxer.h"
#include "core/stream/videosocket.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMetaMethod>
#include <QSemaphore>
#include <QThread>
#include <QTimerEvent>
#include <QtDebug>

namespace lmc {

namespace {
QSemaphore &startPermits()
{
    static QSemaphore permits(Server::kMaxConcurrentStarts);
    return permits;
}

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Removes a tunnel off this thread and the GUI thread (spoken to the ADB server, no child
// process). It outlives the start that asked for it, which may have been stopped and its thread
// ended by then.
void runTunnelRemoval(const QString &serial, bool forward, quint16 localPort,
                      const QString &socketName)
{
    BackgroundAdb::run(serial,
                       forward ? AdbProcess::removeForwardArguments(localPort)
                               : AdbProcess::removeReverseArguments(socketName));
}
} // namespace

Server::Server(QObject *parent)
    : QObject(parent)
{
    // Queued even when emitted on the server thread itself (the automatic restart), so a start
    // never runs inside the handler that asked for it.
    connect(this, &Server::doWork, this, &Server::runStart, Qt::QueuedConnection);
    connect(this, &Server::close_signals, this, &Server::stop, Qt::QueuedConnection);
}

Server::~Server()
{
    stopTimer(acceptTimeoutTimerId);
    stopTimer(connectTimerId);
    delete videoSocket.data();
    delete controlSocket.data();
    delete adbShellSocket;
    if (tunnelEnabled)
        removeTunnel(tunnelForward);
    if (worker && tunnelCommandPending) {
        // The tunnel command's result will never be handled here: let it finish, then remove
        // whatever it may have made.
        worker->waitIdle(kWorkerIdleWaitMs);
        removeTunnel(state() == Forward);
    }
    delete worker;
    releasePermit();
}

int Server::freeStartPermits()
{
    return startPermits().available();
}

bool Server::start(const ServerLaunchOptions &params, Demuxer *demuxer)
{
    Q_UNUSED(demuxer) // handed over later with startDemuxer
    if (stopRequested.load())
        return false;
    {
        QMutexLocker lock(&paramsMutex);
        launchParams = params;
    }
    qCDebug(lcServer) << "server 得到端口:" << params.localPort;
    qCDebug(lcServer) << "server 得到端口:" << params.localPort;
    setState(Push);
    StartTrace::mark(params.serial, StartPhase::Requested);
    emit doWork();
    return true;
}

ServerLaunchOptions Server::params() const
{
    QMutexLocker lock(&paramsMutex);
    return launchParams;
}

QString Server::serial() const
{
    QMutexLocker lock(&paramsMutex);
    return launchParams.serial;
}

quint16 Server::localPort() const
{
    QMutexLocker lock(&paramsMutex);
    return launchParams.localPort;
}

QString Server::socketName() const
{
    QMutexLocker lock(&paramsMutex);
    return deviceSocketName(launchParams.scid);
}

void Server::setState(State state)
{
    currentState.store(state);
}

void Server::logStepTime(const char *label)
{
    qCDebug(lcServer) << serial() << label << nowMs() - stepStartMs;
}

void Server::stopTimer(int &timerId)
{
    if (timerId != 0) {
        QObject::killTimer(timerId);
        timerId = 0;
    }
}

void Server::createListener()
{
    listener = new TcpServer(this);
    connect(listener, &QTcpServer::newConnection, this, &Server::onNewConnection);
}

void Server::closeListener()
{
    if (listener && listener->isListening())
        listener->close();
}

void Server::runStart()
{
    if (stopRequested.load())
        return;
    if (!initialised) {
        qCDebug(lcServer)
            << "_________________________________________________________server init thread:"
            << QThread::currentThread();
        worker = new AdbWorker(false);
        // The tunnels of a start are spoken to the ADB server directly: an adb child process
        // would fork this whole process for every phone of a mass start.
        worker->setNativeTunnels(true);
        connect(worker, &AdbWorker::workFinishRealTotal, this, &Server::onWorkProcessResult_work,
                Qt::QueuedConnection);
        initialised = true;
    }
    // stop() drops the listener; an automatic restart needs a new one.
    if (!listener)
        createListener();

    while (!startPermits().tryAcquire(1, kPermitSliceMs)) {
        if (stopRequested.load())
            return;
    }
    permitHeld = true;
    if (stopRequested.load()) {
        releasePermit();
        return;
    }
    StartTrace::mark(serial(), StartPhase::Permitted);
    resultPending = true;
    runStep();
}

void Server::releasePermit()
{
    if (permitHeld) {
        permitHeld = false;
        startPermits().release();
    }
}

void Server::finish(bool success, const QString &name, QSize size)
{
    releasePermit();
    if (!resultPending)
        return;
    resultPending = false;
    StartTrace::mark(serial(), success ? StartPhase::Started : StartPhase::Failed);
    if (stopRequested.load())
        return;
    if (success)
        emit serverStarted(true, name, size);
    else
        emit serverStarted(false, QString(), QSize());
}

void Server::runStep()
{
    const ServerLaunchOptions options = params();
    switch (state()) {
    case Push:
        stepStartMs = nowMs();
        worker->waitIdle(kWorkerIdleWaitMs);
        worker->push(options.serial, options.serverLocalPath, options.serverPath);
        break;
    case Reverse:
        logStepTime("Push耗时:");
        stepStartMs = nowMs();
        worker->waitIdle(kWorkerIdleWaitMs);
        tunnelCommandPending = true;
        worker->reverse(options.serial, deviceSocketName(options.scid), options.localPort);
        break;
    case Forward:
        worker->waitIdle(kWorkerIdleWaitMs);
        tunnelCommandPending = true;
        worker->forward(options.serial, options.localPort, deviceSocketName(options.scid));
        break;
    case Launch: {
        logStepTime("Reverse耗时:");
        stepStartMs = nowMs();
        const bool launched = executeServer();
        qCDebug(lcServer) << options.serial << "___>>>____服务端启动完成...";
        if (!launched)
            finish(false);
        break;
    }
    default:
        finish(false);
        break;
    }
}

void Server::onWorkProcessResult_work(bool succ)
{
    tunnelCommandPending = false;
    if (stopRequested.load()) {
        // The tunnel command was in flight when the start was stopped, so stop() could not
        // know of its tunnel: remove it now that it exists.
        if (succ && state() == Reverse)
            removeTunnel(false);
        else if (succ && state() == Forward)
            removeTunnel(true);
        return;
    }
    const QString serialText = serial();
    qCDebug(lcServer) << serialText
                      << "onWorkProcessResult_work thread ID: " << QThread::currentThreadId();
    qCDebug(lcServer) << serialText << "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx:" << succ
                      << QThread::currentThreadId() << worker;

    switch (state()) {
    case Push:
        if (!succ) {
            qCritical("adb push failed");
            setState(Idle);
            finish(false);
            return;
        }
        StartTrace::mark(serialText, StartPhase::Pushed);
        if (params().reverseConnect) {
            setState(Reverse);
            listener->setMaxPendingConnections(kListenerBacklog);
            if (!listener->listen(QHostAddress::LocalHost, 0)) {
                qCritical("Could not listen on port %d", int(localPort()));
                setState(Idle);
                removeReverse();
                finish(false);
                return;
            }
            {
                QMutexLocker lock(&paramsMutex);
                launchParams.localPort = listener->serverPort();
            }
            qCDebug(lcServer) << serialText << "自动分配的端口是:" << localPort();
        } else {
            tunnelForward = true;
            setState(Forward);
        }
        qCDebug(lcServer) << serialText << "___>>>____ push完成成功";
        runStep();
        return;
    case Reverse:
        if (succ) {
            StartTrace::mark(serialText, StartPhase::Tunnelled);
            setState(Launch);
            qCDebug(lcServer) << serialText
                              << "___>>>____ reverse完成, 并且启动了 server socket 端口:"
                              << localPort();
            runStep();
            return;
        }
        qCDebug(lcServer) << serialText << "__________????????????????????   reverse 失败";
        closeListener();
        qCritical("adb reverse failed");
        // Fall back to a forward tunnel on the port the listener had.
        tunnelForward = true;
        setState(Forward);
        runStep();
        return;
    case Forward:
        if (succ) {
            StartTrace::mark(serialText, StartPhase::Tunnelled);
            setState(Launch);
            runStep();
            return;
        }
        qCritical("adb forward failed");
        setState(Idle);
        finish(false);
        return;
    default:
        return;
    }
}

bool Server::executeServer()
{
    const ServerLaunchOptions options = params();
    const bool forward = tunnelForward;
    const QStringList arguments = serverArguments(options, forward);
    firstReverseSocketSeen = false;
    if (adbShellSocket) {
        adbShellSocket->abort();
        delete adbShellSocket;
        adbShellSocket = nullptr;
    }

    AdbShellLauncher launcher;
    const AdbShellLauncher::Outcome outcome =
        launcher.launch(options.serial, serverShellCommand(arguments), &stopRequested);
    if (outcome != AdbShellLauncher::Outcome::Launched) {
        failLaunch();
        return false;
    }

    adbShellSocket = launcher.takeSocket();
    const QString serialText = options.serial;
    StartTrace::mark(serialText, StartPhase::Launched);
    if (!launcher.serverOutput().isEmpty())
        qCDebug(lcServer).noquote()
            << serialText << "server output:" << launcher.serverOutput().trimmed();
    // The shell keeps carrying the server's output; log it as it comes instead of letting it
    // pile up in the socket for the session's life.
    connect(adbShellSocket, &QTcpSocket::readyRead, this, [this, serialText] {
        if (!adbShellSocket)
            return;
        const QByteArray text = adbShellSocket->readAll().trimmed();
        if (!text.isEmpty())
            qCDebug(lcServer).noquote() << serialText << "server output:" << text;
    });

    qCDebug(lcServer) << serialText << "execute server 成功 耗时:" << nowMs() - stepStartMs;
    stepStartMs = nowMs();
    setState(Running);
    tunnelEnabled = true;
    if (forward) {
        stopTimer(connectTimerId);
        connectAttempts = 0;
        connectTimerId = startTimer(kConnectIntervalMs, Qt::CoarseTimer);
    } else {
        // The phone's two connections now come to the listener; a phone that never connects
        // back must not keep its start permit.
        stopTimer(acceptTimeoutTimerId);
        acceptTimeoutTimerId = startTimer(kAcceptTimeoutMs);
    }
    qCDebug(lcServer, "execute 完成了..........");
    return true;
}

void Server::failLaunch()
{
    qCDebug(lcServer) << serial() << "___>>>____ server启动 失败";
    if (tunnelForward) {
        removeForward();
    } else {
        closeListener();
        removeReverse();
    }
    setState(Idle);
}

void Server::onNewConnection()
{
    // A notice that arrives after stop() dropped the listener is ignored.
    if (!listener || sender() != listener)
        return;
    QTcpSocket *socket = listener->nextPendingConnection();
    if (!socket)
        return;
    auto *video = qobject_cast<VideoSocket *>(socket);
    const bool wanted =
        resultPending && state() == Running && (video ? !videoSocket : !controlSocket);
    if (!wanted) {
        socket->abort();
        socket->deleteLater();
        return;
    }

    const QString serialText = serial();
    if (video) {
        videoSocket = video;
        qCDebug(lcServer) << serialText << "___>>>____videoSocket 成功 1111...";
        if (!video->isValid()) {
            stop();
            finish(false);
            qCDebug(lcServer) << serialText << "___>>>____videoSocket 失败1...";
            return;
        }
        StartTrace::mark(serialText, StartPhase::Accepted);
        if (!readDeviceInfo(video, deviceName, frameSize)) {
            stop();
            finish(false);
            qCDebug(lcServer) << serialText << "___>>>____videoSocket 失败2...";
            return;
        }
        StartTrace::mark(serialText, StartPhase::HeaderRead);
        if (!stopRequested.load())
            onReverseConnected();
        return;
    }

    controlSocket = socket;
    if (!socket->isValid()) {
        qCDebug(lcServer) << serialText << "___>>>____controller Socket 失败1...";
        stop();
        finish(false);
        return;
    }
    qCDebug(lcServer) << serialText << "___>>>____controller Socket 成功...";
    connect(socket, &QTcpSocket::readyRead, this, &Server::readDeviceMsgs);
    onReverseConnected();
}

void Server::onReverseConnected()
{
    if (!firstReverseSocketSeen) {
        firstReverseSocketSeen = true;
        return;
    }
    stopTimer(acceptTimeoutTimerId);
    closeListener();
    // Both connections are up; the tunnel is no longer needed.
    removeReverse();
    tunnelEnabled = false;
    qCDebug(lcServer) << serial() << "___>>>____controller  video Socket 全部成功...";
    finish(true, deviceName, frameSize);
}

void Server::connectForward()
{
    if (stopRequested.load()) {
        stopTimer(connectTimerId);
        return;
    }
    const quint16 port = localPort();
    auto *video = new VideoSocket;
    auto *control = new QTcpSocket;

    video->connectToHost(QHostAddress::LocalHost, port);
    if (!video->waitForConnected(kConnectTimeoutMs)) {
        qWarning("video socket connect to server failed");
        connectAttempts = kLastConnectAttempt;
    } else {
        control->connectToHost(QHostAddress::LocalHost, port);
        if (!control->waitForConnected(kConnectTimeoutMs)) {
            qWarning("control socket connect to server failed");
            connectAttempts = kLastConnectAttempt;
        } else if (video->state() != QAbstractSocket::ConnectedState) {
            qWarning("connect to server failed");
            connectAttempts = kLastConnectAttempt;
        } else {
            // In forward mode the phone first sends one dummy byte, then the header.
            char dummy = 0;
            const bool gotDummy =
                (video->bytesAvailable() > 0 || video->waitForReadyRead(kDummyByteTimeoutMs))
                && video->read(&dummy, 1) == 1;
            if (gotDummy)
                StartTrace::mark(serial(), StartPhase::Accepted);
            if (gotDummy && readDeviceInfo(video, deviceName, frameSize)) {
                StartTrace::mark(serial(), StartPhase::HeaderRead);
                stopTimer(connectTimerId);
                connectAttempts = 0;
                videoSocket = video;
                controlSocket = control;
                if (control->bytesAvailable() > 0)
                    control->read(&dummy, 1);
                connect(control, &QTcpSocket::readyRead, this, &Server::readDeviceMsgs);
                removeForward();
                tunnelEnabled = false;
                restartCount = 0;
                finish(true, deviceName, frameSize);
                // Bytes that came with the connection raised no readyRead of their own.
                if (control->bytesAvailable() > 0)
                    QMetaObject::invokeMethod(this, &Server::readDeviceMsgs, Qt::QueuedConnection);
                return;
            }
            qWarning("video socket connect to server read device info failed, try again");
        }
    }
    video->deleteLater();
    control->deleteLater();

    // A phone that is slow to send its header gets kLastConnectAttempt + 1 attempts in all; a
    // refused connection ends them at once.
    if (connectAttempts++ < kLastConnectAttempt)
        return;
    stopTimer(connectTimerId);
    connectAttempts = 0;
    stop();
    if (restartCount == 0) {
        restartCount = 1;
        qWarning("restart server auto");
        qCDebug(lcServer) << "server 得到端口:" << port;
        setState(Push);
        releasePermit();
        emit doWork();
        return;
    }
    restartCount = 0;
    setState(Idle);
    finish(false);
}

bool Server::readDeviceInfo(VideoSocket *socket, QString &name, QSize &size)
{
    DeviceHeader header;
    if (!DeviceHeader::read(socket, &stopRequested, header))
        return false;
    name = header.deviceName;
    size = header.frameSize;
    return true;
}

void Server::readDeviceMsgs()
{
    QTcpSocket *socket = controlSocket.data();
    if (!socket)
        return;
    QThread *receiverThread =
        QCoreApplication::instance() ? QCoreApplication::instance()->thread() : thread();
    const bool heard = isSignalConnected(QMetaMethod::fromSignal(&Server::onDeviceMsg));
    deviceMsgReader.readAvailable(socket, [this, receiverThread, heard](DeviceMsg *message) {
        if (!heard) {
            delete message;
            return;
        }
        // The receiver lives on the application's thread and deletes the message there.
        message->moveToThread(receiverThread);
        emit onDeviceMsg(message);
    });
}

void Server::startDemuxer(Demuxer *demuxer, QSize size)
{
    if (stopRequested.load())
        return; // stop() closes the socket
    VideoSocket *socket = videoSocket.data();
    videoSocket = nullptr;
    if (!socket)
        return;
    if (!demuxer || !demuxer->startWithSocket(socket, size)) {
        socket->abort();
        delete socket;
    }
}

void Server::writeControl(const QByteArray &bytes)
{
    // Also after the stop was requested: the session queues nothing once it closes, so these
    // bytes were queued before it (the releases of held input among them).
    QTcpSocket *socket = controlSocket.data();
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    socket->write(bytes);
}

void Server::stop()
{
    if (videoSocket) {
        videoSocket->abort();
        delete videoSocket.data();
        videoSocket = nullptr;
    }
    stopTimer(connectTimerId);
    connectAttempts = 0;
    stopTimer(acceptTimeoutTimerId);
    if (controlSocket) {
        if (controlSocket->state() == QAbstractSocket::ConnectedState)
            controlSocket->disconnectFromHost();
        controlSocket->deleteLater();
        controlSocket = nullptr;
    }
    if (adbShellSocket) {
        adbShellSocket->disconnect(this);
        if (adbShellSocket->state() == QAbstractSocket::ConnectedState)
            adbShellSocket->disconnectFromHost();
        adbShellSocket->deleteLater();
        adbShellSocket = nullptr;
    }
    if (tunnelEnabled)
        removeTunnel(tunnelForward);
    tunnelEnabled = false;
    tunnelForward = false;
    if (listener) {
        listener->close();
        listener->deleteLater();
        listener = nullptr;
    }
}

void Server::removeForward()
{
    removeTunnel(true);
}

void Server::removeReverse()
{
    removeTunnel(false);
}

void Server::removeTunnel(bool forward)
{
    runTunnelRemoval(serial(), forward, localPort(), socketName());
}

void Server::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != 0 && event->timerId() == acceptTimeoutTimerId) {
        stopTimer(acceptTimeoutTimerId);
        qWarning() << serial() << "the phone did not connect back within" << kAcceptTimeoutMs
                   << "ms";
        closeListener();
        if (tunnelEnabled)
            removeReverse();
        tunnelEnabled = false;
        setState(Idle);
        finish(false);
        return;
    }
    if (event->timerId() != 0 && event->timerId() == connectTimerId) {
        connectForward();
        return;
    }
    QObject::timerEvent(event);
}

} // namespace lmc
