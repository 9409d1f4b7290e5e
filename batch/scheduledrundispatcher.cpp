#include "batch/scheduledrundispatcher.h"

#include "batch/taskcenter.h"

#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcScheduledRuns, "vantu.batch.scheduledruns", QtWarningMsg)

ScheduledRunDispatcher::ScheduledRunDispatcher(TaskCenter *center, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_hooks(std::move(hooks))
{ }

bool ScheduledRunDispatcher::consoleBusy() const
{
    return m_hooks.consoleBusy && m_hooks.consoleBusy();
}

void ScheduledRunDispatcher::dispatch(const QString &type, const QString &payload,
                                      const QStringList &serials, const QString &title)
{
    if (type == QLatin1String("adb")) {
        if (!m_waiting.isEmpty() || consoleBusy()) {
            if (m_waiting.size() >= maxWaitingAdbRuns) {
                qCWarning(lcScheduledRuns)
                    << "too many scheduled ADB runs waiting; dropped" << title;
                return;
            }
            m_waiting.enqueue({type, payload, serials, title});
            startWaitingRuns();
            return;
        }
        if (m_hooks.runCommand) {
            m_hooks.runCommand(serials, title, payload);
        }
    } else if (type == QLatin1String("text")) {
        if (m_hooks.distribute) {
            m_hooks.distribute(payload, serials, title);
        }
    } else if (type == QLatin1String("script")) {
        if (!m_center || serials.isEmpty()) {
            return;
        }
        const QFileInfo script(payload);
        const QString taskId =
            m_center->createTask(QStringLiteral("script"), title, serials, script.fileName());
        if (m_hooks.runScript) {
            m_hooks.runScript(taskId, serials, script.completeBaseName(), payload);
        }
    }
}

void ScheduledRunDispatcher::onConsoleBusyChanged(bool busy)
{
    if (!busy) {
        startWaitingRuns();
    }
}

void ScheduledRunDispatcher::startWaitingRuns()
{
    // Starting a run makes the console busy again; the rest wait for its next idle report.
    while (!m_waiting.isEmpty() && !consoleBusy()) {
        const ScheduledRun run = m_waiting.dequeue();
        if (m_hooks.runCommand) {
            m_hooks.runCommand(run.serials, run.title, run.payload);
        }
    }
}
