#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QRubberBand;
class QWidget;

// Turns mouse presses on the wall's canvas into selection requests: a drag from empty canvas
// space draws a rubber band and reports the cards it touches, a Ctrl or Shift press on a card
// reports that card (Ctrl and Shift count when the keyboard holds them, whatever the event
// says), and Escape asks for the selection to be cleared. It watches the whole application as
// an event filter, so it sees presses before any card does, but acts only on presses that the
// window would hand to the canvas or a card on it: a widget of the same window lying over the
// canvas (a drawer, a toast, a panel), another window and an open pop-up keep theirs. It
// changes no selection itself.
//
// A band whose rectangle never grew wider or higher than kClickSlopPx counts as a click on
// empty space. A band ends with the left button's release; Escape ends it with an empty report,
// and the deactivation of a window or the application cancels it without one. GUI thread only.
class CanvasMarquee : public QObject
{
    Q_OBJECT

public:
    static constexpr int kClickSlopPx = 6;

    // The serial of the card under a canvas point, or empty.
    using CardAtFunction = std::function<QString(const QPoint &)>;
    // The serials of the cards a canvas rectangle touches.
    using CardsInRectFunction = std::function<QStringList(const QRect &)>;

    // Installs itself on the application (when there is one). The canvas is not owned.
    explicit CanvasMarquee(QWidget *canvas, QObject *parent = nullptr);
    ~CanvasMarquee() override;

    // Without them, the card widgets under the point are asked.
    void setResolvers(CardAtFunction cardAt, CardsInRectFunction cardsInRect);

    bool eventFilter(QObject *watched, QEvent *event) override;

    bool isActive() const { return m_active; }
    bool isDragged() const { return m_dragged; }
    // The band widget; null before the first band.
    QRubberBand *band() const;

Q_SIGNALS:
    void cardClicked(QString serial, Qt::KeyboardModifiers modifiers);
    void marqueeFinished(QStringList serials, Qt::KeyboardModifiers modifiers, bool fromEmptyClick);
    void escapePressed();

private:
    bool isInCanvasWindow(QObject *watched) const;
    bool handleIdlePress(class QMouseEvent *event);
    // Whether a press at the global point goes to the canvas or one of its descendants.
    bool isCanvasReceiver(const QPoint &global) const;
    void handleIdleEscape(QObject *watched, class QKeyEvent *event);
    QString cardAt(const QPoint &point) const;
    QStringList cardsInRect(const QRect &rect) const;
    void beginBand(const QPoint &origin, Qt::KeyboardModifiers modifiers);
    void updateBand(const QPoint &point);
    void finishBand();
    void cancelBand();
    void resetState();

    QPointer<QWidget> m_canvas;
    CardAtFunction m_cardAt;
    CardsInRectFunction m_cardsInRect;
    QPointer<QRubberBand> m_band;
    QPoint m_origin;
    int m_modifiers = 0;
    bool m_active = false;
    bool m_dragged = false;
    // The last Escape reported and where it went: the same event travelling on from the
    // window to its focus widget and up the parents is reported once.
    const QEvent *m_lastEscape = nullptr;
    QPointer<QObject> m_lastEscapeReceiver;
};
