#pragma once

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs an action on the modal widget of type T once a local event loop (exec) shows it, so a
// test can drive a blocking dialog without sleeping. The action runs at most once.
template<typename T> void whenModal(std::function<void(T *)> action)
{
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(5);
    // Only inside a deeper event loop than the caller's: showing a window may process events
    // before exec's loop runs, and a dialog ended then would leave exec waiting.
    const int callerLoopLevel = QThread::currentThread()->loopLevel();
    QObject::connect(timer, &QTimer::timeout, [timer, action, callerLoopLevel] {
        if (QThread::currentThread()->loopLevel() <= callerLoopLevel) {
            return;
        }
        // Splash-type windows (the declaration) are modal without heading the modal stack.
        T *modal = qobject_cast<T *>(QApplication::activeModalWidget());
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (!modal && window->windowModality() != Qt::NonModal) {
                modal = qobject_cast<T *>(window);
            }
        }
        if (!modal || !modal->isVisible()) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}
