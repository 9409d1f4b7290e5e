#pragma once

#include <QObject>

#include <atomic>

namespace lmc {

// Counts the pictures taken per second. The count may be raised from any thread; the second
// tick runs on the thread that owns the counter.
class FpsCounter : public QObject
{
    Q_OBJECT
public:
    static constexpr int periodMs = 1000;

    explicit FpsCounter(QObject *parent = nullptr);
    ~FpsCounter() override;

    // Resets the count and (re)starts the one-second timer.
    void start();
    // Stops the timer and resets the count.
    void stop();
    bool isStarted() const;
    void addRenderedFrame();

signals:
    // The number of pictures taken during the second that just ended.
    void updateFPS(uint fps);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    int timerId = 0;
    std::atomic<int> frameCount {0};
};

} // namespace lmc
