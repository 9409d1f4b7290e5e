#include "widgets/flowlayout.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(QWidget *parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent)
    , m_hSpacing(hSpacing)
    , m_vSpacing(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int hSpacing, int vSpacing)
    : m_hSpacing(hSpacing)
    , m_vSpacing(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout()
{
    while (!m_items.isEmpty()) {
        QLayoutItem *item = m_items.takeFirst();
        forgetWidgetOf(item);
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int FlowLayout::count() const
{
    return m_items.size();
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size()) {
        return nullptr;
    }
    QLayoutItem *item = m_items.takeAt(index);
    forgetWidgetOf(item);
    return item;
}

void FlowLayout::forgetWidgetOf(QLayoutItem *item)
{
    if (item && item->widget()) {
        m_cells.remove(item->widget());
    }
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

QSize FlowLayout::minimumSize() const
{
    const QMargins margins = contentsMargins();
    const QSize marginSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    if (m_gridMode) {
        return (m_slotCount > 0 ? m_cellSize : QSize(0, 0)) + marginSize;
    }
    QSize size;
    for (const QLayoutItem *item : m_items) {
        size = size.expandedTo(item->minimumSize());
    }
    return size + marginSize;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), false);
}

int FlowLayout::horizontalSpacing() const
{
    return m_hSpacing >= 0 ? m_hSpacing : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    return m_vSpacing >= 0 ? m_vSpacing : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

int FlowLayout::smartSpacing(QStyle::PixelMetric metric) const
{
    QObject *owner = parent();
    if (!owner) {
        return -1;
    }
    if (owner->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(owner);
        return widget->style()->pixelMetric(metric, nullptr, widget);
    }
    return static_cast<QLayout *>(owner)->spacing();
}

void FlowLayout::setCellMap(int slotCount, const QSize &cellSize,
                            const QHash<QWidget *, int> &cells)
{
    m_gridMode = true;
    m_slotCount = std::max(0, slotCount);
    m_cellSize = cellSize;
    m_cells = cells;
    invalidate();
}

bool FlowLayout::reorderWidgets(const QList<QWidget *> &widgets)
{
    if (widgets.size() != m_items.size()) {
        return false;
    }
    QHash<QWidget *, QLayoutItem *> itemOf;
    for (QLayoutItem *item : qAsConst(m_items)) {
        if (!item->widget()) {
            return false;
        }
        itemOf.insert(item->widget(), item);
    }
    QList<QLayoutItem *> reordered;
    reordered.reserve(widgets.size());
    for (QWidget *widget : widgets) {
        QLayoutItem *item = itemOf.take(widget);
        if (!item) {
            return false;
        }
        reordered.append(item);
    }
    if (reordered != m_items) {
        m_items = reordered;
        invalidate();
    }
    return true;
}

bool FlowLayout::moveWidgetBefore(QWidget *widget, QWidget *target)
{
    if (!widget || !target || widget == target || m_items.isEmpty()) {
        return false;
    }
    int from = -1;
    int to = -1;
    for (int i = 0; i < m_items.size(); ++i) {
        QWidget *itemWidget = m_items.at(i)->widget();
        if (itemWidget == widget) {
            from = i;
        }
        if (itemWidget == target) {
            to = i;
        }
    }
    if (from < 0 || to < 0) {
        return false;
    }
    QLayoutItem *item = m_items.takeAt(from);
    m_items.insert(from < to ? to - 1 : to, item);
    invalidate();
    return true;
}

int FlowLayout::doLayout(const QRect &rect, bool place) const
{
    if (m_batchUpdate) {
        return 0;
    }
    const QMargins margins = contentsMargins();
    const QRect effective =
        rect.adjusted(margins.left(), margins.top(), -margins.right(), -margins.bottom());
    if (m_gridMode) {
        return doGridLayout(effective, place);
    }

    const int hSpacing = horizontalSpacing();
    const int vSpacing = verticalSpacing();
    int x = effective.x();
    int y = effective.y();
    int lineHeight = 0;
    for (QLayoutItem *item : m_items) {
        const QWidget *widget = item->widget();
        const QStyle *style = widget ? widget->style() : QApplication::style();
        int spaceX = hSpacing;
        if (spaceX == -1) {
            spaceX = style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                          Qt::Horizontal);
        }
        int spaceY = vSpacing;
        if (spaceY == -1) {
            spaceY = style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                          Qt::Vertical);
        }
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + spaceX;
        if (nextX - spaceX > effective.right() && lineHeight > 0) {
            x = effective.x();
            y = y + lineHeight + spaceY;
            nextX = x + hint.width() + spaceX;
            lineHeight = 0;
        }
        if (place) {
            item->setGeometry(QRect(QPoint(x, y), hint));
        }
        x = nextX;
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y() + margins.bottom();
}

int FlowLayout::doGridLayout(const QRect &effective, bool place) const
{
    const QMargins margins = contentsMargins();
    if (m_slotCount == 0 || m_cellSize.isEmpty()) {
        return margins.top() + margins.bottom();
    }
    const int hs = std::max(0, horizontalSpacing());
    const int vs = std::max(0, verticalSpacing());
    const int columns =
        std::max(1, (hs + std::max(0, effective.width() - 1)) / (hs + m_cellSize.width()));
    const int rows = (m_slotCount + columns - 1) / columns;
    if (place) {
        for (QLayoutItem *item : m_items) {
            const auto cell = m_cells.constFind(item->widget());
            if (!item->widget() || cell == m_cells.constEnd() || *cell < 0
                || *cell >= m_slotCount) {
                continue;
            }
            const int x = effective.x() + (*cell % columns) * (m_cellSize.width() + hs);
            const int y = effective.y() + (*cell / columns) * (m_cellSize.height() + vs);
            item->setGeometry(QRect(QPoint(x, y), m_cellSize));
        }
    }
    return margins.top() + rows * m_cellSize.height() + (rows - 1) * vs + margins.bottom();
}
