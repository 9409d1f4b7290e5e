#pragma once

#include "batch/scheduledtasklist.h"

#include <QObject>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

class TaskCenter;

// Starts the runs the scheduled-task window hands over: "adb" as an ADB command run of the
// console, "text" as a text distribution and "script" as a script run with its own task of
// kind "script"; other types start nothing. The console takes one run at a time, so an "adb"
// run that meets a busy console waits here and the waiting runs start, in order, as the console
// reports idle. The program's windows are reached through the hooks the main window sets.
// GUI thread only.
class ScheduledRunDispatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxWaitingAdbRuns = 100;

    struct Hooks
    {
        // Whether the ADB console is running a command.
        std::function<bool()> consoleBusy;
        // Starts an ADB command run: serials, task title, the command line.
        std::function<void(const QStringList &, const QString &, const QString &)> runCommand;
        // Starts a text distribution: the text, serials, task title.
        std::function<void(const QString &, const QStringList &, const QString &)> distribute;
        // Starts a script run of an existing task: task id, serials, the script's complete base
        // name and its path (the script run checks the path and fails the phones when it is not
        // a readable local script).
        std::function<void(const QString &, const QStringList &, const QString &, const QString &)>
            runScript;
    };

    ScheduledRunDispatcher(TaskCenter *center, Hooks hooks, QObject *parent = nullptr);

    int waitingAdbRuns() const { return int(m_waiting.size()); }

public slots:
    void dispatch(const QString &type, const QString &payload, const QStringList &serials,
                  const QString &title);
    // Connected to the console's busyChanged.
    void onConsoleBusyChanged(bool busy);

private:
    bool consoleBusy() const;
    void startWaitingRuns();

    TaskCenter *const m_center;
    const Hooks m_hooks;
    QQueue<ScheduledRun> m_waiting; // "adb" runs that met a busy console
};
