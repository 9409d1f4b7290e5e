#include "core/stream/fpscounter.h"

#include <QTimerEvent>

namespace lmc {

FpsCounter::FpsCounter(QObject *parent)
    : QObject(parent)
{ }

FpsCounter::~FpsCounter()
{
    stop();
}

void FpsCounter::start()
{
    frameCount.store(0);
    if (timerId != 0)
        killTimer(timerId);
    timerId = startTimer(periodMs, Qt::CoarseTimer);
}

void FpsCounter::stop()
{
    if (timerId != 0) {
        killTimer(timerId);
        timerId = 0;
    }
    frameCount.store(0);
}

bool FpsCounter::isStarted() const
{
    return timerId != 0;
}

void FpsCounter::addRenderedFrame()
{
    frameCount.fetch_add(1);
}

void FpsCounter::timerEvent(QTimerEvent *event)
{
    if (!event || event->timerId() != timerId || timerId == 0)
        return;
    emit updateFPS(uint(frameCount.exchange(0)));
}

} // namespace lmc
