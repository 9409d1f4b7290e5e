// vantu-viewer: the device window on one phone, without the main window. See viewerUsage().
#include "app/config.h"
#include "core/session/idevicemanage.h"
#include "core/session/settingsstore.h"
#include "resources/resources.h"
#include "tools/viewer/viewer.h"
#include "views/openglsetup.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    applyRendererOpenGLSetup();
    QApplication app(argc, argv);
    // The program's own settings (device window width, nicknames, capture folder).
    QApplication::setApplicationName(QStringLiteral("vantu"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    ViewerOptions options;
    QString error;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!parseViewerArguments(arguments, &options, &error)) {
        err << "vantu-viewer: " << error << '\n' << viewerUsage();
        return 2;
    }
    if (options.help) {
        out << viewerUsage();
        return 0;
    }

    initVantuResources();
    Config *config = Config::instance();
    lmc::installSettingsStore(config);
    WorkbenchTheme::instance()->install();

    int code = 0;
    {
        ViewerRun run(options, lmc::IDeviceManage::instance(), config, &out);
        // Queued: a run that ends at once must still reach the event loop.
        QObject::connect(
            &run, &ViewerRun::finished, &app, [](int result) { QCoreApplication::exit(result); },
            Qt::QueuedConnection);
        run.start();
        code = app.exec();
    }
    lmc::installSettingsStore(nullptr);
    return code;
}
