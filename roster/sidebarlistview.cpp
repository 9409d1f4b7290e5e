#include "roster/sidebarlistview.h"

#include "roster/devicelistmodel.h"
#include "roster/sidebarrowdelegate.h"
#include "widgets/workbenchtheme.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

using namespace DeviceListColumns;

const char scrollActiveProperty[] = "deviceListScrollActive";

} // namespace

DeviceSidebarView::DeviceSidebarView(QWidget *parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("deviceTableView"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setShowGrid(false);
    setWordWrap(false);
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setProperty(scrollActiveProperty, false);
    verticalHeader()->setDefaultSectionSize(rowHeightPx);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new DeviceSidebarDelegate(this));
    setAccessibleName(QCoreApplication::translate("mainwin", "设备列表"));
    setAccessibleDescription(QCoreApplication::translate(
        "mainwin",
        "先勾选或取消一台，再按住 Shift "
        "点击另一台，将当前列表中间的设备统一勾选或取消；空格切换当前行。"));
    setContextMenuPolicy(Qt::CustomContextMenu);

    // The rows' colours follow the theme at once; the rows' data stays as it is.
    connect(
        WorkbenchTheme::instance(), &WorkbenchTheme::themeChanged, this,
        [this] { viewport()->update(); }, Qt::QueuedConnection);
}

DeviceSidebarView::~DeviceSidebarView() = default;

void DeviceSidebarView::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    setColumnWidth(checkColumn, checkColumnWidthPx);
    setColumnHidden(numberColumn, true);
    horizontalHeader()->setSectionResizeMode(nameColumn, QHeaderView::Fixed);
    setColumnWidth(stateColumn, stateColumnWidthPx);
    setColumnHidden(transportColumn, true);
}

bool DeviceSidebarView::isCheckArea(const QModelIndex &index, Qt::KeyboardModifiers modifiers) const
{
    return index.isValid() && (index.column() == checkColumn || (modifiers & Qt::ShiftModifier));
}

void DeviceSidebarView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (event->button() == Qt::LeftButton && isCheckArea(index, event->modifiers())) {
        m_gestureArmed = true;
        m_pressIndex = index.sibling(index.row(), checkColumn);
        m_gestureShift = event->modifiers() & Qt::ShiftModifier;
        setFocus(Qt::MouseFocusReason);
        if (selectionModel())
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        event->accept();
        return;
    }
    m_gestureArmed = false;
    QTableView::mousePressEvent(event);
}

void DeviceSidebarView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_gestureArmed) {
        // No drag selection while a check gesture is under way.
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void DeviceSidebarView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_gestureArmed) {
        QTableView::mouseReleaseEvent(event);
        return;
    }
    m_gestureArmed = false;
    const QPersistentModelIndex pressed = m_pressIndex;
    m_pressIndex = QPersistentModelIndex();
    const QModelIndex released = indexAt(event->pos());
    if (pressed.isValid() && released.isValid() && pressed.row() == released.row()
        && (m_gestureShift || released.column() == checkColumn))
        toggleRange(pressed, m_gestureShift);
    event->accept();
}

void DeviceSidebarView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (event->button() == Qt::LeftButton && isCheckArea(index, event->modifiers())) {
        // The first click of the pair has toggled already; the release only disarms.
        m_gestureArmed = true;
        m_pressIndex = QPersistentModelIndex();
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void DeviceSidebarView::keyPressEvent(QKeyEvent *event)
{
    constexpr Qt::KeyboardModifiers otherModifiers =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event->key() == Qt::Key_Space && currentIndex().isValid()
        && !(event->modifiers() & otherModifiers)) {
        if (!event->isAutoRepeat())
            toggleRange(currentIndex(), event->modifiers() & Qt::ShiftModifier);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DeviceSidebarView::toggleRange(const QModelIndex &index, bool extend)
{
    const QAbstractItemModel *list = model();
    if (!list || !index.isValid() || index.model() != list)
        return;
    const QModelIndex row = list->index(index.row(), checkColumn);
    if (!(list->flags(row) & Qt::ItemIsUserCheckable) || !m_checkCallback)
        return;
    if (!extend || !m_anchor.isValid() || m_anchor.model() != list) {
        m_anchor = row;
        m_targetChecked = !row.data(DeviceSelectedRole).toBool();
    }
    const int first = std::min(m_anchor.row(), row.row());
    const int last = std::max(m_anchor.row(), row.row());
    QStringList serials;
    for (int r = first; r <= last; ++r) {
        const QModelIndex cell = list->index(r, checkColumn);
        const QString serial = cell.data(DeviceSerialRole).toString();
        if ((list->flags(cell) & Qt::ItemIsUserCheckable) && !serial.isEmpty())
            serials << serial;
    }
    if (!serials.isEmpty())
        m_checkCallback(serials, m_targetChecked);
}
