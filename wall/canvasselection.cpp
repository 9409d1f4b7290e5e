#include "wall/canvasselection.h"

#include "views/videoview.h"
#include "wall/canvaslayoutstate.h"
#include "wall/canvasmarquee.h"
#include "wall/devicecounttext.h"
#include "wall/devicewall.h"
#include "wall/fleetscopebar.h"
#include "wall/groupcontroller.h"
#include "wall/wallcanvas.h"

#include <QHash>
#include <QLabel>
#include <QScrollArea>
#include <QSet>

#include <algorithm>

void CanvasLayoutState::applySelection(const QStringList &serials, Qt::KeyboardModifiers modifiers,
                                       bool toggleSingle)
{
    QStringList hits;
    QSet<QString> seen;
    for (const QString &serial : serials) {
        if (positionIndex.contains(serial) && !seen.contains(serial)) {
            seen.insert(serial);
            hits.append(serial);
        }
    }
    if (toggleSingle && hits.isEmpty())
        return;

    if (modifiers.testFlag(Qt::ControlModifier)) {
        for (const QString &hit : qAsConst(hits)) {
            const int at = selection.indexOf(hit);
            if (at < 0)
                selection.append(hit);
            else
                selection.removeAt(at);
        }
        if (!hits.isEmpty())
            anchor = hits.last();
        return;
    }

    if (modifiers.testFlag(Qt::ShiftModifier)) {
        const auto from = positionIndex.constFind(anchor);
        if (!anchor.isEmpty() && from != positionIndex.cend() && !hits.isEmpty()) {
            const int to = positionIndex.value(hits.last());
            const QSet<QString> before(selection.cbegin(), selection.cend());
            for (int i = std::min(from.value(), to); i <= std::max(from.value(), to); ++i) {
                if (!before.contains(canvasSerials.at(i)))
                    selection.append(canvasSerials.at(i));
            }
            return;
        }
    } else if (toggleSingle && hits.size() == 1) {
        const QString &hit = hits.first();
        const int at = selection.indexOf(hit);
        if (at >= 0) {
            selection.removeAt(at);
            if (anchor == hit)
                anchor.clear();
        } else {
            selection = QStringList {hit};
            anchor = hit;
        }
        return;
    }

    selection = hits;
    anchor = hits.isEmpty() ? QString() : hits.last();
}

void CanvasLayoutState::invertSelection()
{
    const QSet<QString> old(selection.cbegin(), selection.cend());
    QStringList inverted;
    for (const QString &serial : qAsConst(canvasSerials)) {
        if (!old.contains(serial))
            inverted.append(serial);
    }
    selection = inverted;
    anchor = inverted.isEmpty() ? QString() : inverted.last();
}

void CanvasLayoutState::selectAll()
{
    selection = canvasSerials;
    anchor = canvasSerials.isEmpty() ? QString() : canvasSerials.last();
}

bool CanvasLayoutState::clearSelection()
{
    if (selection.isEmpty() && anchor.isEmpty())
        return false;
    selection.clear();
    anchor.clear();
    return true;
}

namespace {

// The cell of a grid index, whether or not a card stands there.
QRect gridCell(const CanvasLayoutState &state, int index)
{
    const int columns = std::max(1, state.columns);
    const QSize cell = state.cellSize;
    return QRect(QPoint((index % columns) * (cell.width() + state.horizontalSpacing),
                        (index / columns) * (cell.height() + state.verticalSpacing)),
                 cell);
}

} // namespace

QString canvasCardAt(const CanvasLayoutState &state, const QPoint &point)
{
    if (point.x() < 0 || point.y() < 0 || state.cellSize.isEmpty() || state.columns <= 0)
        return QString();
    const int column = point.x() / (state.cellSize.width() + state.horizontalSpacing);
    if (column >= state.columns)
        return QString();
    const int row = point.y() / (state.cellSize.height() + state.verticalSpacing);
    const int index = column + row * state.columns;
    if (!gridCell(state, index).contains(point))
        return QString();
    return state.canvasSerials.value(index);
}

QStringList canvasCardsInRect(const CanvasLayoutState &state, const QRect &rect)
{
    if (rect.isEmpty() || state.cellSize.isEmpty() || state.columns <= 0)
        return {};
    const int rowHeight = state.cellSize.height() + state.verticalSpacing;
    const int firstRow = rect.top() / rowHeight;
    const int lastRow = rect.bottom() / rowHeight;
    const int from = firstRow < 1 ? 0 : firstRow * state.columns;
    const int to =
        std::min(int(state.canvasSerials.size()), state.columns * (lastRow < 0 ? 0 : lastRow + 1));
    QStringList hits;
    for (int i = from; i < to; ++i) {
        if (gridCell(state, i).intersects(rect))
            hits.append(state.canvasSerials.at(i));
    }
    return hits;
}

EmptyStatePlacement emptyStatePlacement(const QSize &viewport, const QSize &contentHint)
{
    const QSize content = contentHint.expandedTo(CanvasSelection::kEmptyStateMinimum);
    const int side = std::max(0, (viewport.width() - content.width()) / 2);
    const int top = std::max(0, (viewport.height() - content.height()) / 2);
    return {QRect(QPoint(0, 0), viewport), QMargins(side, top, side, top)};
}

CanvasSelection::CanvasSelection(DeviceWall *wall, WallCanvas *canvas, QObject *parent)
    : QObject(parent)
    , m_wall(wall)
    , m_binding(canvas)
{ }

