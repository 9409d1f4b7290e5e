#pragma once

// Splits the GUI thread's time into what a window repaint does: the widgets' own paints (the
// OpenGL widgets' paintGL included) and the composition of the window's OpenGL widgets with the
// swap. Install it on the top-level window; it times every repaint pass (UpdateRequest) and,
// through the OpenGL widgets' aboutToCompose and frameSwapped signals, the composition inside.
// The benchmarks read the totals between two points of time and print the breakdown.

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QOpenGLWidget>
#include <QPointer>
#include <QSet>
#include <QWidget>

class TurnProfile : public QObject
{
public:
    struct Totals
    {
        qint64 repaintNs = 0;
        qint64 composeNs = 0;
        int repaints = 0;
        int composes = 0;
    };

    explicit TurnProfile(QWidget *window)
        : window(window)
    {
        clock.start();
        window->installEventFilter(this);
    }

    // Connects the OpenGL widgets that appeared since the last call.
    void watchNewGlWidgets()
    {
        if (!window)
            return;
        for (QOpenGLWidget *gl : window->findChildren<QOpenGLWidget *>()) {
            if (watched.contains(gl))
                continue;
            watched.insert(gl);
            connect(gl, &QOpenGLWidget::aboutToCompose, this, [this] {
                if (!composing) {
                    composing = true;
                    composeStartNs = clock.nsecsElapsed();
                }
            });
            connect(gl, &QOpenGLWidget::frameSwapped, this, [this] {
                if (composing) {
                    composing = false;
                    totals.composeNs += clock.nsecsElapsed() - composeStartNs;
                    ++totals.composes;
                }
            });
            connect(gl, &QObject::destroyed, this, [this, gl] { watched.remove(gl); });
        }
    }

    const Totals &current() const { return totals; }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object != window || event->type() != QEvent::UpdateRequest || inRepaint)
            return false;
        inRepaint = true;
        const qint64 start = clock.nsecsElapsed();
        object->event(event);
        totals.repaintNs += clock.nsecsElapsed() - start;
        ++totals.repaints;
        inRepaint = false;
        return true;
    }

private:
    QPointer<QWidget> window;
    QSet<QObject *> watched;
    QElapsedTimer clock;
    Totals totals;
    qint64 composeStartNs = 0;
    bool composing = false;
    bool inRepaint = false;
};
