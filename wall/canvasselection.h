#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class CanvasMarquee;
class DeviceWall;
class FleetScopeBar;
class QLabel;
class QScrollArea;
class QWidget;
class WallCanvas;
struct CanvasLayoutState;

// The hit tests of the wall's grid, so that cards not bound or not laid out yet count too. A
// point in the spacing between cells, left of or above the grid, or right of the last column
// hits nothing; so does a cell past the last card.
QString canvasCardAt(const CanvasLayoutState &state, const QPoint &point);
// The cards whose cells intersect the rectangle, in display order.
QStringList canvasCardsInRect(const CanvasLayoutState &state, const QRect &rect);

// Where the wall's empty-state label goes: over the whole viewport, its content (the label's
// own size hint, at least kEmptyStateMinimum) centred by its contents margins.
struct EmptyStatePlacement
{
    QRect geometry;
    QMargins margins;
};
EmptyStatePlacement emptyStatePlacement(const QSize &viewport, const QSize &contentHint);

// The wall's selection as the user changes it: card clicks and rubber bands from the marquee and
// the cards, select all, invert and clear from the scope bar. After each change group control
// takes the selection as its targets, every card shows its 1-based place in the selection (0
// when not selected), the scope bar is refreshed and the count text and empty state follow.
// Everything but clear brings the wall's model up to date first. GUI thread only.
class CanvasSelection : public QObject
{
    Q_OBJECT

public:
    static constexpr QSize kEmptyStateMinimum {280, 96};

    // The wall's model and its binding (which knows the grid, the card size and the
    // orientation); neither is owned, and either may go first.
    CanvasSelection(DeviceWall *wall, WallCanvas *canvas, QObject *parent = nullptr);
    ~CanvasSelection() override;

    // The widgets: nothing is marked before the canvas widget is given, and there is no count
    // text before the scope bar and the scroll area are. The label lies on the scroll area's
    // viewport.
    void setCanvasWidget(QWidget *canvas);
    void setScopeBar(FleetScopeBar *bar);
    void setScrollArea(QScrollArea *area);
    void setEmptyStateLabel(QLabel *label);
    // The scope bar's refresh from the device list (run after every selection change).
    void setScopeRefresh(std::function<void()> refresh) { m_refreshScope = std::move(refresh); }

    // The marquee's hit tests on the up-to-date grid.
    QString cardAt(const QPoint &point) const;
    QStringList cardsInRect(const QRect &rect) const;
    // Installs the hit tests on the marquee and connects its three signals here.
    void attachMarquee(CanvasMarquee *marquee);
    // Connects the bar's select-all, invert and clear requests here.
    void attachScopeBar(FleetScopeBar *bar);

public Q_SLOTS:
    // A card click (the marquee's with Ctrl or Shift, the card's own otherwise).
    void onCanvasCardClicked(const QString &serial, Qt::KeyboardModifiers modifiers);
    // A finished band; a click on empty space or an Escape (fromEmptyClick) changes nothing.
    void onMarqueeFinished(const QStringList &serials, Qt::KeyboardModifiers modifiers,
                           bool fromEmptyClick);
    void selectAllCanvas();
    void invertCanvasSelection();
    // Nothing, not even marking, when the selection and the anchor are empty already.
    void clearCanvasSelection();
    // Targets, card marks, scope bar, count text.
    void applyCanvasSelectionMarks();
    // The count text, the sort-hint permission, the card size and orientation on the scope
    // bar, and the empty-state label.
    void updateCanvasCountText();

private:
    void syncCanvasModel();

    QPointer<DeviceWall> m_wall;
    QPointer<WallCanvas> m_binding;
    QPointer<QWidget> m_canvas;
    QPointer<FleetScopeBar> m_bar;
    QPointer<QScrollArea> m_area;
    QPointer<QLabel> m_emptyState;
    std::function<void()> m_refreshScope;
};
