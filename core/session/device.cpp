#include "core/session/device.h"

#include "core/adb/adbprocess.h"
#include "core/adb/backgroundadb.h"
#include "core/adb/filehandler.h"
#include "core/control/controller.h"
#include "core/control/devicemsg.h"
#include "core/control/lumacastevent.h"
#include "core/server/server.h"
#include "core/server/starttrace.h"
#include "core/session/deviceobserver.h"
#include "core/session/sessionlog.h"
#include "core/session/threadreaper.h"
#include "core/stream/decoder.h"
#include "core/stream/demuxer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QImage>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace lmc {

namespace {

// The timer that makes every session ask its observers again; one for the whole process.
QTimer *pacingUpdateTimer()
{
    static QPointer<QTimer> timer;
    if (!timer && QCoreApplication::instance()) {
        timer = new QTimer(QCoreApplication::instance());
        timer->start(Device::kPacingUpdateMs);
    }
    return timer.data();
}

bool isScreenshotNameChar(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.'
        || u == '_' || u == '-';
}

} // namespace

Device::Device(QObject *parent)
    : ManagedDevice(parent)
{
    // Made before the first session, so that it is destroyed after the last one.
    ThreadReaper::instance();
    createComponents();
}

void Device::createComponents()
{
    decoder = new Decoder(
        [this](int width, int height, uint8_t *dataY, uint8_t *dataU, uint8_t *dataV, int linesizeY,
               int linesizeU, int linesizeV) {
            onFrame(width, height, dataY, dataU, dataV, linesizeY, linesizeU, linesizeV);
        },
        this);

    if (QTimer *timer = pacingUpdateTimer())
        connect(timer, &QTimer::timeout, this, &Device::updateFramePacing);
    updateFramePacing();

    fileHandler = new FileHandler(this);
    // Key-map scripts come later through setKeyMapScript, never from the options.
    controller = new Controller([this](const QByteArray &bytes) { return sendControl(bytes); },
                                QString(), this);
    demuxer = new Demuxer();

    server = new Server();
    serverThread = new QThread();
    server->moveToThread(serverThread);
    // Started off this thread; what the server is asked meanwhile waits in its event queue.
    ThreadStarter::instance().start(serverThread, QThread::InheritPriority);

    connect(controller, &Controller::grabCursor, this, &Device::onCursorGrab);
    connect(server, &Server::serverStarted, this, &Device::onServerStarted, Qt::QueuedConnection);
    connect(
        server, &Server::serverStoped, this,
        [this] {
            if (closing)
                return;
            disconnectDevice();
            qCDebug(lcSession, "server process stop");
        },
        Qt::QueuedConnection);

    // The demuxer thread decodes directly; the decoder outlives the demuxer thread, which the
    // session always ends before the decoder goes.
    Decoder *decoding = decoder.data();
    connect(
        demuxer, &Demuxer::readIdle, decoding, [decoding] { decoding->onReadIdle(); },
        Qt::DirectConnection);
    connect(
        demuxer, &Demuxer::getFrame, decoding,
        [decoding](AVPacket *packet) {
            if (!decoding->push(packet))
                qCritical("Could not send packet to decoder");
        },
        Qt::DirectConnection);
    connect(
        demuxer, &Demuxer::onStreamStop, this,
        [this] {
            if (closing)
                return;
            disconnectDevice();
            qCDebug(lcSession, "stream thread stop");
        },
        Qt::QueuedConnection);
}

Device::~Device()
{
    stopStreams();
    if (!stopDispatched && server) {
        connect(server, &QObject::destroyed, serverThread, &QThread::quit, Qt::DirectConnection);
        server->deleteLater();
    }
    serverThread->quit();
    // The server may still be finishing an adb command on its way out (up to the worker's idle
    // wait); its thread is joined by the reaper, never here. The server keeps nothing of the
    // session but its copy of the options, and its stop flag is raised, so it touches neither
    // the demuxer nor the decoder any more.
    ThreadReaper::instance().adopt(serverThread, serial());
    serverThread = nullptr;
    delete demuxer.data();
    // The decoder, the controller and the file handler go with the session as its children.
}

void Device::setParams(SessionOptions params)
{
    options = params;
    if (decoder)
        decoder->setRenderExpiredFrames(options.renderExpiredFrames);
    if (!options.display && !options.recordScreen)
        qCritical("not display must be recorded");
}

QSize Device::frameSize()
{
    return lastFrameSize;
}

void Device::setUserData(void *data)
{
    userDataPtr = data;
}

void *Device::userData()
{
    return userDataPtr;
}

void Device::setAttachment(const QString &key, void *value)
{
    attachments.insert(key, value);
}

