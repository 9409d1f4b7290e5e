#include "tools/probe/probe.h"

#include "core/session/deviceobserver.h"
#include "wall/groupcontroller.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>

#include <algorithm>

#include <functional>

// Counts the frames one phone delivers and tells the run when the first one came.
class ProbeObserver : public lmc::DeviceObserver
{
public:
    ProbeObserver(int intervalMs, std::function<void()> firstFrame)
        : intervalMs(intervalMs)
        , firstFrame(std::move(firstFrame))
    { }

    bool acceptsFrames() const override { return true; }
    int frameIntervalMs() const override { return intervalMs; }
    void frameArrived(int width, int height, uint8_t *, uint8_t *, uint8_t *, int, int,
                      int) override
    {
        ++frames;
        lastSize = QSize(width, height);
        if (frames == 1 && firstFrame)
            firstFrame();
    }

    int frames = 0;
    QSize lastSize;

private:
    int intervalMs;
    std::function<void()> firstFrame;
};

ProbeRun::ProbeRun(const ProbeOptions &probeOptions, lmc::IDeviceManage *sessionManager,
                   QTextStream *output, QObject *parent)
    : QObject(parent)
    , options(probeOptions)
    , manager(sessionManager)
    , out(output)
{
    clock.start();
    connectWait.setSingleShot(true);
    measureTimer.setSingleShot(true);
    measureTimer.setTimerType(Qt::PreciseTimer);
    shutdownGiveUp.setSingleShot(true);
    connect(&connectWait, &QTimer::timeout, this, [this] {
        event(QStringLiteral("connect wait over; measuring with the phones that answered"));
        maybeStartMeasuring();
    });
    connect(&measureTimer, &QTimer::timeout, this, &ProbeRun::endMeasuring);
    connect(&shutdownGiveUp, &QTimer::timeout, this, [this] {
        event(QStringLiteral("shutdown did not finish within %1 ms; giving up")
                  .arg(kShutdownGiveUpMs));
        code = 3;
        onShutdownFinished();
    });

    if (auto *clipboard = QGuiApplication::clipboard()) {
        connect(clipboard, &QClipboard::dataChanged, this, [this, clipboard] {
            event(QStringLiteral("pcClipboard text=\"%1\"").arg(clipboard->text()));
        });
    }

    connect(manager, &lmc::IDeviceManage::deviceConnected, this, &ProbeRun::onDeviceConnected);
    connect(manager, &lmc::IDeviceManage::deviceDisconnected, this,
            &ProbeRun::onDeviceDisconnected);
    connect(manager, &lmc::IDeviceManage::shutdownStarted, this,
            [this] { event(QStringLiteral("shutdownStarted")); });
    connect(manager, &lmc::IDeviceManage::shutdownProgress, this,
            [this](int remaining, qlonglong elapsedMs) {
                event(QStringLiteral("shutdownProgress remaining=%1 elapsed_ms=%2")
                          .arg(remaining)
                          .arg(elapsedMs));
            });
    connect(
        manager, &lmc::IDeviceManage::shutdownTimedOut, this, [this](const QStringList &pending) {
            event(
                QStringLiteral("shutdownTimedOut pending=%1").arg(pending.join(QLatin1Char(','))));
        });
    connect(manager, &lmc::IDeviceManage::shutdownFinished, this, &ProbeRun::onShutdownFinished);
}

ProbeRun::~ProbeRun()
{
    detachObservers();
}

void ProbeRun::leaveGroup()
{
    if (!group)
        return;
    for (auto &entry : phones) {
        if (entry->session && entry->session->isMainControl()) {
            entry->session->setMainControl(false);
            group->setMainControlDevice(entry->serial);
        }
    }
    group->setTargetSerials({});
}

void ProbeRun::detachObservers()
{
    leaveGroup();
    // The sessions keep raw observer pointers; none may outlive its observer's registration.
    for (auto &entry : phones) {
        if (entry->session && entry->observer)
            entry->session->unregisterObserver(entry->observer.get());
        entry->session = nullptr;
    }
}

void ProbeRun::event(const QString &text)
{
    *out << QString::number(double(clock.elapsed()) / 1000.0, 'f', 3) << ' ' << text << '\n';
    out->flush();
}

QString ProbeRun::describeSize(const QSize &size) const
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

