#include "app/config.h"
#include "app/uilanguage.h"
#include "core/settingsstore.h"
#include "resources/resources.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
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
    window.resize(1200, 1000);
    window.show();
    const int result = app.exec();

    lmc::installSettingsStore(nullptr);
    return result;
}
