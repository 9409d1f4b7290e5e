// vantu-viewer: the device views on real phones without the main window. See viewerUsage().
#include "core/session/idevicemanage.h"
#include "resources/resources.h"
#include "tools/viewer/cardviewer.h"
#include "tools/viewer/vieweroptions.h"
#include "tools/viewer/windowviewer.h"
#include "views/openglsetup.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace {
constexpr int shutdownTimeoutMs = 4000;
constexpr int windowWidth = 960;
constexpr int windowHeight = 720;
constexpr int screenshotDelayMs = 1000;
} // namespace

int main(int argc, char *argv[])
{
    // The arguments first, so that help and mistakes need no display.
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    ViewerOptions options;
    QString error;
    if (!parseViewerArguments(arguments, &options, &error)) {
        err << "vantu-viewer: " << error << '\n' << viewerUsage();
        return 2;
    }
    if (options.help) {
        out << viewerUsage();
        return 0;
    }

    applyRendererOpenGLSetup();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vantu-viewer"));
    initVantuResources();

    ViewerSettings settings(options);
    lmc::installSettingsStore(&settings);
    WorkbenchTheme::instance()->install();
    WorkbenchTheme::instance()->applyMode(WorkbenchTheme::modeFromName(options.theme), false);

    lmc::IDeviceManage *manager = lmc::IDeviceManage::instance();
    // The cards' window only when there are cards; the device window shows once bound.
    std::unique_ptr<CardViewer> cards;
    std::unique_ptr<WindowViewer> deviceWindow;
    if (!options.cardSerials.isEmpty()) {
        cards = std::make_unique<CardViewer>(options, manager, &out);
        cards->resize(windowWidth, windowHeight);
        cards->setWindowTitle(QStringLiteral("vantu-viewer"));
        cards->show();
        cards->connectAll();
    }
    if (!options.windowSerial.isEmpty()) {
        deviceWindow = std::make_unique<WindowViewer>(options, manager, &settings, &out);
    }

    // The end: unbind the views, shut the manager down, then quit once it is finished.
    bool ending = false;
    const auto end = [&] {
        if (ending) {
            return;
        }
        ending = true;
        if (cards) {
            cards->unbindAll();
        }
        if (deviceWindow) {
            deviceWindow->unbind();
        }
        QObject::connect(manager, &lmc::IDeviceManage::shutdownFinished, &app,
                         &QCoreApplication::quit);
        manager->beginShutdown(shutdownTimeoutMs);
        if (manager->isShutdownFinished()) {
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        }
    };
    app.setQuitOnLastWindowClosed(false);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, end);
    // The device window is hidden, never closed: without cards its end is the run's end.
    if (deviceWindow && !cards) {
        QObject::connect(deviceWindow.get(), &WindowViewer::done, &app, end, Qt::QueuedConnection);
    }
    if (deviceWindow) {
        deviceWindow->connectPhone();
    }
    if (cards && !options.screenshotPath.isEmpty()) {
        QTimer::singleShot(screenshotDelayMs, cards.get(),
                           [&] { cards->saveScreenshot(options.screenshotPath); });
    }
    if (options.seconds > 0) {
        QTimer::singleShot(options.seconds * 1000, &app, end);
    }
    const int result = app.exec();
    lmc::installSettingsStore(nullptr);
    return result;
}
