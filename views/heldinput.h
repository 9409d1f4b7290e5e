#pragma once

#include <QMap>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QString>
#include <Qt>

class QKeyEvent;
class QMouseEvent;

namespace lmc {
class IDevice;
}

// The presses a view forwarded to a session and whose releases are still due. Every later
// event of one gesture goes to the session that received its press, with the sizes of that
// press, even when the view was bound elsewhere meanwhile; releaseAll() sends the releases
// still due, so no phone is left with a key or a finger down. GUI thread only.
class HeldInput
{
public:
    // One key whose press went out and whose release did not yet.
    struct HeldKey
    {
        QPointer<lmc::IDevice> device;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        quint32 nativeScanCode = 0;
        quint32 nativeVirtualKey = 0;
        quint32 nativeModifiers = 0;
        QString text;
        QSize frameSize;
        QSize shownSize;
    };

    // A press goes to the target (dropped without target or with a size under 1 x 1); a press
    // on another session than the current gesture's first releases everything held. Releases
    // and moves with buttons held go to the gesture's session, positions limited to its shown
    // size; a release of a button not held is dropped. A hover move without buttons goes to the
    // target unchanged.
    void forwardMouse(lmc::IDevice *target, const QMouseEvent *event, const QSize &frameSize,
                      const QSize &shownSize);
    // A press of a key not held is stored and sent to the target (dropped when it is an
    // automatic repeat or there is no target); every later event of the key goes to the session
    // of its first press. A release of a key not held is dropped.
    void forwardKey(lmc::IDevice *target, const QKeyEvent *event, const QSize &frameSize,
                    const QSize &shownSize);
    // Empties the record, then sends a release for every held button (lowest bit first) and
    // every held key (ascending key code) to its session, when that session still lives.
    void releaseAll();

    bool isEmpty() const { return heldButtons == Qt::NoButton && keys.isEmpty(); }
    Qt::MouseButtons buttons() const { return heldButtons; }
    bool holdsKeys() const { return !keys.isEmpty(); }
    bool holdsKey(int key) const { return keys.contains(key); }
    lmc::IDevice *mouseTarget() const;
    QPointF lastPosition() const { return position; }

private:
    QPointer<lmc::IDevice> target;
    Qt::MouseButtons heldButtons;
    QPointF position;
    QSize frame;
    QSize shown;
    QMap<int, HeldKey> keys;
};
