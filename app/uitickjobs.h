#pragma once

#include <QVector>
#include <QtGlobal>

#include <functional>

// The jobs of the main window's UI tick. Each job has its own interval on one monotonic clock:
// a pass runs every job whose interval has run out since its last turn (the work decides itself
// whether there is anything to do), then starts the job's next interval from now, whether or not
// there was work. Jobs run in the order they were added. GUI thread.
class UiTickJobs
{
public:
    // Milliseconds on a monotonic clock.
    using Clock = std::function<qint64()>;

    // Without a clock: a QElapsedTimer started here.
    explicit UiTickJobs(Clock clock = Clock());

    // Adds a job whose first turn comes one interval after now.
    void addJob(qint64 intervalMs, std::function<void()> work);
    // One pass over the jobs.
    void runDue();

    int jobCount() const { return m_jobs.size(); }
    // The clock's reading now.
    qint64 nowMs() const { return m_clock(); }

private:
    struct Job
    {
        qint64 intervalMs = 0;
        qint64 startedMs = 0;
        std::function<void()> work;
    };

    Clock m_clock;
    QVector<Job> m_jobs;
};
