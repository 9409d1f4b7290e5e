#include "wall/fleetscopebar.h"

#include "wall/devicecounttext.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>

namespace {

const QString kAll = QStringLiteral("全部");
const QString kUngrouped = QStringLiteral("未分组");
const QString kAllDevices = QStringLiteral("全部设备");
const QString kScopeSeparator = QStringLiteral(" · ");

constexpr int kOuterMargins[4] = {12, 5, 10, 5};
constexpr int kOuterSpacingPx = 4;
constexpr int kActionSpacingPx = 8;
constexpr int kCompactActionSpacingPx = 3;
constexpr int kCanvasSpacingPx = 8;
constexpr int kSeparatorMinHeightPx = 20;
constexpr int kBadgeMinWidthPx = 62;
constexpr int kSizeLabelMinWidthPx = 48;
constexpr int kChipElideReservePx = 14;
constexpr int kChipElideMinPx = 20;
// The least a group name keeps when nothing else gives way.
constexpr int kGroupElideMinPx = 40;

} // namespace

FleetScopeBar::FleetScopeBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fleetScopeBar"));
    setAttribute(Qt::WA_StyledBackground, true);
    setAccessibleName(tr("设备作用域"));
    setFixedHeight(kOneRowHeightPx);

    m_outer = new QVBoxLayout(this);
    m_outer->setSizeConstraint(QLayout::SetNoConstraint);
    m_outer->setContentsMargins(kOuterMargins[0], kOuterMargins[1], kOuterMargins[2],
                                kOuterMargins[3]);
    m_outer->setSpacing(kOuterSpacingPx);
    m_actions = new QHBoxLayout();
    m_actions->setObjectName(QStringLiteral("fleetActionsLayout"));
    m_actions->setContentsMargins(0, 0, 0, 0);
    m_actions->setSpacing(kActionSpacingPx);
    m_outer->addLayout(m_actions);

    m_start = makeButton("scopeBatchButton", tr("开始投屏"), tr("为画布蓝框选中的设备开始投屏"));
    connect(m_start, &QToolButton::clicked, this, &FleetScopeBar::startCastingRequested);
    m_stop = makeButton("scopeBatchButton", tr("关闭投屏"), tr("关闭画布蓝框选中设备的投屏"));
    connect(m_stop, &QToolButton::clicked, this, &FleetScopeBar::stopCastingRequested);
    m_smallWindow = makeButton("scopeSmallWindowButton", tr("小窗口控制"), tr("小窗口控制"));
    m_smallWindow->setCheckable(true);
    m_smallWindow->setToolTip(
        tr("勾选后可直接在工作台小窗口（设备卡片）上操作；点开的大窗口始终可以直接控制"));
    connect(m_smallWindow, &QToolButton::toggled, this, [this](bool on) {
        m_smallWindowChecked = on;
        emit smallWindowControlToggled(on);
    });

    m_separator = new QFrame(this);
    m_separator->setObjectName(QStringLiteral("scopeActionSeparator"));
    m_separator->setFrameShape(QFrame::VLine);
    m_separator->setFixedWidth(1);
    m_separator->setMinimumHeight(kSeparatorMinHeightPx);
    m_actions->addWidget(m_separator);

    m_selectAll = makeButton("scopeBatchButton", tr("全选"), tr("全选画布卡片"));
    connect(m_selectAll, &QToolButton::clicked, this, &FleetScopeBar::selectAllRequested);
    m_invert = makeButton("scopeBatchButton", tr("反选"), tr("反选画布卡片"));
    connect(m_invert, &QToolButton::clicked, this, &FleetScopeBar::invertSelectionRequested);
    m_clear = makeButton("scopeClearButton", tr("清空选择"), tr("清除设备选择"));
    m_clear->setFocusPolicy(Qt::TabFocus);
    connect(m_clear, &QToolButton::clicked, this, &FleetScopeBar::clearSelectionRequested);

    // The scope labels, in one piece that can move to the second row.
    m_scopeInfo = new QWidget(this);
    m_scopeInfo->setObjectName(QStringLiteral("scopeInfo"));
    m_scopeLayout = new QHBoxLayout(m_scopeInfo);
    m_scopeLayout->setContentsMargins(0, 0, 0, 0);
    m_scopeLayout->setSpacing(kActionSpacingPx);
    m_primary = new QLabel(tr("分组：%1").arg(displayName(kAll)), m_scopeInfo);
    m_primary->setObjectName(QStringLiteral("scopePrimary"));
    m_scopeLayout->addWidget(m_primary);
    m_filterChip = new QLabel(m_scopeInfo);
    m_filterChip->setObjectName(QStringLiteral("scopeFilterChip"));
    m_filterChip->setMaximumWidth(kChipMaxWidthPx);
    m_filterChip->hide();
    m_scopeLayout->addWidget(m_filterChip);
    m_selectedBadge = new QLabel(tr("已选 %1").arg(0), m_scopeInfo);
    m_selectedBadge->setObjectName(QStringLiteral("scopeSelectedBadge"));
    m_selectedBadge->setAlignment(Qt::AlignCenter);
    m_selectedBadge->setMinimumWidth(kBadgeMinWidthPx);
    m_scopeLayout->addWidget(m_selectedBadge);
    m_executable = new QLabel(tr("可执行 %1").arg(0), m_scopeInfo);
    m_executable->setObjectName(QStringLiteral("scopeExecutable"));
    m_scopeLayout->addWidget(m_executable);
    m_unavailable = new QLabel(tr("不可执行 %1").arg(0), m_scopeInfo);
    m_unavailable->setObjectName(QStringLiteral("scopeUnavailable"));
    m_scopeLayout->addWidget(m_unavailable);
    m_actions->addWidget(m_scopeInfo);
    m_actions->addStretch(1);

    buildCanvasControls();
    m_actions->addWidget(m_canvasControls);
    m_secondRow = new QHBoxLayout();
    m_secondRow->setObjectName(QStringLiteral("fleetSecondRow"));
    m_secondRow->setContentsMargins(0, 0, 0, 0);
    m_secondRow->setSpacing(kActionSpacingPx);
    m_secondRow->addStretch(1);
    m_outer->addLayout(m_secondRow);

    setTabOrder(m_start, m_stop);
    setTabOrder(m_stop, m_smallWindow);
    setTabOrder(m_smallWindow, m_selectAll);
    setTabOrder(m_selectAll, m_invert);
    setTabOrder(m_invert, m_clear);
    setTabOrder(m_clear, m_portrait);
    setTabOrder(m_portrait, m_landscape);
    setTabOrder(m_landscape, m_sizeSlider);

    m_sortHintTimer = new QTimer(this);
    m_sortHintTimer->setSingleShot(true);
    m_sortHintTimer->setInterval(kSortHintPeriodMs);
    connect(m_sortHintTimer, &QTimer::timeout, this, [this] {
        m_sortHintExpired = true;
        updateLayout();
    });

    setScope(kAllDevices, kAll, QString(), 0, 0, 0, false);
    setCanvasInfo(0, QString(), kDefaultCardSize);
}

