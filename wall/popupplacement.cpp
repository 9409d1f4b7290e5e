#include "wall/popupplacement.h"

#include "widgets/vxpopups.h"
#include "widgets/workbenchtheme.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace {

const char appliedModeProperty[] = "appliedThemeMode";

QSize wantedSize(const QWidget *popup)
{
    return popup->sizeHint().expandedTo(popup->minimumSizeHint());
}

void place(QWidget *popup, const QPoint &below, const QPoint &above, const QRect &area)
{
    clampPopupPosition(below, above, popup, area, kPopupScreenMarginPx);
}

} // namespace

void setThemeMode(QWidget *popup, const QString &mode, bool force)
{
    if (!popup)
        return;
    const QString name = WorkbenchTheme::nameOf(WorkbenchTheme::modeFromName(mode));
    if (!force && name == appliedThemeMode(popup))
        return;
    popup->setProperty(appliedModeProperty, name);
    popup->setProperty("themeMode", name);
    WorkbenchTheme::instance()->applyToWidget(popup, true);
}

QString appliedThemeMode(const QWidget *popup)
{
    return popup ? popup->property(appliedModeProperty).toString() : QString();
}

void showPopupBelow(QWidget *popup, QWidget *anchor)
{
    if (!popup || !anchor)
        return;
    setThemeMode(popup, WorkbenchTheme::instance()->modeName(), true);
    popup->ensurePolished();
    if (popup->layout())
        popup->layout()->activate();
    if (wantedSize(popup).isValid())
        popup->resize(wantedSize(popup));

    const QPoint below = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height()));
    const QPoint above = anchor->mapToGlobal(QPoint(anchor->width() / 2, 0));
    QScreen *screen = QGuiApplication::screenAt(below);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        popup->show();
        popup->raise();
        return;
    }
    const QRect area = screen->availableGeometry();
    place(popup, below, above, area);
    popup->show();
    popup->raise();

    // Once more a pixel larger and back, so that the surface and its shadow are laid out.
    const QSize shown = popup->size();
    popup->resize(shown + QSize(1, 1));
    popup->resize(shown);
    popup->repaint();
    const QSize wanted = wantedSize(popup);
    if (wanted.isValid() && wanted != popup->size()) {
        popup->resize(wanted);
        place(popup, below, above, area);
    }
}