ProbeRun::Phone *ProbeRun::phone(const QString &serial)
{
    for (auto &entry : phones) {
        if (entry->serial == serial)
            return entry.get();
    }
    return nullptr;
}

void ProbeRun::start()
{
    stallMeter.start();
    const QString serverFile = options.serverFile.isEmpty()
        ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("scrcpy-server"))
        : options.serverFile;
    event(QStringLiteral("probe serials=%1 seconds=%2 interval_ms=%3 mode=%4 server_file=%5")
              .arg(options.serials.join(QLatin1Char(',')))
              .arg(options.seconds)
              .arg(options.frameIntervalMs())
              .arg(options.forward ? QStringLiteral("forward") : QStringLiteral("reverse"),
                   serverFile));

    for (const QString &serial : qAsConst(options.serials)) {
        auto entry = std::make_unique<Phone>();
        entry->serial = serial;
        entry->observer =
            std::make_unique<ProbeObserver>(options.frameIntervalMs(), [this, serial] {
                // Not from inside the frame call: the actions reach the observers again.
                QTimer::singleShot(0, this, [this, serial] { onFirstFrame(serial); });
            });
        phones.push_back(std::move(entry));
    }

    for (auto &entry : phones) {
        lmc::SessionOptions params;
        params.serial = entry->serial;
        params.serverLocalPath = serverFile;
        params.reverseConnect = !options.forward;
        params.recordPath = options.screenshotFolder;
        if (options.maxSize >= 0)
            params.maxSize = quint16(options.maxSize);
        if (!manager->connectDevice(params)) {
            entry->answered = true;
            event(QStringLiteral("connectDevice refused serial=%1").arg(entry->serial));
        }
    }
    connectWait.start(kConnectWaitMs);
    maybeStartMeasuring();
}

void ProbeRun::onDeviceConnected(bool success, const QString &serial, const QString &name,
                                 const QSize &size)
{
    event(QStringLiteral("deviceConnected serial=%1 success=%2 name=\"%3\" size=%4")
              .arg(serial)
              .arg(success ? 1 : 0)
              .arg(name, describeSize(size)));
    Phone *entry = phone(serial);
    if (!entry || shuttingDown)
        return;
    entry->answered = true;
    if (success) {
        entry->connected = true;
        entry->connectedAtMs = clock.elapsed();
        entry->session = manager->device(serial);
        if (entry->session) {
            entry->session->registerObserver(entry->observer.get());
            entry->session->requestFrameRefresh();
        }
    }
    maybeStartMeasuring();
    maybeStartGroup();
}

void ProbeRun::onDeviceDisconnected(const QString &serial)
{
    event(QStringLiteral("deviceDisconnected serial=%1").arg(serial));
    Phone *entry = phone(serial);
    if (!entry)
        return;
    if (entry->session && entry->observer)
        entry->session->unregisterObserver(entry->observer.get());
    entry->session = nullptr;
    entry->answered = true;
    maybeStartMeasuring();
    maybeStartGroup();
}

void ProbeRun::onFirstFrame(const QString &serial)
{
    Phone *entry = phone(serial);
    if (!entry || !entry->session || shuttingDown)
        return;
    event(QStringLiteral("firstFrame serial=%1 size=%2")
              .arg(serial, describeSize(entry->observer->lastSize)));
    entry->framed = true;
    if (options.groupMain.isEmpty())
        runActions(*entry);
    else
        maybeStartGroup();
}

void ProbeRun::maybeStartGroup()
{
    if (options.groupMain.isEmpty() || groupStarted || shuttingDown)
        return;
    for (const auto &entry : phones) {
        if (!entry->answered || (entry->session && !entry->framed))
            return;
    }
    groupStarted = true;
    Phone *main = phone(options.groupMain);
    if (!main || !main->session) {
        event(QStringLiteral("group main=%1 has no session; no actions").arg(options.groupMain));
        return;
    }
    QStringList targets;
    for (const auto &entry : phones) {
        if (entry->session)
            entry->session->setMainControl(entry.get() == main);
        if (entry.get() != main)
            targets.append(entry->serial);
    }
    group = std::make_unique<GroupController>(manager.data());
    group->setTargetSerials(targets);
    group->setMainControlDevice(main->serial);
    event(QStringLiteral("group main=%1 targets=%2")
              .arg(main->serial, targets.join(QLatin1Char(','))));
    runActions(*main);
}

