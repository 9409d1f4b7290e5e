#include "app/uitickjobs.h"

#include <QElapsedTimer>

#include <memory>

UiTickJobs::UiTickJobs(Clock clock)
    : m_clock(std::move(clock))
{
    if (!m_clock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_clock = [timer] { return timer->elapsed(); };
    }
}

void UiTickJobs::addJob(qint64 intervalMs, std::function<void()> work)
{
    m_jobs.append({intervalMs, m_clock(), std::move(work)});
}

void UiTickJobs::runDue()
{
    for (int i = 0; i < m_jobs.size(); ++i) {
        const qint64 now = m_clock();
        if (now - m_jobs[i].startedMs < m_jobs[i].intervalMs) {
            continue;
        }
        // Copied: the work may add jobs.
        const std::function<void()> work = m_jobs[i].work;
        if (work) {
            work();
        }
        m_jobs[i].startedMs = m_clock();
    }
}