FleetScopeBar::~FleetScopeBar() = default;

QToolButton *FleetScopeBar::makeButton(const char *name, const QString &text,
                                       const QString &accessible)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setAccessibleName(accessible);
    button->setFocusPolicy(Qt::StrongFocus);
    m_actions->addWidget(button);
    return button;
}

QPushButton *FleetScopeBar::makeSegment(const char *name, const char *position, const QString &text)
{
    auto *button = new QPushButton(text, m_canvasControls);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setProperty("orientationSegment", true);
    button->setProperty("segmentPosition", QString::fromLatin1(position));
    button->setAccessibleName(tr("画布%1显示").arg(text));
    button->setToolTip(tr("将画布中的设备卡片设为%1显示").arg(text));
    return button;
}

void FleetScopeBar::buildCanvasControls()
{
    m_canvasControls = new QWidget(this);
    m_canvasControls->setObjectName(QStringLiteral("canvasControls"));
    m_canvasControls->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto *controls = new QHBoxLayout(m_canvasControls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(kCanvasSpacingPx);

    auto *orientation = new QWidget(m_canvasControls);
    orientation->setObjectName(QStringLiteral("canvasOrientation"));
    auto *segments = new QHBoxLayout(orientation);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    m_portrait = makeSegment("canvasPortraitButton", "left", tr("纵向"));
    m_landscape = makeSegment("canvasLandscapeButton", "right", tr("横向"));
    m_portrait->setParent(orientation);
    m_landscape->setParent(orientation);
    segments->addWidget(m_portrait);
    segments->addWidget(m_landscape);
    m_portrait->setChecked(true);
    connect(m_portrait, &QPushButton::clicked, this, [this] {
        if (m_horizontal)
            emit horizontalRequested(false);
    });
    connect(m_landscape, &QPushButton::clicked, this, [this] {
        if (!m_horizontal)
            emit horizontalRequested(true);
    });
    controls->addWidget(orientation);

    m_modeLabel = new QLabel(tr("%n 台", nullptr, 0), m_canvasControls);
    m_modeLabel->setObjectName(QStringLiteral("canvasModeLabel"));
    controls->addWidget(m_modeLabel);
    m_sortHint = new QLabel(tr("拖动卡片排序"), m_canvasControls);
    m_sortHint->setObjectName(QStringLiteral("canvasSortHint"));
    m_sortHint->setToolTip(tr("可直接拖动投屏卡片调整顺序"));
    m_sortHint->hide();
    controls->addWidget(m_sortHint);

    m_sizeSlider = new QSlider(Qt::Horizontal, m_canvasControls);
    m_sizeSlider->setObjectName(QStringLiteral("canvasSizeSlider"));
    m_sizeSlider->setRange(kMinCardSize, kMaxCardSize);
    m_sizeSlider->setValue(kDefaultCardSize);
    m_sizeSlider->setFixedWidth(kSliderWidthPx);
    m_sizeSlider->setAccessibleName(tr("投屏卡片尺寸"));
    m_sizeSlider->setToolTip(tr("调整投屏卡片尺寸"));
    connect(m_sizeSlider, &QSlider::valueChanged, this, &FleetScopeBar::canvasSizeChanged);
    controls->addWidget(m_sizeSlider);

    m_sizeLabel = new QLabel(tr("%1 px").arg(kDefaultCardSize), m_canvasControls);
    m_sizeLabel->setObjectName(QStringLiteral("canvasSizeLabel"));
    m_sizeLabel->setMinimumWidth(kSizeLabelMinWidthPx);
    controls->addWidget(m_sizeLabel);
}

QString FleetScopeBar::displayName(const QString &name)
{
    if (name == kAll)
        return tr("全部");
    if (name == kUngrouped)
        return tr("未分组");
    return name;
}

void FleetScopeBar::setScope(const QString &group, const QString &filter, const QString &search,
                             int listTicked, int executable, int unavailable, bool allTicked)
{
    m_group = group.trimmed();
    if (m_group.isEmpty() || m_group == kAllDevices)
        m_group = kAll;
    m_filter = filter.trimmed();
    if (m_filter.isEmpty())
        m_filter = kAll;
    m_search = search.trimmed();
    m_listTicked = std::max(0, listTicked);
    m_executableCount = std::max(0, executable);
    m_unavailableCount = std::max(0, unavailable);
    m_allTicked = allTicked;

    const QString full = groupFullText();
    m_primary->setText(full);
    m_primary->setToolTip(full);

    m_filterChipText = m_search.isEmpty() ? QString() : tr("搜索：%1").arg(m_search);
    m_filterChip->setToolTip(m_filterChipText);
    updateFilterChip();

    m_selectedBadge->setText(listTickCountText(m_listTicked, m_allTicked));
    m_selectedBadge->setToolTip(
        tr("列表共勾选 %n 台；开始/关闭投屏仅作用于画布蓝框选中的设备", nullptr, m_listTicked));
    setPolishedProperty(m_selectedBadge, "hasSelection", m_listTicked >= 1);

    m_executable->setText(tr("可执行 %1").arg(m_executableCount));
    m_unavailable->setText(tr("不可用 %1").arg(m_unavailableCount));
    setPolishedProperty(m_unavailable, "hasUnavailable",
                        m_listTicked >= 1 && m_unavailableCount >= 1);

    m_clear->setEnabled(m_listTicked >= 1);

    updateLayout();
    updateAccessibleDescription();
}

void FleetScopeBar::setCanvasActionCounts(int selectable, int startable, int stoppable)
{
    m_selectable = std::max(0, selectable);
    m_stoppable = std::max(0, stoppable);
    const QString selectTip =
        m_selectable > 0 ? tr("选择当前画布中的设备卡片") : tr("当前画布没有可选择的设备卡片");
    for (QToolButton *button : {m_selectAll, m_invert}) {
        button->setEnabled(m_selectable > 0);
        button->setToolTip(selectTip);
    }
    m_start->setEnabled(startable > 0);
    m_start->setToolTip(startable > 0
                            ? tr("为画布蓝框选中的 %n 台在线设备开始投屏", nullptr, startable)
                            : tr("请先在画布中选择设备；蓝框选中设备中需有可开始投屏的在线设备"));
    m_stop->setEnabled(m_stoppable > 0);
    m_stop->setToolTip(m_stoppable > 0
                           ? tr("关闭或取消画布蓝框选中的 %n 台设备的投屏", nullptr, m_stoppable)
                           : tr("请先在画布中选择设备；蓝框选中设备中需有投屏或等待中的任务"));
}

void FleetScopeBar::setCanvasInfo(int cardCount, const QString &modeText, int cardSize)
{
    m_cardCount = std::max(0, cardCount);
    m_modeText = modeText.trimmed();
    m_cardSize = std::clamp(cardSize, kMinCardSize, kMaxCardSize);

    QString shown = m_modeText;
    if (shown.isEmpty())
        shown = canvasCountText(m_cardCount, 0);
    m_modeLabel->setText(shown);
    m_modeLabel->setToolTip(
        tr("画布共 %n 台；%1。蓝框选择与左侧列表勾选相互独立。", nullptr, m_cardCount).arg(shown));

    m_sizeLabel->setText(tr("%1 px").arg(m_cardSize));
    {
        const QSignalBlocker blocker(m_sizeSlider);
        m_sizeSlider->setValue(m_cardSize);
    }

    updateLayout();
    updateAccessibleDescription();
}

void FleetScopeBar::setHorizontal(bool horizontal)
{
    const QSignalBlocker portraitBlocker(m_portrait);
    const QSignalBlocker landscapeBlocker(m_landscape);
    (horizontal ? m_landscape : m_portrait)->setChecked(true);
    m_horizontal = horizontal;
}

void FleetScopeBar::setSmallWindowControlChecked(bool on)
{
    m_smallWindowChecked = on;
    m_smallWindow->setChecked(on);
}

void FleetScopeBar::setSortHintEnabled(bool on)
{
    m_sortHintEnabled = on;
    updateLayout();
}

void FleetScopeBar::setSortHintPeriodMs(int ms)
{
    m_sortHintTimer->setInterval(std::max(0, ms));
}

QString FleetScopeBar::groupFullText() const
{
    QString text = tr("分组：%1").arg(displayName(m_group));
    if (m_filter != kAll)
        text += kScopeSeparator + displayName(m_filter);
    return text;
}

QString FleetScopeBar::groupCompactText() const
{
    QString text = m_group == kAll ? QString() : displayName(m_group);
    if (m_filter != kAll) {
        if (!text.isEmpty())
            text += kScopeSeparator;
        text += displayName(m_filter);
    }
    return text;
}

void FleetScopeBar::updateFilterChip()
{
    const int room = std::max(kChipElideMinPx, m_filterChip->maximumWidth() - kChipElideReservePx);
    m_filterChip->setText(m_filterChipText.isEmpty() ? QString()
                                                     : m_filterChip->fontMetrics().elidedText(
                                                         m_filterChipText, Qt::ElideRight, room));
    m_filterChip->setVisible(!m_filterChipText.isEmpty());
}

void FleetScopeBar::placeRows(bool twoRows, bool labelsBelow)
{
    labelsBelow = labelsBelow && twoRows;
    if (twoRows == m_twoRows && labelsBelow == m_labelsBelow)
        return;
    m_actions->removeWidget(m_scopeInfo);
    m_actions->removeWidget(m_canvasControls);
    m_secondRow->removeWidget(m_scopeInfo);
    m_secondRow->removeWidget(m_canvasControls);
    // The first row: buttons, [scope labels], stretch, [canvas controls]; the second row:
    // [scope labels], stretch, canvas controls (right-aligned).
    const int stretchAt = m_actions->indexOf(m_clear) + 1;
    if (labelsBelow)
        m_secondRow->insertWidget(0, m_scopeInfo);
    else
        m_actions->insertWidget(stretchAt, m_scopeInfo);
    if (twoRows)
        m_secondRow->addWidget(m_canvasControls);
    else
        m_actions->addWidget(m_canvasControls);
    m_twoRows = twoRows;
    m_labelsBelow = labelsBelow;
}

void FleetScopeBar::updateSortHint(int width)
{
    if (width < kMediumWidthPx) {
        m_sortHint->hide();
        return;
    }
    if (isVisible() && m_sortHintEnabled && !m_sortHintStarted) {
        m_sortHintStarted = true;
        m_sortHintTimer->start();
    }
    m_sortHint->setVisible(m_sortHintEnabled && !m_sortHintExpired);
}

void FleetScopeBar::updateLayout()
{
    const int w = width();
    const bool compact = w < kCompactWidthPx;
    const bool twoRows = w < kOneRowWidthPx;
    // The width rules first; then, while the texts do not fit: the labels below, short button
    // texts, short button texts with the labels below, that without the ready count and with
    // the narrow slider, and that with the labels above; then the compact scope, and that with
    // the labels below, which is kept when nothing fits.
    const Look looks[] = {
        {compact, compact, false, false}, {compact, compact, true, false},
        {true, compact, false, false},    {true, compact, true, false},
        {true, compact, true, true},      {true, compact, false, true},
        {true, true, false, false},       {true, true, true, false},
    };
    updateSortHint(w);
    bool fits = false;
    for (const Look &look : looks) {
        if (compact && !look.compactScope)
            continue;
        applyLook(look, twoRows || look.labelsBelow);
        fits = rowsFit();
        if (fits)
            break;
    }
    if (!fits)
        elideScopeToFit();
    const int height = m_twoRows ? kTwoRowHeightPx : kOneRowHeightPx;
    if (minimumHeight() != height || maximumHeight() != height)
        setFixedHeight(height);
}

int FleetScopeBar::scopeRowExcess() const
{
    const int room = width() - kOuterMargins[0] - kOuterMargins[2];
    QHBoxLayout *row = m_labelsBelow ? m_secondRow : m_actions;
    m_scopeLayout->invalidate();
    row->invalidate();
    return row->sizeHint().width() - room;
}

void FleetScopeBar::elideScopeToFit()
{
    int excess = scopeRowExcess();
    if (excess > 0 && !m_primary->isHidden()) {
        const QString text = m_primary->text();
        const int textWidth = m_primary->fontMetrics().horizontalAdvance(text);
        const int target = std::max(kGroupElideMinPx, textWidth - excess);
        m_primary->setText(m_primary->fontMetrics().elidedText(text, Qt::ElideRight, target));
        excess = scopeRowExcess();
    }
    // The search text stays in the device list's own search box, the card size shows on the
    // slider itself.
    if (excess > 0 && !m_filterChip->isHidden()) {
        m_filterChip->hide();
        excess = scopeRowExcess();
    }
    if (excess > 0 && m_labelsBelow) {
        m_sizeLabel->hide();
        m_canvasControls->layout()->invalidate();
        m_canvasControls->setMinimumWidth(m_canvasControls->sizeHint().width());
    }
}

void FleetScopeBar::applyLook(const Look &look, bool twoRows)
{
    const int w = width();
    const bool compact = look.compactScope;
    m_mode = compact ? Compact : (w < kMediumWidthPx ? Medium : Wide);

    const int spacing = compact ? kCompactActionSpacingPx : kActionSpacingPx;
    m_actions->setSpacing(spacing);
    m_scopeLayout->setSpacing(spacing);
    placeRows(twoRows, look.labelsBelow);

    const bool wholeScope = m_group == kAll && m_filter == kAll;
    m_primary->setToolTip(groupFullText());
    m_primary->setText(compact ? groupCompactText() : groupFullText());
    m_primary->setVisible(!(compact && wholeScope));

    if (compact && m_listTicked >= 1)
        m_selectedBadge->setText(m_allTicked ? tr("列表全选") : tr("勾选%1台").arg(m_listTicked));
    else
        m_selectedBadge->setText(listTickCountText(m_listTicked, m_allTicked));

    m_filterChip->setMaximumWidth(compact ? kCompactChipMaxWidthPx : kChipMaxWidthPx);
    updateFilterChip();

    const bool someUnavailable = m_listTicked >= 1 && m_unavailableCount >= 1;
    m_executable->setVisible(someUnavailable && !compact && !look.tight);
    m_unavailable->setVisible(someUnavailable);
    m_modeLabel->setVisible(!compact);
    m_sizeLabel->show();
    const int sliderWidth = compact || look.tight ? kCompactSliderWidthPx : kSliderWidthPx;
    if (m_sizeSlider->width() != sliderWidth || m_sizeSlider->minimumWidth() != sliderWidth)
        m_sizeSlider->setFixedWidth(sliderWidth);
    m_clear->setVisible(m_listTicked >= 1);

    const bool shortTexts = look.shortButtons || compact;
    m_clear->setText(shortTexts ? tr("清空") : tr("清空选择"));
    m_start->setText(shortTexts ? tr("开始") : tr("开始投屏"));
    m_stop->setText(shortTexts ? tr("关闭") : tr("关闭投屏"));
    m_smallWindow->setText(shortTexts ? tr("小窗控") : tr("小窗口控制"));

    if (QLayout *controls = m_canvasControls->layout())
        controls->invalidate();
    m_canvasControls->setMinimumWidth(m_canvasControls->sizeHint().width());
}

bool FleetScopeBar::rowsFit() const
{
    const int room = width() - kOuterMargins[0] - kOuterMargins[2];
    m_scopeLayout->invalidate();
    m_actions->invalidate();
    m_secondRow->invalidate();
    return m_actions->sizeHint().width() <= room && m_secondRow->sizeHint().width() <= room;
}

void FleetScopeBar::updateAccessibleDescription()
{
    QString filter = displayName(m_filter);
    if (!m_search.isEmpty())
        filter += tr("，搜索%1").arg(m_search);
    setAccessibleDescription(tr("%1，筛选%2，列表勾选%3台，可执行%4台，不可用%5台，画布%6台，%7")
                                 .arg(displayName(m_group), filter, QString::number(m_listTicked),
                                      QString::number(m_executableCount),
                                      QString::number(m_unavailableCount),
                                      QString::number(m_cardCount), m_modeLabel->text()));
}

void FleetScopeBar::setPolishedProperty(QWidget *widget, const char *name, bool value)
{
    if (widget->property(name).toBool() == value && widget->property(name).isValid())
        return;
    widget->setProperty(name, value);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void FleetScopeBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateLayout();
}

void FleetScopeBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateLayout();
}