void *Device::attachment(const QString &key)
{
    return attachments.value(key, nullptr);
}

QSize Device::decodedFrameSize()
{
    return decoder ? decoder->frameSize() : QSize();
}

void Device::forEachObserver(const std::function<void(DeviceObserver *)> &call)
{
    const std::set<DeviceObserver *> snapshot = observers;
    for (DeviceObserver *observer : snapshot) {
        if (observer && observers.count(observer) != 0)
            call(observer);
    }
}

void Device::registerObserver(DeviceObserver *observer)
{
    if (!observer)
        return;
    observers.insert(observer);
    observer->grabCursor(cursorGrabbed);
    updateFramePacing();
}

void Device::unregisterObserver(DeviceObserver *observer)
{
    if (!observer)
        return;
    observer->setRenderActive(false);
    observers.erase(observer);
    updateFramePacing();
}

void Device::updateFramePacing()
{
    if (closing)
        return;
    int intervalMs = kIdleFrameIntervalMs;
    bool wanted = false;
    forEachObserver([&](DeviceObserver *observer) {
        const bool accepts = observer->acceptsFrames();
        observer->setRenderActive(accepts);
        if (accepts) {
            intervalMs = std::min(intervalMs, observer->frameIntervalMs());
            wanted = true;
        }
    });
    if (decoder) {
        decoder->setMinFrameInterval(intervalMs);
        decoder->setFramesWanted(wanted);
    }
}

void Device::onFrame(int width, int height, uint8_t *dataY, uint8_t *dataU, uint8_t *dataV,
                     int linesizeY, int linesizeU, int linesizeV)
{
    if (closing)
        return;
    const QSize size(width, height);
    if (!lastFrameSize.isValid())
        StartTrace::mark(serial(), StartPhase::FirstFrame);
    if (size != lastFrameSize)
        lastFrameSize = size;
    forEachObserver([&](DeviceObserver *observer) {
        if (observer->acceptsFrames())
            observer->frameArrived(width, height, dataY, dataU, dataV, linesizeY, linesizeU,
                                   linesizeV);
    });
}

void Device::onCursorGrab(bool grab)
{
    if (closing)
        return;
    cursorGrabbed = grab;
    forEachObserver([grab](DeviceObserver *observer) { observer->grabCursor(grab); });
}

qint64 Device::sendControl(const QByteArray &bytes)
{
    // Once the session closes, nothing more goes to the phone. The server pointer is read only
    // before the stop is dispatched; after that the object may be going on its own thread.
    if (closing || bytes.isEmpty())
        return 0;
    Server *target = server.data();
    if (!target)
        return 0;
    // The control socket belongs to the server thread; the bytes are queued there in order.
    QMetaObject::invokeMethod(
        target, [target, bytes] { target->writeControl(bytes); }, Qt::QueuedConnection);
    return bytes.size();
}

bool Device::connectDevice()
{
    if (closing || !server || connected || startRequested)
        return false;
    startRequested = true;
    startTimer.start();
    const ServerLaunchOptions launch = ServerLaunchOptions::fromSessionOptions(options);
    return server->start(launch, demuxer.data());
}

void Device::disconnectDevice()
{
    stopStreams();
}

void Device::onServerStarted(bool success, const QString &deviceName, QSize size)
{
    if (closing)
        return;
    StartTrace::mark(serial(), StartPhase::Reported);
    connected = success;
    QElapsedTimer stopwatch;
    stopwatch.start();
    qCDebug(lcSession) << serial() << " connect finished thread id:" << QThread::currentThreadId();

    // The manager may release the session from here; it is deleted later, never now.
    emit deviceConnected(success, serial(), deviceName, size);

    if (success) {
        qCInfo(lcSession).noquote() << QStringLiteral("server start finish in %1s")
                                           .arg(double(startTimer.elapsed()) / 1000.0);
        // The decoder opens its codec with the first packet, on the demuxer thread.
        if (server) {
            Server *target = server.data();
            Demuxer *streamDemuxer = demuxer.data();
            QMetaObject::invokeMethod(
                target,
                [target, streamDemuxer, size] { target->startDemuxer(streamDemuxer, size); },
                Qt::QueuedConnection);
            if (controller) {
                connect(server, &Server::onDeviceMsg, controller, &Controller::recvDeviceMsg,
                        Qt::UniqueConnection);
            }
        }
        if (options.screenOffOnStart && options.display && controller)
            controller->setScreenPowerMode(kScreenPowerOff);
    } else if (server) {
        server->requestStop();
        emit server->close_signals();
    }
    qCDebug(lcSession) << serial() << "server succ event finish 耗时:" << stopwatch.elapsed();
}

