#include "widgets/vxpopups.h"

#include "widgets/vxsurface.h"
#include "widgets/widgetslog.h"
#include "widgets/workbenchtheme.h"

#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int popListMarginsPx = 5;
constexpr int popListShadowBlur = 10;
constexpr int panelShadowBlur = 16;
constexpr int panelShadowAlpha = 90;
const QPoint panelShadowOffset(0, 2);
const char workbenchTableProperty[] = "workbenchTable";
const char themeBoundProperty[] = "workbenchThemeBound";

void setMarginsOf(QWidget *widget, int px)
{
    widget->setContentsMargins(px, px, px, px);
}

} // namespace

vxPopList::vxPopList(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    auto *inner = new QWidget(this);
    inner->setAutoFillBackground(true);
    inner->setProperty(workbenchTableProperty, true);
    inner->setStyleSheet(QString());
    outer->addWidget(inner);
    auto *innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(popListMarginsPx, popListMarginsPx, popListMarginsPx,
                                    popListMarginsPx);

    m_table = new QTableWidget(inner);
    m_table->setColumnCount(1);
    m_table->setRowCount(0);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(false);
    m_table->setFixedWidth(widthPx);
    m_table->setColumnWidth(0, widthPx);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setProperty(workbenchTableProperty, true);
    m_table->setStyleSheet(QString());
    innerLayout->addWidget(m_table);
    connect(
        m_table, &QTableWidget::cellClicked, this,
        [this](int row, int) {
            QTableWidgetItem *item = m_table->item(row, 0);
            const QString text = item ? item->text() : QString();
            qCDebug(lcWidgets) << "点击项:" << text;
            Q_EMIT itemClick(text);
        },
        Qt::DirectConnection);

    setWindowFlags(windowFlags() | Qt::ToolTip | Qt::FramelessWindowHint
                   | Qt::NoDropShadowWindowHint);
    applyTranslucentShadow(this, QPoint(0, 0), QColor(QStringLiteral("#aaaaaa")),
                           popListShadowBlur);
    setMarginsOf(this, popListMarginsPx);
    outer->setContentsMargins(0, 0, 0, 0);
    setThemeMode(WorkbenchTheme::instance()->modeName(), true);
}

void vxPopList::setThemeMode(const QString &mode, bool force)
{
    const QString name = WorkbenchTheme::nameOf(WorkbenchTheme::modeFromName(mode));
    if (!force && name == m_themeMode) {
        return;
    }
    m_themeMode = name;
    setProperty("themeMode", name);
    WorkbenchTheme::instance()->applyToWidget(this, true);
}

vxPopWin_MainWidget::vxPopWin_MainWidget(QWidget *parent)
    : QWidget(parent)
{
    setProperty("workbenchToolWindow", true);
    setProperty("workbenchWindow", true);
    QWidget *popup = window();
    popup->setProperty("workbenchToolWindow", true);
    popup->setProperty("workbenchWindow", true);
    popup->setWindowFlags(popup->windowFlags() | Qt::Popup | Qt::FramelessWindowHint
                          | Qt::NoDropShadowWindowHint);
    applyTranslucentShadow(popup, panelShadowOffset, QColor(0, 0, 0, panelShadowAlpha),
                           panelShadowBlur);
    setMarginsOf(popup, 0);
    if (popup->layout()) {
        popup->layout()->setContentsMargins(0, 0, 0, 0);
    }
    setMarginsOf(this, 0);
}

void vxPopWin_MainWidget::paintEvent(QPaintEvent *)
{
    paintStyledBackground(this);
}

void paintStyledBackground(QWidget *widget)
{
    if (!widget) {
        return;
    }
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

QPoint clampedPopupPosition(const QPoint &below, const QPoint &above, const QSize &popup,
                            const QRect &area, int margin)
{
    const int x = std::max(
        area.left() + margin,
        std::min(below.x() - popup.width() / 2, area.right() + 1 - margin - popup.width()));
    int y = below.y();
    if (area.bottom() + 1 < below.y() + popup.height() + margin) {
        y = above.y() - popup.height();
    }
    y = std::max(area.top() + margin, std::min(y, area.bottom() - margin - popup.height() + 1));
    return QPoint(x, y);
}

void clampPopupPosition(const QPoint &below, const QPoint &above, QWidget *popup, const QRect &area,
                        int margin)
{
    if (popup) {
        popup->move(clampedPopupPosition(below, above, popup->size(), area, margin));
    }
}

void collectSubmenus(QMenu *menu, QList<QMenu *> &menus)
{
    if (!menu) {
        return;
    }
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (QMenu *submenu = action->menu()) {
            menus.append(submenu);
            collectSubmenus(submenu, menus);
        }
    }
}

void applyWorkbenchMenuStyle(QMenu *menu)
{
    if (!menu) {
        return;
    }
    QList<QMenu *> menus {menu};
    collectSubmenus(menu, menus);
    WorkbenchTheme *theme = WorkbenchTheme::instance();
    for (QMenu *each : qAsConst(menus)) {
        each->setStyleSheet(theme->styleSheet());
        if (!each->property(themeBoundProperty).toBool()) {
            each->setProperty(themeBoundProperty, true);
            QObject::connect(theme, &WorkbenchTheme::themeChanged, each, [each, theme] {
                each->setStyleSheet(theme->styleSheet());
                each->style()->unpolish(each);
                each->style()->polish(each);
                each->update();
            });
        }
        each->setWindowFlags(each->windowFlags() | Qt::FramelessWindowHint
                             | Qt::NoDropShadowWindowHint);
        applyTranslucentShadow(each, panelShadowOffset, QColor(0, 0, 0, panelShadowAlpha),
                               panelShadowBlur);
    }
}
