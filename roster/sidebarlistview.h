#pragma once

#include <QPersistentModelIndex>
#include <QStringList>
#include <QTableView>

#include <functional>

class QAbstractItemModel;

// The sidebar's device list: one card line per phone (painted by DeviceSidebarDelegate) over the
// filter proxy. Presses on the check box column, Shift-presses anywhere and the space bar are
// check gestures: they never change the model, but hand the serials and the wanted state to the
// check callback, which ticks or unticks the phones in group control; the list shows the result
// after the next rebuild.
//
//   press on a check area -> armed -> release in the same row (in the check column, or anywhere
//   with Shift) toggles; a double click there toggles no second time and emits no doubleClicked.
//   A plain toggle sets the anchor and the state (the inverse of the row's tick); Shift applies
//   that state to every tickable row from the anchor to the row. Rows that cannot be ticked
//   (offline, connecting, error) are skipped. Space toggles the current row (Shift: the range);
//   auto-repeats are swallowed, and Space with Ctrl, Alt or Meta goes to the table view.
//
// Every other press, click, double click and key is the table view's, so clicked, doubleClicked
// and customContextMenuRequested reach whoever connects them. The view repaints itself when the
// workbench theme changes. GUI thread.
class DeviceSidebarView : public QTableView
{
    Q_OBJECT

public:
    using CheckCallback = std::function<void(const QStringList &serials, bool checked)>;

    static constexpr int checkColumnWidthPx = 24;
    static constexpr int stateColumnWidthPx = 30;
    static constexpr int rowHeightPx = 40;

    // Sets the view up as the sidebar's list ("deviceTableView", no headers and no grid, hover
    // tracking, no scroll bars until the footer turns the vertical one on, rows of 40 pixels,
    // its own delegate, a custom context menu, the accessible name and description).
    explicit DeviceSidebarView(QWidget *parent = nullptr);
    ~DeviceSidebarView() override;

    // Shows the model (the filter proxy) with the sidebar's columns: the check box 24, the name
    // (fixed; its width is the list's), the state glyph 30; the number and transport hidden.
    void setModel(QAbstractItemModel *model) override;

    void setCheckCallback(CheckCallback callback) { m_checkCallback = std::move(callback); }
    bool hasCheckCallback() const { return bool(m_checkCallback); }

    // Toggles the index's row, or with extend the stretch from the anchor to it, as above.
    void toggleRange(const QModelIndex &index, bool extend);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // A left press or double click here starts a check gesture.
    bool isCheckArea(const QModelIndex &index, Qt::KeyboardModifiers modifiers) const;

    CheckCallback m_checkCallback;
    QPersistentModelIndex m_anchor;
    QPersistentModelIndex m_pressIndex;
    bool m_targetChecked = false;
    bool m_gestureShift = false;
    bool m_gestureArmed = false;
};
