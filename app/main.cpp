#include "app/config.h"
#include "app/uilanguage.h"
#include "core/session/settingsstore.h"
#include "resources/resources.h"
#include "views/openglsetup.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QMainWindow>
#include <QSize>

namespace {
const QSize mainWindowDefaultSize(1200, 1000);
} // namespace

int main(int argc, char *argv[])
{
    // Before the application object: the renderers' contexts must all share one group.
    applyRendererOpenGLSetup();
    QApplication app(argc, argv);
    initVantuResources();

    // Settings first: the lower layers read them through the store hook.
    Config *config = Config::instance();
    lmc::installSettingsStore(config);

    installAppTranslator(&app);
    WorkbenchTheme::instance()->install();

    QMainWindow window;
    window.setObjectName(QStringLiteral("mainwin"));
    window.setProperty("workbenchWindow", true);
    window.setWindowTitle(QStringLiteral("Vantu"));
    window.resize(mainWindowDefaultSize);
    window.show();
    const int result = app.exec();

    lmc::installSettingsStore(nullptr);
    return result;
}
