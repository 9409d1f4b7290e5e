#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVector>

class QWidget;

// Repaints the wall's video widgets together, at most once per period. A wall of cards whose
// phones send frames at staggered times would otherwise recompose the whole window on every
// event-loop turn that brought a frame, and a composition costs the window's area however few
// cards changed. Here the widgets that got a picture within one period are updated together,
// so the window composes once for all of them. The period is the shortest frame interval any
// view asks of a session (33 ms), so no card picture waits for more than a frame's time; a
// request after a quiet period is passed on in the next event-loop turn. GUI thread only.
class RepaintClock : public QObject
{
public:
    static constexpr int kPeriodMs = 33;

    static RepaintClock *instance();

    // Updates the widget with the others at the end of the period; a widget already waiting is
    // not added again.
    void requestRepaint(QWidget *widget);
    // Widgets waiting for the end of the period (tests).
    int pendingCount() const { return int(pending.size()); }

private:
    RepaintClock();
    void flush();

    QVector<QPointer<QWidget>> pending;
    QTimer timer;
    QElapsedTimer sinceFlush;
};
