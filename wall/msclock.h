#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>
#include <memory>

// A monotonic clock in milliseconds. The wall's time-sliced objects read time only through one,
// so that tests can hand them a clock of their own.
using MsClock = std::function<qint64()>;

// The given clock, or when it is empty a steady clock that starts at 0 now.
inline MsClock clockOrSteady(MsClock clock)
{
    if (clock)
        return clock;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return [started] { return started->elapsed(); };
}
