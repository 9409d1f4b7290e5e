#include "core/session/memoryreturn.h"

#include <algorithm>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lmc {

MemoryReturn::MemoryReturn(TrimFunction trim, QObject *parent, int quietMs, int maxDelayMs)
    : QObject(parent)
    , trimFunction(trim ? std::move(trim) : TrimFunction(&MemoryReturn::systemTrim))
    , quietMs(std::max(0, quietMs))
    , maxDelayMs(std::max(quietMs, maxDelayMs))
{
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, [this] { fire(); });
}

MemoryReturn::~MemoryReturn()
{
    waitForTrim();
}

void MemoryReturn::noteRelease()
{
    if (!trimFunction)
        return;
    if (!timer.isActive())
        burst.start();
    // Each release pushes the trim back, but never past the burst's deadline.
    const qint64 left = maxDelayMs - burst.elapsed();
    timer.start(int(std::max<qint64>(0, std::min<qint64>(quietMs, left))));
}

void MemoryReturn::setTrimFunction(TrimFunction trim)
{
    waitForTrim();
    trimFunction = std::move(trim);
    if (!trimFunction)
        timer.stop();
}

void MemoryReturn::waitForTrim()
{
    if (worker.joinable())
        worker.join();
    running.store(false);
}

void MemoryReturn::fire()
{
    if (!trimFunction)
        return;
    if (running.load()) {
        // The last trim is still at work: this one follows it.
        burst.start();
        timer.start(quietMs);
        return;
    }
    if (worker.joinable())
        worker.join(); // finished: running is clear
    running.store(true);
    ++started;
    worker = std::thread([trim = trimFunction, flag = &running] {
        trim();
        flag->store(false);
    });
}

void MemoryReturn::systemTrim()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void MemoryReturn::keepLargeBlocksMapped()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

} // namespace lmc