CanvasSelection::~CanvasSelection() = default;

void CanvasSelection::setCanvasWidget(QWidget *canvas)
{
    m_canvas = canvas;
}

void CanvasSelection::setScopeBar(FleetScopeBar *bar)
{
    m_bar = bar;
}

void CanvasSelection::setScrollArea(QScrollArea *area)
{
    m_area = area;
}

void CanvasSelection::setEmptyStateLabel(QLabel *label)
{
    m_emptyState = label;
}

QString CanvasSelection::cardAt(const QPoint &point) const
{
    if (!m_wall)
        return QString();
    if (m_binding)
        m_binding->updateCanvasGridMetrics();
    return canvasCardAt(m_wall->canvas(), point);
}

QStringList CanvasSelection::cardsInRect(const QRect &rect) const
{
    if (!m_wall)
        return {};
    if (m_binding)
        m_binding->updateCanvasGridMetrics();
    return canvasCardsInRect(m_wall->canvas(), rect);
}

void CanvasSelection::attachMarquee(CanvasMarquee *marquee)
{
    marquee->setResolvers([this](const QPoint &point) { return cardAt(point); },
                          [this](const QRect &rect) { return cardsInRect(rect); });
    connect(marquee, &CanvasMarquee::cardClicked, this, &CanvasSelection::onCanvasCardClicked);
    connect(marquee, &CanvasMarquee::marqueeFinished, this, &CanvasSelection::onMarqueeFinished);
    connect(marquee, &CanvasMarquee::escapePressed, this, &CanvasSelection::clearCanvasSelection);
}

void CanvasSelection::attachScopeBar(FleetScopeBar *bar)
{
    connect(bar, &FleetScopeBar::selectAllRequested, this, &CanvasSelection::selectAllCanvas);
    connect(bar, &FleetScopeBar::invertSelectionRequested, this,
            &CanvasSelection::invertCanvasSelection);
    connect(bar, &FleetScopeBar::clearSelectionRequested, this,
            &CanvasSelection::clearCanvasSelection);
}

void CanvasSelection::syncCanvasModel()
{
    if (m_wall)
        m_wall->syncCanvasModel();
}

void CanvasSelection::onCanvasCardClicked(const QString &serial, Qt::KeyboardModifiers modifiers)
{
    if (serial.isEmpty() || !m_wall)
        return;
    syncCanvasModel();
    m_wall->canvas().applySelection({serial}, modifiers, true);
    applyCanvasSelectionMarks();
}

void CanvasSelection::onMarqueeFinished(const QStringList &serials, Qt::KeyboardModifiers modifiers,
                                        bool fromEmptyClick)
{
    if (fromEmptyClick || !m_wall)
        return;
    syncCanvasModel();
    m_wall->canvas().applySelection(serials, modifiers, false);
    applyCanvasSelectionMarks();
}

void CanvasSelection::selectAllCanvas()
{
    if (!m_wall)
        return;
    syncCanvasModel();
    m_wall->canvas().selectAll();
    applyCanvasSelectionMarks();
}

void CanvasSelection::invertCanvasSelection()
{
    if (!m_wall)
        return;
    syncCanvasModel();
    m_wall->canvas().invertSelection();
    applyCanvasSelectionMarks();
}

void CanvasSelection::clearCanvasSelection()
{
    if (m_wall && m_wall->canvas().clearSelection())
        applyCanvasSelectionMarks();
}

void CanvasSelection::applyCanvasSelectionMarks()
{
    if (!m_canvas || !m_wall)
        return;
    const QStringList &selection = m_wall->canvas().selection;
    GroupController *group = m_wall->groupController();
    if (group) {
        group->setTargetSerials(selection);
        QHash<QString, int> places;
        for (int i = 0; i < selection.size(); ++i) {
            if (!places.contains(selection.at(i)))
                places.insert(selection.at(i), i);
        }
        group->forEachDeviceCard([&places](const QPointer<VideoView> &card) {
            if (!card)
                return;
            const auto place = places.constFind(card->serial());
            const bool selected = place != places.cend();
            card->setSelectionOrder(selected, selected ? place.value() + 1 : 0);
        });
    }
    if (m_refreshScope)
        m_refreshScope();
    updateCanvasCountText();
}

void CanvasSelection::updateCanvasCountText()
{
    if (!m_bar || !m_area || !m_wall)
        return;
    const CanvasLayoutState &state = m_wall->canvas();
    const int cards = state.canvasSerials.size();
    const QString text = canvasCountText(cards, state.selection.size());

    m_bar->setSortHintEnabled(cards > 1);

    if (m_emptyState) {
        if (cards == 0) {
            // The hint is taken without the margins of the last placement.
            m_emptyState->setContentsMargins(0, 0, 0, 0);
            const EmptyStatePlacement place =
                emptyStatePlacement(m_area->viewport()->size(), m_emptyState->sizeHint());
            m_emptyState->setGeometry(place.geometry);
            m_emptyState->setContentsMargins(place.margins);
            m_emptyState->show();
            m_emptyState->raise();
        } else {
            m_emptyState->hide();
        }
    }

    const int size = m_binding ? m_binding->requestedCardSize() : m_bar->cardSize();
    m_bar->setCanvasInfo(cards, text, size);
    m_bar->setHorizontal(m_binding ? m_binding->isLandscape() : m_bar->isHorizontal());
}
