#include "app/toolwindowshow.h"

#include "app/windowplacement.h"
#include "widgets/vxbtnbox.h"
#include "widgets/vxdialog.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

QScreen *screenFor(QWidget *window)
{
    if (QWidget *parent = window->parentWidget()) {
        if (QScreen *screen = parent->screen()) {
            return screen;
        }
    }
    if (QScreen *screen = QGuiApplication::screenAt(QCursor::pos())) {
        return screen;
    }
    return QGuiApplication::primaryScreen();
}

void storeGeometryOf(QWidget *window)
{
    if (auto *dialog = qobject_cast<vxDialog *>(window)) {
        dialog->storeGeometry();
    }
}

void bringToFront(QWidget *window)
{
    window->raise();
    window->activateWindow();
}

} // namespace

void placeToolWindow(QWidget *window)
{
    if (!window) {
        return;
    }
    if (window->isMinimized()) {
        window->showNormal();
    }
    window->ensurePolished();
    if (QLayout *layout = window->layout()) {
        layout->activate();
    }
    const QSize hint = window->minimumSizeHint();
    if (hint.isValid()) {
        const QSize grown = window->size().expandedTo(hint);
        if (grown != window->size()) {
            window->resize(grown);
        }
    }

    QScreen *screen = screenFor(window);
    QWidget *parent = window->parentWidget();
    const bool overParent = parent && parent->isVisible();
    QRect area;
    if (screen) {
        area = screen->availableGeometry();
        const QSize size = WindowPlacement::toolWindowSize(
            window->size(), area, window->property("workbenchToolWindow").toBool(),
            window->property("workbenchExpandableHeight").toBool());
        if (size != window->size()) {
            window->resize(size);
        }
        const QPoint centre = overParent
            ? QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size()).center()
            : area.center();
        window->move(WindowPlacement::centredPosition(size, centre, area));
        storeGeometryOf(window);
    }

    window->show();

    if (screen) {
        const QPoint centre =
            overParent ? parent->window()->frameGeometry().center() : area.center();
        window->move(WindowPlacement::frameCorrectedPosition(window->frameGeometry(), window->pos(),
                                                             centre, area));
        storeGeometryOf(window);
    }
    bringToFront(window);
    QTimer::singleShot(0, window, [guarded = QPointer<QWidget>(window)] {
        if (!guarded || !guarded->isVisible()) {
            return;
        }
        if (guarded->isMinimized()) {
            guarded->showNormal();
        }
        bringToFront(guarded);
    });
}

void showQuickCommandWindow(vxBtnBox2 *window, QWidget *anchor)
{
    if (!window || !anchor) {
        return;
    }
    if (window->favourites()) {
        window->favourites()->setDeletable(false);
    }
    const QPoint below = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height()));
    QScreen *screen = QGuiApplication::screenAt(below);
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen) {
        window->fitContent();
        window->show();
        window->raise();
        return;
    }
    const QRect area = screen->availableGeometry();
    const WindowPlacement::QuickCommandWidths widths =
        WindowPlacement::quickCommandWidths(area.width());
    window->setMinimumWidth(widths.minimum);
    window->resize(widths.width, window->height());
    window->fitContent();

    const int anchorTop = anchor->mapToGlobal(QPoint(0, 0)).y();
    window->move(WindowPlacement::quickCommandPosition(below, anchorTop, window->size(), area));
    window->show();
    window->raise();
    // Once more at the final size, so that the boxes lay out for it.
    const QSize size = window->size();
    window->resize(size + QSize(1, 1));
    window->resize(size);
    window->update();
}
