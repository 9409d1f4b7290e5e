#include "app/applog.h"
#include "app/appversion.h"
#include "app/backendgate.h"
#include "app/backendreactions.h"
#include "app/config.h"
#include "app/deviceshutdownguard.h"
#include "app/mainwin.h"
#include "app/startupfiles.h"
#include "app/terminationsignals.h"
#include "app/uilanguage.h"
#include "app/workbenchfocusstyle.h"
#include "backend/backendclient.h"
#include "backend/updatekey.h"
#include "core/session/idevicemanage.h"
#include "core/session/settingsstore.h"
#include "resources/resources.h"
#include "views/mousetap.h"
#include "views/openglsetup.h"
#include "widgets/vxdialog.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QDebug>

#include <memory>

namespace {

const QString acceptedKey = QStringLiteral("hasaccept");

void applyApplicationAttributes()
{
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // OpenGL ES, one share group for every renderer, and the 2.0 default surface.
    applyRendererOpenGLSetup();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

void seedMissingFiles()
{
    const QString configFolder = Config::configDirPath();
    copyResourceIfMissing(QStringLiteral("://adbCmd.db"), configFolder + "/adbCmd.db");
    writeTextFileIfMissing(Config::appDataPath() + "/scripts/hello.js", helloScriptText());
    writeTextFileIfMissing(configFolder + "/config.ini", configTemplateText());
}

// The usage declaration until it was accepted once; false when it was declined now.
bool usageDeclarationAccepted(Config *config)
{
    if (config->newSetting(acceptedKey, false).toBool()) {
        return true;
    }
    vxWinDeclare declaration(nullptr);
    const bool accepted = declaration.exec() == QDialog::Accepted;
    config->setNewSetting(acceptedKey, accepted);
    return accepted;
}

std::unique_ptr<mainwin> makeMainWindow()
{
    auto window = std::make_unique<mainwin>();
    window->setWindowTitle(QStringLiteral("Vantu"));
    window->showWorkbench();
    qCDebug(lcApp) << "Main window shown";
    return window;
}

// The closing steps after the event loop (or after a declined declaration). The heartbeat
// stops first, so that no beat follows the offline report while it waits for its reply.
void reportOffline(BackendClient *client)
{
    client->stopHeartbeat();
    if (client->hasClientToken()) {
        const BackendReply reply = client->goOffline();
        if (!reply.ok) {
            qWarning() << "Offline report failed:" << reply.error;
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    applyApplicationAttributes();
    QApplication app(argc, argv);
    initVantuResources();
    // Until the main window shows, closing a dialog or a box is no request to quit.
    app.setQuitOnLastWindowClosed(false);

    lmc::IDeviceManage *manager = lmc::IDeviceManage::instance();
    auto *guard = new DeviceShutdownGuard(&app, manager);
    app.installEventFilter(guard);
    QObject::connect(manager, &lmc::IDeviceManage::shutdownFinished, guard,
                     [guard] { guard->onShutdownFinished(); });
    TerminationSignals terminationSignals([guard] { guard->requestShutdown(); });

    QApplication::setStyle(new WorkbenchFocusStyle(QApplication::style()));
    qCDebug(lcApp) << "Arguments:" << app.arguments();

    // Settings first: the lower layers read them through the store hook.
    Config *config = Config::instance();
    lmc::installSettingsStore(config);
    startAdbServer();
    qCDebug(lcApp) << "Config folder:" << Config::configDirPath();
    seedMissingFiles();

    const QString version = applyApplicationVersion(QStringLiteral(VANTU_VERSION));
    qCDebug(lcApp) << "Application version:" << version
                   << "name:" << QCoreApplication::applicationName();

    installAppTranslator(&app);
    WorkbenchTheme::instance()->install();
    MouseTap *mouseTap = WinMouseTap::instance();
    mouseTap->start();

    updatekey::installBuiltInPublicKey(QStringLiteral(VANTU_UPDATE_PUBLIC_KEY));
    BackendClient *client = BackendClient::instance();
    const BackendGate::Outcome gate =
        BackendGate(client, [guard] { return guard->isQuitRequested(); }).run();
    if (!gate.proceed) {
        mouseTap->stop();
        lmc::installSettingsStore(nullptr);
        return gate.exitCode;
    }

    // Queued, with the application as context: the sign-in dialog and the update flow run from
    // the main loop, never inside a beat.
    BackendReactions reactions(client, [guard] { guard->requestShutdown(); });
    reactions.connectTo(client);

    const bool accepted = usageDeclarationAccepted(config);
    if (!accepted || guard->isQuitRequested()) {
        reportOffline(client);
        mouseTap->stop();
        lmc::installSettingsStore(nullptr);
        return 0;
    }

    std::unique_ptr<mainwin> window = makeMainWindow();
    app.setQuitOnLastWindowClosed(true);
    // Once the sessions are gone, the wall's cards and the device window go in time slices;
    // the guard's continuation then quits.
    guard->setMainWindow(window.get(), [target = window.get()](std::function<void()> done) {
        target->startUiCleanup(std::move(done));
    });
    // The first beat goes out at once.
    client->startHeartbeat();

    const int result = app.exec();

    window.reset();
    reportOffline(client);
    mouseTap->stop();
    lmc::installSettingsStore(nullptr);
    return result;
}
