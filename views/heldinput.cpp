#include "views/heldinput.h"

#include "core/session/idevice.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

bool atLeastOnePixel(const QSize &size)
{
    return size.width() >= 1 && size.height() >= 1;
}

} // namespace

lmc::IDevice *HeldInput::mouseTarget() const
{
    return target.data();
}

void HeldInput::forwardMouse(lmc::IDevice *newTarget, const QMouseEvent *event,
                             const QSize &frameSize, const QSize &shownSize)
{
    if (!event) {
        return;
    }
    const bool sizesValid = atLeastOnePixel(frameSize) && atLeastOnePixel(shownSize);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!newTarget || !sizesValid) {
            return;
        }
        if (target && target.data() != newTarget) {
            releaseAll();
        }
        target = newTarget;
        heldButtons |= event->button();
        break;
    case QEvent::MouseButtonRelease:
        if ((heldButtons & event->button()) != event->button()
            || (event->button() == Qt::NoButton && heldButtons != Qt::NoButton)) {
            return;
        }
        break;
    case QEvent::MouseMove:
        if (heldButtons != Qt::NoButton) {
            break;
        }
        if (event->buttons() != Qt::NoButton || !newTarget) {
            return;
        }
        if (sizesValid) {
            newTarget->mouseEvent(event, frameSize, shownSize);
        }
        return;
    default:
        return;
    }

    const QPointer<lmc::IDevice> taken = target;
    if (!taken) {
        heldButtons = Qt::NoButton;
        return;
    }
    if (sizesValid) {
        frame = frameSize;
        shown = shownSize;
    }
    position = QPointF(std::clamp(event->localPos().x(), 0.0, qreal(shown.width())),
                       std::clamp(event->localPos().y(), 0.0, qreal(shown.height())));
    if (event->type() == QEvent::MouseButtonRelease) {
        heldButtons &= ~Qt::MouseButtons(event->button());
    }
    const QMouseEvent forwarded(event->type(), position, event->screenPos(), event->button(),
                                heldButtons, event->modifiers());
    if (heldButtons == Qt::NoButton) {
        target.clear();
    }
    taken->mouseEvent(&forwarded, frame, shown);
}

void HeldInput::forwardKey(lmc::IDevice *newTarget, const QKeyEvent *event, const QSize &frameSize,
                           const QSize &shownSize)
{
    if (!event) {
        return;
    }
    const int code = event->key();
    const bool held = keys.contains(code);
    if (event->type() == QEvent::KeyPress) {
        if (!held) {
            if (event->isAutoRepeat() || !newTarget) {
                return;
            }
            HeldKey key;
            key.device = newTarget;
            key.key = code;
            key.modifiers = event->modifiers();
            key.nativeScanCode = event->nativeScanCode();
            key.nativeVirtualKey = event->nativeVirtualKey();
            key.nativeModifiers = event->nativeModifiers();
            key.text = event->text();
            key.frameSize = frameSize;
            key.shownSize = shownSize;
            keys.insert(code, key);
        }
    } else if (event->type() == QEvent::KeyRelease) {
        if (!held) {
            return;
        }
    } else {
        return;
    }
    const HeldKey record = keys.value(code);
    if (event->type() == QEvent::KeyRelease && !event->isAutoRepeat()) {
        keys.remove(code);
    }
    if (record.device) {
        record.device->keyEvent(event, record.frameSize, record.shownSize);
    }
}

void HeldInput::releaseAll()
{
    const QPointer<lmc::IDevice> mouseTarget = target;
    Qt::MouseButtons remaining = heldButtons;
    const QPointF at = position;
    const QSize frameSize = frame;
    const QSize shownSize = shown;
    const QMap<int, HeldKey> heldKeys = keys;
    target.clear();
    heldButtons = Qt::NoButton;
    keys.clear();

    for (uint bit = 1; bit < uint(Qt::MaxMouseButton); bit <<= 1) {
        const auto button = Qt::MouseButton(bit);
        if (!remaining.testFlag(button)) {
            continue;
        }
        remaining &= ~Qt::MouseButtons(button);
        const QMouseEvent release(QEvent::MouseButtonRelease, at, at, button, remaining,
                                  Qt::NoModifier);
        if (mouseTarget) {
            mouseTarget->mouseEvent(&release, frameSize, shownSize);
        }
    }
    for (const HeldKey &key : heldKeys) {
        const QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, key.nativeScanCode,
                                key.nativeVirtualKey, key.nativeModifiers, key.text, false, 1);
        if (key.device) {
            key.device->keyEvent(&release, key.frameSize, key.shownSize);
        }
    }
}