void Device::beginStop()
{
    if (closing)
        return;
    // Input posted before the stop (the views release held fingers and keys on their way out)
    // still reaches the phone, ahead of the stop.
    if (controller)
        QCoreApplication::sendPostedEvents(controller, QEvent::Type(LumacastEvent::Control));
    closing = true;
    cursorGrabbed = false;
    // Every observer releases the cursor now; the set is not looked at again after this.
    forEachObserver([](DeviceObserver *observer) { observer->grabCursor(false); });
    if (server)
        server->requestStop();
    if (decoder)
        decoder->interruptBuffer();
    if (demuxer)
        demuxer->requestStop();
}

void Device::stopServer()
{
    if (serverStopSent)
        return;
    serverStopSent = true;
    beginStop();
    if (server) {
        server->requestStop();
        emit server->close_signals();
    }
}

void Device::stopStreams()
{
    if (streamsStopped)
        return;
    stopServer();
    if (decoder)
        decoder->interruptBuffer();
    if (demuxer)
        demuxer->stopAndWait();
    if (decoder)
        decoder->close();
    streamsStopped = true;
    if (connected && !stopDispatched)
        emit deviceDisconnected(serial());
    connected = false;
}

void Device::dispatchStop()
{
    if (stopDispatched)
        return;
    stopDispatched = true;
    stopServer();
    if (!server) {
        serverThread->quit();
        return;
    }
    // From here on the server object may go at any moment on its own thread; keep what is
    // still asked of it.
    dispatchedLocalPort = server->params().localPort;
    connect(server, &QObject::destroyed, serverThread, &QThread::quit, Qt::DirectConnection);
    server->deleteLater();
}

QString Device::pendingStage()
{
    // A demuxer that never started has nothing to finish.
    if (demuxer && demuxer->isRunning())
        return QStringLiteral("demux");
    if (serverThread && !serverThread->isFinished())
        return QStringLiteral("server_or_adb");
    if (stopDispatched && decoder && !decoder->releaseForShutdown())
        return QStringLiteral("codec_release");
    return QString();
}

void Device::act(const std::function<void(Controller *)> &onPhone,
                 const std::function<void(DeviceObserver *)> &onObserver)
{
    if (!controller)
        return;
    onPhone(controller.data());
    forEachObserver(onObserver);
}

void Device::mouseEvent(const QMouseEvent *event, const QSize &frame, const QSize &show)
{
    act([&](Controller *c) { c->mouseEvent(event, frame, show); },
        [&](DeviceObserver *o) { o->mouseEvent(event, frame, show); });
}

void Device::wheelEvent(const QWheelEvent *event, const QSize &frame, const QSize &show)
{
    act([&](Controller *c) { c->wheelEvent(event, frame, show); },
        [&](DeviceObserver *o) { o->wheelEvent(event, frame, show); });
}

void Device::keyEvent(const QKeyEvent *event, const QSize &frame, const QSize &show)
{
    act([&](Controller *c) { c->keyEvent(event, frame, show); },
        [&](DeviceObserver *o) { o->keyEvent(event, frame, show); });
}

void Device::sendBackKey()
{
    act([](Controller *c) { c->sendBackKey(); }, [](DeviceObserver *o) { o->sendBackKey(); });
}

void Device::sendHomeKey()
{
    act([](Controller *c) { c->sendHomeKey(); }, [](DeviceObserver *o) { o->sendHomeKey(); });
}

void Device::sendMenuKey()
{
    act([](Controller *c) { c->sendMenuKey(); }, [](DeviceObserver *o) { o->sendMenuKey(); });
}

void Device::sendAppSwitchKey()
{
    act([](Controller *c) { c->sendAppSwitchKey(); },
        [](DeviceObserver *o) { o->sendAppSwitchKey(); });
}

void Device::sendPowerKey()
{
    act([](Controller *c) { c->sendPowerKey(); }, [](DeviceObserver *o) { o->sendPowerKey(); });
}

void Device::sendVolumeUpKey()
{
    act([](Controller *c) { c->sendVolumeUpKey(); },
        [](DeviceObserver *o) { o->sendVolumeUpKey(); });
}

void Device::sendVolumeDownKey()
{
    act([](Controller *c) { c->sendVolumeDownKey(); },
        [](DeviceObserver *o) { o->sendVolumeDownKey(); });
}

void Device::sendCopyKey()
{
    act([](Controller *c) { c->sendCopyKey(); }, [](DeviceObserver *o) { o->sendCopyKey(); });
}

void Device::sendCutKey()
{
    act([](Controller *c) { c->sendCutKey(); }, [](DeviceObserver *o) { o->sendCutKey(); });
}

