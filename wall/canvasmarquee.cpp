#include "wall/canvasmarquee.h"

#include "platform/keyboardstate.h"
#include "views/videoview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWidget>
#include <QWindow>

CanvasMarquee::CanvasMarquee(QWidget *canvas, QObject *parent)
    : QObject(parent)
    , m_canvas(canvas)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

CanvasMarquee::~CanvasMarquee()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    resetState();
    if (m_band) {
        m_band->hide();
        delete m_band.data();
    }
}

QRubberBand *CanvasMarquee::band() const
{
    return m_band.data();
}

void CanvasMarquee::setResolvers(CardAtFunction cardAt, CardsInRectFunction cardsInRect)
{
    m_cardAt = std::move(cardAt);
    m_cardsInRect = std::move(cardsInRect);
}

bool CanvasMarquee::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    switch (type) {
    case QEvent::ApplicationDeactivate:
    case QEvent::WindowDeactivate:
        if (m_active)
            cancelBand();
        return false;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    if (!m_canvas || !isInCanvasWindow(watched))
        return false;

    if (!m_active) {
        if (type == QEvent::KeyPress) {
            handleIdleEscape(watched, static_cast<QKeyEvent *>(event));
            return false;
        }
        if (type == QEvent::MouseButtonPress)
            return handleIdlePress(static_cast<QMouseEvent *>(event));
        return false;
    }

    switch (type) {
    case QEvent::MouseMove:
        updateBand(m_canvas->mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPos()));
        event->accept();
        return true;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        updateBand(m_canvas->mapFromGlobal(mouse->globalPos()));
        mouse->accept();
        finishBand();
        return true;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
            return false;
        resetState();
        if (m_band)
            m_band->hide();
        event->accept();
        emit marqueeFinished({}, Qt::NoModifier, true);
        return true;
    default:
        return false;
    }
}

bool CanvasMarquee::isInCanvasWindow(QObject *watched) const
{
    QWidget *top = m_canvas->window();
    if (watched->isWidgetType())
        return static_cast<QWidget *>(watched)->window() == top;
    if (watched->isWindowType())
        return watched == top->windowHandle();
    return false;
}

void CanvasMarquee::handleIdleEscape(QObject *watched, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || event->isAutoRepeat())
        return;
    bool travelling = false;
    if (event == m_lastEscape && m_lastEscapeReceiver && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        QObject *before = m_lastEscapeReceiver.data();
        if (before->isWindowType())
            travelling = widget->window()->windowHandle() == before;
        else if (before->isWidgetType())
            travelling = widget->isAncestorOf(static_cast<QWidget *>(before));
    }
    m_lastEscape = event;
    m_lastEscapeReceiver = watched;
    if (!travelling)
        emit escapePressed();
}

bool CanvasMarquee::handleIdlePress(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    const QPoint global = event->globalPos();
    const QPoint point = m_canvas->mapFromGlobal(global);
    if (!m_canvas->rect().contains(point) || !m_canvas->visibleRegion().contains(point))
        return false;
    if (!isCanvasReceiver(global))
        return false;

    Qt::KeyboardModifiers modifiers = event->modifiers();
    if (KeyboardState::isControlHeld())
        modifiers |= Qt::ControlModifier;
    if (KeyboardState::isShiftHeld())
        modifiers |= Qt::ShiftModifier;

    const QString serial = cardAt(point);
    if (!serial.isEmpty()) {
        if (!(modifiers & (Qt::ControlModifier | Qt::ShiftModifier)))
            return false;
        // Accepted, so that a widget's propagation to its parents ends here too.
        event->accept();
        emit cardClicked(serial, modifiers);
        return true;
    }
    event->accept();
    beginBand(point, modifiers);
    return true;
}

bool CanvasMarquee::isCanvasReceiver(const QPoint &global) const
{
    // A pop-up takes every press while it is open, inside it or not.
    if (QApplication::activePopupWidget())
        return false;
    QWidget *top = m_canvas->window();
    if (QWidget *above = QApplication::widgetAt(global)) {
        if (above->window() != top)
            return false;
    }
    // The widget the window hands the press to: anything lying over the canvas (a drawer, a
    // toast, a panel) keeps its own presses.
    const QPoint inTop = top->mapFromGlobal(global);
    QWidget *receiver = top->childAt(inTop);
    if (!receiver && top->rect().contains(inTop))
        receiver = top;
    return receiver && (receiver == m_canvas || m_canvas->isAncestorOf(receiver));
}

QString CanvasMarquee::cardAt(const QPoint &point) const
{
    if (m_cardAt)
        return m_cardAt(point);
    for (QWidget *widget = m_canvas->childAt(point); widget && widget != m_canvas;
         widget = widget->parentWidget()) {
        if (auto *card = qobject_cast<VideoView *>(widget))
            return card->serial();
    }
    return QString();
}

QStringList CanvasMarquee::cardsInRect(const QRect &rect) const
{
    if (!m_canvas || rect.isNull())
        return {};
    if (m_cardsInRect)
        return m_cardsInRect(rect);
    QStringList serials;
    for (VideoView *card : m_canvas->findChildren<VideoView *>()) {
        if (!card->isVisible() || card->serial().isEmpty())
            continue;
        const QRect mapped(card->mapTo(m_canvas, QPoint(0, 0)), card->size());
        if (mapped.intersects(rect))
            serials.append(card->serial());
    }
    return serials;
}

void CanvasMarquee::beginBand(const QPoint &origin, Qt::KeyboardModifiers modifiers)
{
    m_active = true;
    m_dragged = false;
    m_origin = origin;
    m_modifiers = int(modifiers);
    if (!m_band)
        m_band = new QRubberBand(QRubberBand::Rectangle, m_canvas);
    m_band->setGeometry(QRect(origin, QSize()));
    m_band->show();
}

void CanvasMarquee::updateBand(const QPoint &point)
{
    const QRect rect = QRect(m_origin, point).normalized();
    if (rect.width() > kClickSlopPx || rect.height() > kClickSlopPx)
        m_dragged = true;
    if (m_band)
        m_band->setGeometry(rect);
}

void CanvasMarquee::finishBand()
{
    const bool dragged = m_dragged;
    const auto modifiers = Qt::KeyboardModifiers(m_modifiers);
    const QRect rect = m_band ? m_band->geometry() : QRect(m_origin, QSize());
    m_active = false;
    m_dragged = false;
    if (m_band)
        m_band->hide();
    if (dragged)
        emit marqueeFinished(cardsInRect(rect), modifiers, false);
    else
        emit marqueeFinished({}, modifiers, true);
}

void CanvasMarquee::cancelBand()
{
    resetState();
    if (m_band)
        m_band->hide();
}

void CanvasMarquee::resetState()
{
    m_active = false;
    m_dragged = false;
    m_modifiers = 0;
}
