#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

// Measures how long the thread's event loop was kept from running: a 10 ms timer notes the
// largest gap between two of its ticks beyond the 10 ms it asked for.
class StallMeter : public QObject
{
public:
    static constexpr int kTickMs = 10;

    explicit StallMeter(QObject *parent = nullptr)
        : QObject(parent)
    {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(kTickMs);
        connect(&timer, &QTimer::timeout, this, [this] {
            const qint64 now = clock.elapsed();
            maxStall = std::max(maxStall, now - lastTickMs - kTickMs);
            lastTickMs = now;
        });
    }

    void start()
    {
        clock.start();
        lastTickMs = 0;
        maxStall = 0;
        timer.start();
    }
    void stop() { timer.stop(); }
    // Forgets what was seen so far and goes on measuring.
    void reset()
    {
        lastTickMs = clock.elapsed();
        maxStall = 0;
    }
    // Milliseconds beyond the tick interval of the longest gap seen.
    qint64 maxStallMs() const { return maxStall; }

private:
    QTimer timer;
    QElapsedTimer clock;
    qint64 lastTickMs = 0;
    qint64 maxStall = 0;
};
