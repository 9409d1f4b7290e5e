#include "core/server/starttrace.h"

#include <QMutex>

#include <atomic>
#include <chrono>
#include <memory>

namespace lmc {

namespace {

struct TraceState
{
    QMutex mutex;
    std::shared_ptr<const StartTrace::Sink> sink;
    std::atomic<bool> on {false};
};

TraceState &state()
{
    // Never destroyed: threads that end late at process exit may still mark.
    static TraceState *const instance = new TraceState;
    return *instance;
}

qint64 steadyNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

void StartTrace::setSink(Sink sink)
{
    TraceState &s = state();
    QMutexLocker lock(&s.mutex);
    s.sink = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    s.on.store(s.sink != nullptr);
}

bool StartTrace::enabled()
{
    return state().on.load(std::memory_order_relaxed);
}

void StartTrace::mark(const QString &serial, StartPhase phase)
{
    TraceState &s = state();
    if (!s.on.load(std::memory_order_relaxed))
        return;
    std::shared_ptr<const Sink> sink;
    {
        QMutexLocker lock(&s.mutex);
        sink = s.sink;
    }
    if (sink)
        (*sink)(serial, phase, steadyNowMs());
}

const char *StartTrace::phaseName(StartPhase phase)
{
    switch (phase) {
    case StartPhase::Requested:
        return "requested";
    case StartPhase::Permitted:
        return "permitted";
    case StartPhase::Pushed:
        return "pushed";
    case StartPhase::Tunnelled:
        return "tunnelled";
    case StartPhase::Launched:
        return "launched";
    case StartPhase::Accepted:
        return "accepted";
    case StartPhase::HeaderRead:
        return "header";
    case StartPhase::Started:
        return "started";
    case StartPhase::Reported:
        return "reported";
    case StartPhase::FirstFrame:
        return "first frame";
    case StartPhase::Failed:
        return "failed";
    }
    return "?";
}

} // namespace lmc
