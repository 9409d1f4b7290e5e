#pragma once

// Runs steps one after the other from the event loop, one every interval, so that a test can
// drive faked input (support/xtestinput.h) also inside a drag's nested loop.

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

class StepRunner : public QObject
{
public:
    static constexpr int kStepIntervalMs = 40;

    explicit StepRunner(QList<std::function<void()>> steps)
        : steps(std::move(steps))
    {
        timer.setInterval(kStepIntervalMs);
        connect(&timer, &QTimer::timeout, this, [this] {
            if (next < this->steps.size())
                this->steps[next++]();
            else
                timer.stop();
        });
        timer.start();
    }
    bool finished() const { return next >= steps.size(); }

private:
    QList<std::function<void()>> steps;
    int next = 0;
    QTimer timer;
};
