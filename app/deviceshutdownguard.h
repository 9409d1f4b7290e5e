#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QCoreApplication;

namespace lmc {
class IDeviceManage;
}

// Holds the application's quit back until every phone session is closed and the main window
// has released its GUI objects, then lets the loop end once. Installed as the application's
// event filter before anything can post a quit. GUI thread only.
//
// Road of an exit: a quit (or requestShutdown) while sessions run begins the manager's shutdown
// and is swallowed; the manager's shutdownFinished runs onShutdownFinished, which starts the
// main window's UI clean-up; its completion calls quitOnce, which ends the loop directly. A quit
// that arrives after that passes.
class DeviceShutdownGuard : public QObject
{
public:
    static constexpr int shutdownDeadlineMs = 4000;

    // Starts the window's UI clean-up and calls its argument when the clean-up has finished.
    using UiShutdown = std::function<void(std::function<void()>)>;

    DeviceShutdownGuard(QCoreApplication *app, lmc::IDeviceManage *manager);
    ~DeviceShutdownGuard() override;

    // The same decision as for a held-back quit, without an event.
    void requestShutdown();
    // Remembers the main window and its clean-up starter; the window's destruction after the
    // sessions finished quits at once.
    void setMainWindow(QWidget *window, UiShutdown uiShutdown);
    // Runs its body once, after the manager has finished: the UI clean-up, else the quit.
    void onShutdownFinished();
    // Schedules the application's quit on a 0 ms timer, once.
    void quitOnce();

    bool isFinishing() const { return finishing; }
    bool isQuitRequested() const { return quitRequested; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finishOrBeginShutdown();

    QCoreApplication *app;
    lmc::IDeviceManage *manager;
    QPointer<QWidget> mainWindow;
    UiShutdown uiShutdown;
    bool finishing = false;
    bool quitRequested = false;
};
