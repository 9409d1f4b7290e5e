// The main window's UI tick and timers, its first show, its tool windows and anchored pop-ups,
// the floating windows' theme, and the click that takes the focus from the search box.
#include "app/applog.h"
#include "app/config.h"
#include "app/mainwin.h"
#include "app/mainwinform.h"
#include "app/toolwindowshow.h"
#include "app/windowplacement.h"
#include "batch/devicecontrolcommands.h"
#include "batch/faultdiagnosticdialog.h"
#include "batch/scheduledtaskdialog.h"
#include "batch/vxadbcmd.h"
#include "batch/vxpush.h"
#include "core/session/idevicemanage.h"
#include "discovery/vxscanwifi.h"
#include "roster/adbdevicetracker.h"
#include "roster/groupmanager.h"
#include "roster/sidebarlist.h"
#include "wall/optiontop.h"
#include "wall/popupplacement.h"
#include "wall/wallcanvas.h"
#include "widgets/vxbtnbox.h"
#include "widgets/vxdialog.h"
#include "widgets/vxinputs.h"
#include "widgets/vxpopups.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>

namespace {

const QString mainWindowName = QStringLiteral("mainwinxx");
const QString maximizedKey = QStringLiteral("windowMaximized/mainwinxx");
const QString stateMarkerKey = QStringLiteral("windowStateV2/mainwinxx");

// The close request of a tool window: a dialog stores its geometry and raises its parent.
void closeToolWindow(QWidget *window)
{
    if (auto *dialog = qobject_cast<vxDialog *>(window)) {
        dialog->onCloseRequested();
    } else {
        window->close();
    }
}

} // namespace

void mainwin::addTickJobs()
{
    m_tickJobs.addJob(statusLineIntervalMs, [this] { updateBottomInfo(); });
    m_tickJobs.addJob(groupComboIntervalMs, [this] {
        if (!m_rosterFlags.groupComboDirty()) {
            return;
        }
        m_rosterFlags.setGroupComboDirty(false);
        m_groupManager->refreshCombo();
        updateGroupActionState();
    });
    m_tickJobs.addJob(deviceListIntervalMs, [this] {
        if (m_sidebarList->takeReloadRequest()) {
            reloadDevice_2();
        }
    });
    m_tickJobs.addJob(wallLayoutIntervalMs, [this] {
        if (m_canvas->isRelayoutRequested()) {
            m_canvas->applyCanvasLayout();
        }
    });
    m_tickJobs.addJob(formWidthIntervalMs, [this] {
        if (m_pendingFormWidth == m_appliedFormWidth) {
            return;
        }
        m_appliedFormWidth = m_pendingFormWidth;
        if (m_deviceWindow) {
            m_deviceWindow->setFormWidth(m_appliedFormWidth);
        }
    });
    m_uiTickTimer.setInterval(uiTickIntervalMs);
    connect(&m_uiTickTimer, &QTimer::timeout, this, &mainwin::onUiTick);
}

void mainwin::onUiTick()
{
    if (m_closing) {
        return;
    }
    m_tickJobs.runDue();
}

void mainwin::showWorkbench()
{
    connectShutdown();
    initWindow(ui->widget_winbtns, mainWindowName, false, defaultWidth, defaultHeight);

    const QScreen *primary = QGuiApplication::primaryScreen();
    setMinimumSize(WindowPlacement::workbenchMinimumSize(
        primary ? std::optional<QRect>(primary->availableGeometry()) : std::nullopt));
    ui->widget_viewPane->adjustSize();

    if (!m_closing) {
        m_pollTimer.start(pollIntervalMs);
        m_uiTickTimer.start(uiTickIntervalMs);
    }
    updateCanvasCountText();

    Config *config = Config::instance();
    const QVariant maximized = config->newSetting(maximizedKey);
    const QVariant marker = config->newSetting(stateMarkerKey);
    if (!marker.isValid() || !maximized.isValid() || restoredMaximized()) {
        showMaximized();
        if (!marker.isValid()) {
            config->setNewSetting(stateMarkerKey, true);
        }
    } else {
        showNormal();
    }
}

