#include "tools/kitgallery/gallery.h"

#include "widgets/adbcommandpresets.h"
#include "widgets/vxbtnbox.h"
#include "widgets/vxdata.h"
#include "widgets/workbenchtheme.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QVariant>

// The pages of the button boxes. Both work on one command file of the gallery's own (a copy of
// the bundled presets "://adbCmd.db", made when missing), never on the user's.

namespace {

const QPoint pageOrigin(100, 100);
const QSize commandBoxPageSize(560, 260);

QString galleryCommandFile(Gallery *gallery)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation)
        + QStringLiteral("/vantu-kitgallery");
    const QString path = folder + QStringLiteral("/adbCmd.db");
    if (!QFile::exists(path) && QDir().mkpath(folder)
        && QFile::copy(QStringLiteral("://adbCmd.db"), path)) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    gallery->report(QStringLiteral("commands"), QStringLiteral("file"), path);
    return path;
}

QString clickText(const QString &name, const QVariant &value)
{
    return name + QStringLiteral(" -> ")
        + (value.isValid() ? value.toString() : QStringLiteral("(no value)"));
}

// The quick-command window as the main window opens it: the favourites reloaded from the file.
QWidget *quickCommandsPage(Gallery *gallery)
{
    const QString page = QStringLiteral("quickcommands");
    auto *window = new vxBtnBox2;
    window->init(galleryCommandFile(gallery), AdbCommandPresets::names(),
                 AdbCommandPresets::commands());
    QObject::connect(window, &vxBtnBox2::btnClick, gallery,
                     [gallery, page](const QString &name, const QVariant &value) {
                         gallery->report(page, QStringLiteral("btnClick"), clickText(name, value));
                     });
    QObject::connect(window, &vxBtnBox2::btnClick2, gallery,
                     [gallery, page](const QString &name, const QVariant &value) {
                         gallery->report(page, QStringLiteral("btnClick2"), clickText(name, value));
                     });
    window->favourites()->setDeletable(false);
    window->favourites()->load(window->dataFile());
    window->fitContent();
    window->setThemeMode(WorkbenchTheme::instance()->modeName());
    window->move(pageOrigin);
    return window;
}

// A deletable box over the same file, as the console shows its saved commands.
QWidget *commandBoxPage(Gallery *gallery)
{
    const QString page = QStringLiteral("commandbox");
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("galleryCommandBox"));
    window->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(window);
    auto *box = new vxBtnBox(window);
    layout->addWidget(box);
    layout->addStretch();
    QObject::connect(box, &vxBtnBox::btnClick, gallery,
                     [gallery, page](const QString &name, const QVariant &value) {
                         gallery->report(page, QStringLiteral("btnClick"), clickText(name, value));
                     });
    QObject::connect(box, &vxBtnBox::contentChanged, gallery, [gallery, page, box] {
        gallery->report(page, QStringLiteral("contentChanged"),
                        box->model()->order.join(QLatin1Char(',')));
    });
    box->load(galleryCommandFile(gallery));
    box->setDeletable(true);
    window->setGeometry(QRect(pageOrigin, commandBoxPageSize));
    return window;
}

} // namespace

void Gallery::registerCommandPages()
{
    addPage(QStringLiteral("quickcommands"), quickCommandsPage);
    addPage(QStringLiteral("commandbox"), commandBoxPage);
}
