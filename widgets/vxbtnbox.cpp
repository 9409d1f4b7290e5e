#include "widgets/vxbtnbox.h"

#include "widgets/adbcommandpresets.h"
#include "widgets/flowlayout.h"
#include "widgets/vxdata.h"
#include "widgets/vxpopups.h"
#include "widgets/vxsurface.h"
#include "widgets/widgetslog.h"
#include "widgets/workbenchtheme.h"

#include <QAction>
#include <QDebug>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int itemMinimumHeight = 36;
constexpr int freeWidthMaximum = QWIDGETSIZE_MAX;

// The pop-up windows' drop shadow.
const QPoint shadowOffset(0, 2);
constexpr int shadowAlpha = 90;
constexpr qreal shadowBlurRadius = 16;

constexpr int scriptPopupMinimumWidth = 390;
constexpr int scriptPopupHeight = 200;

constexpr int quickMinimumWidth = 520;
constexpr int quickMinimumHeight = 156;
constexpr int quickMaximumHeight = 480;
constexpr int quickInitialWidth = 640;
constexpr int favouritesScrollMinimumHeight = 64;
constexpr int favouritesScrollMaximumHeight = 160;
constexpr int quickMarginH = 12;
constexpr int quickMarginV = 8;
constexpr int quickSpacing = 6;
constexpr int favouritesRows = 2;
constexpr int favouritesMinimumHeight = 40;
constexpr int presetsMinimumHeight = 36;

void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

QString normalisedMode(const QString &mode)
{
    return WorkbenchTheme::nameOf(WorkbenchTheme::modeFromName(mode));
}

// The frameless pop-up window both command windows are.
void makeCommandPopup(QWidget *window)
{
    window->hide();
    window->setProperty("workbenchToolWindow", true);
    window->setProperty("workbenchWindow", true);
    window->setStyleSheet(QString());
    window->setWindowFlags(window->windowFlags() | Qt::Popup | Qt::FramelessWindowHint
                           | Qt::NoDropShadowWindowHint);
    applyTranslucentShadow(window, shadowOffset, QColor(0, 0, 0, shadowAlpha), shadowBlurRadius);
}

} // namespace

// ---- vxBtnItem -------------------------------------------------------------------------------

vxBtnItem::vxBtnItem(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
    , m_menu(new QMenu(this))
    , m_deleteButton(new QToolButton(this))
{
    QAction *remove = m_menu->addAction(tr("删除该项"));
    applyWorkbenchMenuStyle(m_menu);

    m_deleteButton->setObjectName(QStringLiteral("commandDeleteButton"));
    m_deleteButton->setText(QStringLiteral("×"));
    m_deleteButton->setToolTip(tr("删除收藏命令"));
    m_deleteButton->setAccessibleName(tr("删除收藏命令：%1").arg(text));
    m_deleteButton->setFixedSize(vxBtnBox::defaultDeleteButtonSize,
                                 vxBtnBox::defaultDeleteButtonSize);
    m_deleteButton->setCursor(Qt::PointingHandCursor);
    m_deleteButton->hide();

    setProperty("commandPreset", true);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(itemMinimumHeight);
    setStyleSheet(QString());

    connect(m_deleteButton, &QToolButton::clicked, this, &vxBtnItem::deleteSelf);
    connect(remove, &QAction::triggered, this, &vxBtnItem::deleteSelf);
    connect(this, &QPushButton::clicked, this, [this] { emit btnClick(this); });
}

void vxBtnItem::deleteSelf()
{
    emit btnDelete(this);
    deleteLater();
}

void vxBtnItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && !m_noMenu) {
        m_menu->exec(event->globalPos());
        return;
    }
    QPushButton::mousePressEvent(event);
}

void vxBtnItem::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    m_deleteButton->move(width() - m_deleteButton->width(), 0);
}

// ---- vxBtnBox --------------------------------------------------------------------------------

vxBtnBox::vxBtnBox(QWidget *parent)
    : QWidget(parent)
    , m_layout(new FlowLayout(-1, -1, -1))
    , m_data(new vxData(this))
{
    setLayout(m_layout);
}

void vxBtnBox::load(const QString &path)
{
    m_translatePresets = false;
    qCDebug(lcWidgets) << "load1" << path;
    m_data->load(path);
    rebuild();
}