void mainwin::resizeEvent(QResizeEvent *event)
{
    // The tool panels watch the window's resizes themselves.
    vxWin2::resizeEvent(event);
    QTimer::singleShot(0, this, [this] {
        fitSidebarNameColumn();
        updateCanvasCountText();
        scheduleCanvasLayout();
    });
}

QList<QWidget *> mainwin::toolWindows() const
{
    return {m_pushWindow.data(),  m_scanWindow.data(), m_adbCmdWindow.data(),
            m_faultWindow.data(), m_textWindow.data(), m_scheduledWindow.data(),
            m_scriptWindow.data()};
}

void mainwin::showToolWindow(QWidget *window)
{
    if (!window) {
        return;
    }
    if (m_activeToolWindow && m_activeToolWindow != window) {
        closeToolWindow(m_activeToolWindow);
    }
    for (QWidget *other : toolWindows()) {
        if (other && other != window && other->isVisible()) {
            closeToolWindow(other);
        }
    }
    m_activeToolWindow = window;
    placeToolWindow(window);
}

void mainwin::openPushWindow(bool install)
{
    if (m_push) {
        m_push->setInstallMode(install);
        m_push->refreshDevices();
    }
    showToolWindow(m_pushWindow);
}

void mainwin::openFaultWindow()
{
    if (m_fault) {
        m_fault->refreshScope();
    }
    showToolWindow(m_faultWindow);
}

void mainwin::openScheduledWindow()
{
    if (m_scheduled) {
        m_scheduled->refreshScope();
    }
    showToolWindow(m_scheduledWindow);
}

void mainwin::openScanWindow()
{
    closeDrawers();
    showToolWindow(m_scanWindow);
}

void mainwin::openAdbTerminal()
{
    showToolWindow(m_adbCmdWindow);
}

void mainwin::openQuickCommands(QWidget *anchor)
{
    vxBtnBox2 *window = m_quickCommands;
    if (!window) {
        return;
    }
    if (vxBtnBox *favourites = window->favourites()) {
        favourites->setDeletable(false);
        favourites->load(window->dataFile());
    }
    window->fitContent();
    window->setThemeMode(WorkbenchTheme::instance()->modeName());
    showQuickCommandWindow(window, anchor);
}

// The wall options pop-up, in the current theme, below its button.
void mainwin::openCastSettings(QWidget *anchor)
{
    if (!m_wallOptions || !anchor) {
        return;
    }
    setThemeMode(m_wallOptions, WorkbenchTheme::instance()->modeName(), false);
    showPopupBelow(m_wallOptions, anchor);
}

void mainwin::runCanvasQuickAction(const QString &command)
{
    if (m_deviceCommands) {
        m_deviceCommands->runCanvasQuickAction(command);
    }
}

// Floating windows without parent follow a theme change only while they are visible; a hidden
// one gets the theme when it is next opened.
void mainwin::restyleFloatingWindows()
{
    const QString mode = WorkbenchTheme::instance()->modeName();
    if (m_searchPopup && m_searchPopup->isVisible()) {
        m_searchPopup->setThemeMode(mode);
    }
    if (m_quickCommands && m_quickCommands->isVisible()) {
        m_quickCommands->setThemeMode(mode);
    }
    if (m_wallOptions && m_wallOptions->isVisible()) {
        setThemeMode(m_wallOptions, mode, false);
    }
}

// A press anywhere in the window while the search box has the focus: the box loses it and the
// search pop-up closes; the press goes on to its target.
bool mainwin::onWindowEvent(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()
        || static_cast<QWidget *>(watched)->window() != this || !ui->lineEdit_search->hasFocus()
        || watched == ui->lineEdit_search
        || ui->lineEdit_search->isAncestorOf(static_cast<QWidget *>(watched))) {
        return false;
    }
    qCDebug(lcApp) << "Mouse click detected while lineEdit has focus.";
    ui->lineEdit_search->clearFocus();
    if (m_searchPopup && m_searchPopup->isVisible()) {
        m_searchPopup->hide();
    }
    return false;
}