void ProbeRun::runActions(Phone &entry)
{
    if (entry.actionsDone)
        return;
    entry.actionsDone = true;
    lmc::IDevice *session = entry.session.data();
    if (!session)
        return;

    for (const ProbeOptions::Action &action : qAsConst(options.actions)) {
        switch (action.kind) {
        case ProbeOptions::Action::Tap: {
            const QSize frame = session->frameSize();
            const QPointF at(action.position);
            QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            session->mouseEvent(&press, frame, frame);
            session->mouseEvent(&release, frame, frame);
            event(QStringLiteral("tap serial=%1 x=%2 y=%3 frame=%4")
                      .arg(entry.serial)
                      .arg(action.position.x())
                      .arg(action.position.y())
                      .arg(describeSize(frame)));
            break;
        }
        case ProbeOptions::Action::Text:
            session->pasteText(action.text);
            event(QStringLiteral("text serial=%1 text=\"%2\"").arg(entry.serial, action.text));
            break;
        case ProbeOptions::Action::Key: {
            const QString &key = action.text;
            if (key == QLatin1String("back"))
                session->sendBackKey();
            else if (key == QLatin1String("home"))
                session->sendHomeKey();
            else if (key == QLatin1String("menu"))
                session->sendMenuKey();
            else if (key == QLatin1String("app_switch"))
                session->sendAppSwitchKey();
            else if (key == QLatin1String("power"))
                session->sendPowerKey();
            else if (key == QLatin1String("volume_up"))
                session->sendVolumeUpKey();
            else if (key == QLatin1String("volume_down"))
                session->sendVolumeDownKey();
            else if (key == QLatin1String("copy"))
                session->sendCopyKey();
            else if (key == QLatin1String("cut"))
                session->sendCutKey();
            else if (key == QLatin1String("notifications"))
                session->expandNotificationPanel();
            else if (key == QLatin1String("collapse"))
                session->collapsePanels();
            else if (key == QLatin1String("screen_on"))
                session->setScreenPowerMode(true);
            else if (key == QLatin1String("screen_off"))
                session->setScreenPowerMode(false);
            else if (key == QLatin1String("clipboard"))
                session->fetchDeviceClipboard();
            event(QStringLiteral("key serial=%1 key=%2").arg(entry.serial, key));
            break;
        }
        }
    }
    if (!options.screenshotFolder.isEmpty()) {
        session->screenshot();
        event(QStringLiteral("screenshot requested serial=%1").arg(entry.serial));
    }
}

void ProbeRun::maybeStartMeasuring()
{
    if (measuring || shuttingDown)
        return;
    const bool everyoneAnswered =
        std::all_of(phones.begin(), phones.end(), [](const auto &p) { return p->answered; });
    if (!everyoneAnswered && connectWait.isActive())
        return;
    measuring = true;
    connectWait.stop();
    event(QStringLiteral("measuring seconds=%1").arg(options.seconds));
    measureTimer.start(options.seconds * 1000);
}

void ProbeRun::endMeasuring()
{
    const qint64 now = clock.elapsed();
    for (auto &entry : phones) {
        entry->framesAtEnd = entry->observer->frames;
        entry->windowMs = entry->connectedAtMs >= 0 ? now - entry->connectedAtMs : 0;
    }
    shuttingDown = true;
    detachObservers();
    shutdownGiveUp.start(kShutdownGiveUpMs);
    manager->beginShutdown(kShutdownTimeoutMs);
}

void ProbeRun::onShutdownFinished()
{
    if (done)
        return;
    done = true;
    shutdownGiveUp.stop();
    stallMeter.stop();
    if (code != 3)
        event(QStringLiteral("shutdownFinished"));

    bool everyoneConnected = true;
    for (auto &entry : phones) {
        const double fps =
            entry->windowMs > 0 ? entry->framesAtEnd * 1000.0 / double(entry->windowMs) : 0.0;
        *out << entry->serial << " connected=" << (entry->connected ? 1 : 0)
             << " frames=" << entry->framesAtEnd << " fps=" << QString::number(fps, 'f', 1) << '\n';
        everyoneConnected = everyoneConnected && entry->connected;
    }
    *out << "gui_stall_max_ms=" << stallMeter.maxStallMs() << '\n';
    out->flush();
    if (code != 3)
        code = everyoneConnected ? 0 : 1;
    emit finished(code);
}