void vxBtnBox::rebuild()
{
    for (vxBtnItem *item : qAsConst(m_items)) {
        m_layout->removeWidget(item);
        item->deleteLater();
    }
    m_items.clear();

    for (const QString &name : qAsConst(m_data->order)) {
        const QString text = m_translatePresets ? AdbCommandPresets::label(name) : name;
        auto *item = new vxBtnItem(text, this);
        item->setProperty("commandKey", name);
        item->setValue(m_data->values.value(name));
        const bool danger = name == QStringLiteral("关机") || name == QStringLiteral("重启");
        item->setProperty("dangerAction", danger);
        if (danger) {
            item->setObjectName(QStringLiteral("dangerButton"));
        }
        repolish(item);
        item->setNoMenu(m_noMenu);
        if (m_deleteButtonSize >= 1) {
            item->deleteButton()->setFixedSize(m_deleteButtonSize, m_deleteButtonSize);
            item->deleteButton()->move(item->width() - m_deleteButtonSize, 0);
        }
        item->setProperty("deletableCommand", m_deletable);
        item->deleteButton()->setVisible(m_deletable);
        repolish(item);
        m_layout->addWidget(item);
        m_items.append(item);
        connect(item, &vxBtnItem::btnDelete, this, &vxBtnBox::removeItem);
        connect(item, &vxBtnItem::btnClick, this, [this](vxBtnItem *clicked) {
            emit btnClick(clicked->property("commandKey").toString(), clicked->value());
        });
    }
    emit contentChanged();
}

void vxBtnBox::removeItem(QWidget *item)
{
    auto *button = qobject_cast<vxBtnItem *>(item);
    if (!button) {
        return;
    }
    m_layout->removeWidget(button);
    m_items.removeOne(button);
    const QString name = button->property("commandKey").toString();
    m_data->order.removeAll(name);
    m_data->values.remove(name);
    m_data->save();
    button->deleteLater();
    emit contentChanged();
}

void vxBtnBox::setDeletable(bool on)
{
    m_deletable = on;
    for (vxBtnItem *item : qAsConst(m_items)) {
        item->setProperty("deletableCommand", on);
        item->deleteButton()->setVisible(on);
        repolish(item);
    }
}

int vxBtnBox::spacingOrStyle(int spacing, Qt::Orientation orientation) const
{
    if (spacing >= 0) {
        return spacing;
    }
    return style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, orientation);
}

void vxBtnBox::applyColumnWidths(int width)
{
    if (m_items.isEmpty()) {
        return;
    }
    if (m_columns > 0) {
        if (width <= 0) {
            return;
        }
        const int spacing = spacingOrStyle(m_layout->horizontalSpacing(), Qt::Horizontal);
        const QMargins margins = m_layout->contentsMargins();
        const int gaps = m_columns >= 2 && spacing > 0 ? spacing * (m_columns - 1) : 0;
        const int available = width - gaps - margins.left() - margins.right() - 1;
        int itemWidth = std::max(available, 1) / m_columns;
        if (itemWidth < 2) {
            itemWidth = 1;
        }
        for (vxBtnItem *item : qAsConst(m_items)) {
            item->setFixedWidth(itemWidth);
            item->updateGeometry();
        }
        m_layout->invalidate();
    } else {
        for (vxBtnItem *item : qAsConst(m_items)) {
            if (item->minimumWidth() != 0 || item->maximumWidth() != freeWidthMaximum) {
                item->setMinimumWidth(0);
                item->setMaximumWidth(freeWidthMaximum);
                item->updateGeometry();
            }
        }
        m_layout->invalidate();
    }
    m_layout->activate();
}

int vxBtnBox::heightForRows(int width, int rows)
{
    if (rows <= 0 || m_items.isEmpty()) {
        return 0;
    }
    applyColumnWidths(width);
    // The height the flow layout gives an item: its size hint within its minimum height, so that
    // two rows here are two rows there.
    int itemHeight = 0;
    for (const vxBtnItem *item : qAsConst(m_items)) {
        itemHeight =
            std::max(itemHeight, item->sizeHint().expandedTo(item->minimumSize()).height());
    }
    const int spacing = spacingOrStyle(m_layout->verticalSpacing(), Qt::Vertical);
    return rows * itemHeight + (rows >= 2 && spacing > 0 ? spacing * (rows - 1) : 0);
}

void vxBtnBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyColumnWidths(width());
}

// ---- vxBtnBox1 -------------------------------------------------------------------------------

vxBtnBox1::vxBtnBox1(QWidget *parent)
    : QWidget(parent)
{ }

void vxBtnBox1::init(const QString &scriptDir)
{
    m_scriptDir = scriptDir;
    makeCommandPopup(this);
    setMinimumWidth(scriptPopupMinimumWidth);
    setMinimumHeight(scriptPopupHeight);
    setFixedHeight(scriptPopupHeight);
    setContentsMargins(0, 0, 0, 0);

    m_box = new vxBtnBox;
    m_box->setNoMenu(true);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(m_box);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll);

    connect(m_box, &vxBtnBox::btnClick, this, &vxBtnBox1::btnClick);
    setThemeMode(WorkbenchTheme::instance()->modeName(), true);
}

void vxBtnBox1::setThemeMode(const QString &mode, bool force)
{
    const QString normalised = normalisedMode(mode);
    if (!force && normalised == m_themeMode) {
        return;
    }
    m_themeMode = normalised;
    setProperty("themeMode", normalised);
    WorkbenchTheme::instance()->applyToWidget(this, true);
}

void vxBtnBox1::paintEvent(QPaintEvent *)
{
    paintStyledBackground(this);
}

// ---- vxBtnBox2 -------------------------------------------------------------------------------