void Device::setScreenPowerMode(bool on)
{
    act([on](Controller *c) { c->setScreenPowerMode(on ? kScreenPowerNormal : kScreenPowerOff); },
        [on](DeviceObserver *o) { o->setScreenPowerMode(on); });
}

void Device::expandNotificationPanel()
{
    act([](Controller *c) { c->expandNotificationPanel(); },
        [](DeviceObserver *o) { o->expandNotificationPanel(); });
}

void Device::collapsePanels()
{
    act([](Controller *c) { c->collapsePanels(); }, [](DeviceObserver *o) { o->collapsePanels(); });
}

void Device::sendBackOrScreenOn(bool down)
{
    act([down](Controller *c) { c->sendBackOrScreenOn(down); },
        [down](DeviceObserver *o) { o->sendBackOrScreenOn(down); });
}

void Device::pasteText(const QString &text)
{
    act([&text](Controller *c) { c->pasteText(text); },
        [&text](DeviceObserver *o) { o->pasteText(text); });
}

void Device::fetchDeviceClipboard()
{
    act([](Controller *c) { c->requestDeviceClipboard(); },
        [](DeviceObserver *o) { o->fetchDeviceClipboard(); });
}

void Device::sendClipboard(bool paste)
{
    act([paste](Controller *c) { c->sendClipboard(paste); },
        [paste](DeviceObserver *o) { o->sendClipboard(paste); });
}

void Device::pasteClipboard()
{
    act([](Controller *c) { c->pasteClipboard(); }, [](DeviceObserver *o) { o->pasteClipboard(); });
}

void Device::pushFileRequest(const QString &file, const QString &devicePath)
{
    if (fileHandler)
        fileHandler->onPushFileRequest(serial(), file, devicePath);
}

void Device::installApkRequest(const QString &apkFile)
{
    if (fileHandler)
        fileHandler->onInstallApkRequest(serial(), apkFile);
}

void Device::installApkRequest2(const QString &file, const QString &devicePath)
{
    if (fileHandler)
        fileHandler->onInstallApkRequest2(serial(), file, devicePath);
}

void Device::screenshot()
{
    if (!decoder)
        return;
    decoder->queueCapture(
        [this](int width, int height, uchar *rgb32) { saveScreenshot(width, height, rgb32); });
}

QString Device::screenshotFileName(const QString &serial, const QDateTime &time)
{
    QString safe = serial;
    for (QChar &c : safe) {
        if (!isScreenshotNameChar(c))
            c = QLatin1Char('_');
    }
    return safe + time.toString(QStringLiteral("_yyyyMMdd_hhmmss_zzz")) + QStringLiteral(".png");
}

bool Device::saveScreenshot(int width, int height, uchar *rgb32)
{
    if (!rgb32 || width <= 0 || height <= 0)
        return false;
    if (options.recordPath.isEmpty()) {
        qWarning("please select record save path!!!");
        return false;
    }
    const QImage image(rgb32, width, height, width * 4, QImage::Format_RGB32);
    const QString path =
        QDir(options.recordPath)
            .absoluteFilePath(screenshotFileName(serial(), QDateTime::currentDateTime()));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG", 100) || !file.commit())
        return false;
    qCInfo(lcSession).noquote() << "screenshot save to " << path;
    return true;
}

void Device::showTouch(bool show)
{
    BackgroundAdb::run(serial(), AdbProcess::showTouchArguments(show));
    qCInfo(lcSession).noquote() << serial() << " show touch " << (show ? "enable" : "disable");
}

bool Device::isLocalPort(quint16 port)
{
    if (stopDispatched)
        return dispatchedLocalPort != 0 && port == dispatchedLocalPort;
    return server && server->params().localPort == port;
}

const QString &Device::serial()
{
    return options.serial;
}

void Device::setKeyMapScript(const QString &script)
{
    if (controller)
        controller->setKeyMapScript(script);
}

bool Device::isCustomKeymapMode()
{
    return controller && controller->isCustomKeymapMode();
}

void Device::requestFrameRefresh()
{
    if (decoder && !decoder->isClosing())
        decoder->forceFrameDelivery();
}

bool Device::isMainControl()
{
    return mainControl;
}

void Device::setMainControl(bool on)
{
    mainControl = on;
}

void Device::setDeviceClipboardIgnored(bool ignored)
{
    deviceClipboardIgnored = ignored;
    if (controller)
        controller->setDeviceClipboardIgnored(ignored);
}

bool Device::isDeviceClipboardIgnored()
{
    return deviceClipboardIgnored;
}

void Device::resetFileHandler()
{
    QPointer<FileHandler> old = fileHandler;
    fileHandler = new FileHandler(this);
    if (old)
        old->deleteLater();
}

} // namespace lmc
