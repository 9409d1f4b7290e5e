#include "views/repaintclock.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <utility>

RepaintClock *RepaintClock::instance()
{
    // Owned by the application object, so that it goes with the widgets it updates.
    static QPointer<RepaintClock> clock;
    if (!clock) {
        clock = new RepaintClock;
        clock->setParent(QCoreApplication::instance());
    }
    return clock;
}

RepaintClock::RepaintClock()
{
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &RepaintClock::flush);
}

void RepaintClock::requestRepaint(QWidget *widget)
{
    if (!widget)
        return;
    if (std::find(pending.cbegin(), pending.cend(), widget) == pending.cend())
        pending.append(widget);
    if (timer.isActive())
        return;
    const qint64 sinceMs = sinceFlush.isValid() ? sinceFlush.elapsed() : kPeriodMs;
    timer.start(int(std::max<qint64>(0, kPeriodMs - sinceMs)));
}

void RepaintClock::flush()
{
    sinceFlush.start();
    const QVector<QPointer<QWidget>> due = std::exchange(pending, {});
    for (const QPointer<QWidget> &widget : due) {
        if (widget)
            widget->update();
    }
}
