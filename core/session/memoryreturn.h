#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace lmc {

// Gives the memory freed by released sessions back to the system. A session's decoder, frame
// buffers and threads leave freed blocks behind that glibc's allocator keeps for reuse, so the
// resident size of a process whose phones come and go creeps up although the heap in use stays
// flat. The session manager notes every release here; once releases have been quiet for
// quietMs, or at the latest maxDelayMs after the first one of a burst, the trim function runs
// once, off the GUI thread. GUI thread (the trim itself runs on a thread of its own, never two
// at once).
class MemoryReturn : public QObject
{
public:
    // Hands free memory back; called on a worker thread.
    using TrimFunction = std::function<void()>;

    static constexpr int kQuietMs = 2000;
    static constexpr int kMaxDelayMs = 10000;
    // Blocks from this size up are mapped on their own and unmapped when freed.
    static constexpr int kLargeBlockBytes = 128 * 1024;

    // Without a trim function: malloc_trim(0) where the C library has it, otherwise nothing.
    explicit MemoryReturn(TrimFunction trim = TrimFunction(), QObject *parent = nullptr,
                          int quietMs = kQuietMs, int maxDelayMs = kMaxDelayMs);
    // Waits for a running trim.
    ~MemoryReturn() override;

    // A session (or anything big) was freed.
    void noteRelease();
    // Replaces the trim function; an empty one switches trimming off.
    void setTrimFunction(TrimFunction trim);
    // Trims started so far, and whether one is due.
    int trimsStarted() const { return started; }
    bool isArmed() const { return timer.isActive(); }
    // Blocks until no trim runs (tests, shutdown).
    void waitForTrim();

    // The C library's trim: returns the free pages of every arena to the system.
    static void systemTrim();
    // Keeps blocks of kLargeBlockBytes and more out of the arenas for good. glibc otherwise
    // raises that bound to the size of every mapped block freed, so once the first sessions had
    // ended, the next ones' decoder and frame buffers came from the arenas, where they left
    // holes that no trim returns and that grew with every phone that came back. The session
    // manager sets it; it holds for the whole process.
    static void keepLargeBlocksMapped();

private:
    void fire();

    TrimFunction trimFunction;
    QTimer timer;
    QElapsedTimer burst;
    const int quietMs;
    const int maxDelayMs;
    int started = 0;
    std::atomic<bool> running {false};
    std::thread worker;
};

} // namespace lmc