vxBtnBox2::vxBtnBox2(QWidget *parent)
    : QWidget(parent)
{ }

void vxBtnBox2::init(const QString &dataFile, const QStringList &presetKeys,
                     const QStringList &presetCommands)
{
    m_dataFile = dataFile;
    makeCommandPopup(this);
    setMinimumWidth(quickMinimumWidth);
    setMinimumHeight(quickMinimumHeight);
    setMaximumHeight(quickMaximumHeight);
    resize(quickInitialWidth, defaultHeight);
    setContentsMargins(0, 0, 0, 0);

    m_favourites = new vxBtnBox;
    m_presets = new vxBtnBox(this);
    m_favourites->flowLayout()->setContentsMargins(0, 0, 0, 0);
    m_presets->flowLayout()->setContentsMargins(0, 0, 0, 0);

    m_favourites->setColumns(0);
    m_favourites->applyColumnWidths(m_favourites->width());
    m_favourites->setDeletable(false);
    for (vxBtnBox *box : {m_favourites, m_presets}) {
        box->setProperty("adbCommandPreset", true);
        box->setNoMenu(true);
    }
    m_presets->setTranslatePresets(true);
    m_presets->model()->setItems(presetKeys, presetCommands);
    m_presets->rebuild();

    m_favouritesScroll = new QScrollArea(this);
    m_favouritesScroll->setObjectName(QStringLiteral("commandPresetScroll"));
    m_favouritesScroll->setAccessibleName(tr("收藏命令列表"));
    m_favouritesScroll->setFrameShape(QFrame::NoFrame);
    m_favouritesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_favouritesScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_favouritesScroll->setMinimumHeight(favouritesScrollMinimumHeight);
    m_favouritesScroll->setMaximumHeight(favouritesScrollMaximumHeight);
    m_favouritesScroll->setWidgetResizable(true);
    m_favouritesScroll->setWidget(m_favourites);
    m_favouritesScroll->setContentsMargins(0, 0, 0, 0);
    m_favouritesScroll->viewport()->setAutoFillBackground(false);

    auto *presetsTitle = new QLabel(tr("设备控制"), this);
    auto *favouritesTitle = new QLabel(tr("收藏命令"), this);
    presetsTitle->setObjectName(QStringLiteral("sectionTitle"));
    favouritesTitle->setObjectName(QStringLiteral("sectionTitle"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(quickMarginH, quickMarginV, quickMarginH, quickMarginV);
    layout->setSpacing(quickSpacing);
    layout->addWidget(presetsTitle);
    layout->addWidget(m_presets);
    layout->addSpacing(0);
    layout->addWidget(favouritesTitle);
    layout->addWidget(m_favouritesScroll);

    connect(m_presets, &vxBtnBox::btnClick, this, &vxBtnBox2::btnClick);
    connect(m_favourites, &vxBtnBox::btnClick, this, &vxBtnBox2::btnClick2);
    fitContent();
}

void vxBtnBox2::fitContent()
{
    QLayout *windowLayout = layout();
    if (!m_favourites || !m_favouritesScroll || !windowLayout) {
        return;
    }
    windowLayout->activate();
    const QMargins margins = windowLayout->contentsMargins();
    const int innerWidth = std::max(1, width() - margins.left() - margins.right());
    m_favourites->setColumns(0);

    int usedWidth = innerWidth;
    int contentHeight = 0;
    int viewHeight = 0;
    const auto measure = [&](int boxWidth) {
        contentHeight = std::max(favouritesMinimumHeight,
                                 std::max(0, m_favourites->flowLayout()->heightForWidth(boxWidth)));
        viewHeight = std::max(favouritesMinimumHeight,
                              m_favourites->heightForRows(boxWidth, favouritesRows));
    };
    measure(usedWidth);
    if (viewHeight < contentHeight) {
        usedWidth =
            std::max(1, innerWidth - m_favouritesScroll->verticalScrollBar()->sizeHint().width());
        measure(usedWidth);
    }
    m_favouritesScroll->setVerticalScrollBarPolicy(
        contentHeight > viewHeight ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_favourites->setFixedWidth(usedWidth);
    m_favourites->setFixedHeight(contentHeight);
    m_favouritesScroll->setFixedHeight(viewHeight);

    m_presets->setFixedHeight(
        std::max(presetsMinimumHeight, m_presets->flowLayout()->heightForWidth(innerWidth)));
    windowLayout->invalidate();
    windowLayout->activate();
    resize(width(), defaultHeight);
}

void vxBtnBox2::setThemeMode(const QString &mode)
{
    const QString normalised = normalisedMode(mode);
    if (normalised == m_themeMode) {
        return;
    }
    m_themeMode = normalised;
    setProperty("themeMode", normalised);
    setStyleSheet(WorkbenchTheme::instance()->styleSheet());
    repolish(this);
    for (QWidget *child : findChildren<QWidget *>()) {
        repolish(child);
    }
}

void vxBtnBox2::paintEvent(QPaintEvent *)
{
    paintStyledBackground(this);
}
