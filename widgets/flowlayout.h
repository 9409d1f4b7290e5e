#pragma once

#include <QHash>
#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>
#include <QStyle>

// A layout with two modes.
//
// Flow mode (the default): items are placed left to right at their size hints and wrap to a new
// line when the next one would pass the right edge. A spacing of -1 means the style's spacing:
// the parent widget's pixel metric, the parent layout's spacing, or, without parent, the item
// widget's style spacing between two push buttons.
//
// Grid mode, switched on by the first setCellMap: each mapped widget is put in its cell of a grid
// of fixed cells, and the layout's height is that of the whole grid whether or not every cell
// holds a widget. Widgets that are not mapped, or mapped outside the grid, are left where they are.
//
// While the batch update flag is set the layout places nothing and its height for any width is 0,
// so a caller can change many widgets without a pass per change. GUI thread only.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget *parent, int margin = -1, int hSpacing = -1, int vSpacing = -1);
    explicit FlowLayout(int margin = -1, int hSpacing = -1, int vSpacing = -1);
    // Deletes the items, not their widgets.
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect &rect) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    // The spacing as constructed when not negative, else the parent's (see above); -1 without
    // parent.
    int horizontalSpacing() const;
    int verticalSpacing() const;
    void setVerticalSpacing(int spacing) { m_vSpacing = spacing; }

    bool isBatchUpdate() const { return m_batchUpdate; }
    void setBatchUpdate(bool on) { m_batchUpdate = on; }

    bool isGridMode() const { return m_gridMode; }
    // Grid mode on: slotCount cells (at least 0) of cellSize; cells maps widgets to cell indexes.
    void setCellMap(int slotCount, const QSize &cellSize, const QHash<QWidget *, int> &cells);

    // Puts the items in the order of the given widgets: every item's widget exactly once, or
    // nothing changes and the result is false. The current order is accepted without a relayout.
    bool reorderWidgets(const QList<QWidget *> &widgets);
    // Moves the widget's item to just before the target's item; false when either is missing.
    bool moveWidgetBefore(QWidget *widget, QWidget *target);

private:
    int doLayout(const QRect &rect, bool place) const;
    int doGridLayout(const QRect &effective, bool place) const;
    int smartSpacing(QStyle::PixelMetric metric) const;
    void forgetWidgetOf(QLayoutItem *item);

    bool m_batchUpdate = false;
    QList<QLayoutItem *> m_items;
    int m_hSpacing;
    int m_vSpacing;
    bool m_gridMode = false;
    int m_slotCount = 0;
    QSize m_cellSize;
    QHash<QWidget *, int> m_cells;
};
