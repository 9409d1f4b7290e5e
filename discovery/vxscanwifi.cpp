#include "discovery/vxscanwifi.h"
#include "discovery/vxscanwifiparts.h"

#include "batch/taskcenter.h"
#include "batch/taskrecord.h"
#include "core/adb/adbpath.h"
#include "core/session/settingsstore.h"
#include "discovery/discoverylog.h"
#include "widgets/vxmsgbox.h"
#include "widgets/vxpopups.h"
#include "widgets/vxtable.h"
#include "widgets/winbuttons.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kCheckColumn = 0;
constexpr int kActionColumn = 6;
constexpr int kRangeColumns = 7;
constexpr int kCheckColumnWidth = 34;
constexpr int kPortColumnWidth = 90;
constexpr int kStatusColumnWidth = 105;
constexpr int kActionColumnWidth = 76;
constexpr int kRangeTableMinHeight = 132;
constexpr int kRangeWidgetMinSide = 360;
constexpr int kResultsMinHeight = 112;
constexpr int kAddressColumnWidth = 190;
constexpr int kSplitterHandlePx = 5;
constexpr int kProbePercent = 70;
constexpr int kVerifyPercent = 29;
constexpr int kLastRunningPercent = 99;
const QChar kKeySeparator(0x1f);

const QStringList &blankColumns()
{
    static const QStringList columns {QStringLiteral("5"), QStringLiteral("6")};
    return columns;
}

QLabel *makeLabel(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

QLabel *makeEmptyState(QWidget *viewport)
{
    auto *label = new QLabel(viewport);
    label->setObjectName(QStringLiteral("tableEmptyState"));
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setWordWrap(true);
    return label;
}

} // namespace

using vxscanwifiparts::kDoneRole;
using vxscanwifiparts::kStatusColumn;
using vxscanwifiparts::portNumber;
using vxscanwifiparts::repolish;

void vxscanwifiparts::repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

int vxscanwifiparts::portNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

EndpointTableItem::EndpointTableItem(const WifiEndpoint &endpoint)
    : QTableWidgetItem(endpoint.toString())
{
    setData(Qt::UserRole, QVariant::fromValue((quint64(endpoint.ipv4) << 16) | endpoint.port));
    setTextAlignment(Qt::AlignCenter);
}

bool EndpointTableItem::operator<(const QTableWidgetItem &other) const
{
    return data(Qt::UserRole).toULongLong() < other.data(Qt::UserRole).toULongLong();
}

int scanPercent(const ScanPercentInput &in)
{
    int p = 0;
    switch (in.phase) {
    case 0:
        p = 0;
        break;
    case 1:
    case 2:
    case 3:
        p = in.total > 0 ? int(qint64(in.probed) * kProbePercent / in.total) : in.lastPercent;
        break;
    case 4: {
        const int n = in.statusEvents;
        const int d = std::max(in.verifySpan, n + in.pendingVerification);
        p = d > 0 ? kProbePercent + int(qint64(n) * kVerifyPercent / d) : kLastRunningPercent;
        break;
    }
    case 5:
        p = 100;
        break;
    default:
        p = in.barValue;
        break;
    }
    if (in.phase != 5 && in.phase != 6)
        p = std::min(p, kLastRunningPercent);
    if (in.phase >= 1 && in.phase <= 5)
        p = std::max(p, in.lastPercent);
    return std::max(0, std::min(100, p));
}

vxScanWifi::vxScanWifi(QWidget *parent)
    : vxScanWifi(new WifiScanController(lmc::adbProgram()), TaskCenter::instance(),
                 defaultRangeFilePath(), parent)
{ }

vxScanWifi::vxScanWifi(WifiScanController *controller, TaskCenter *tasks, const QString &rangeFile,
                       QWidget *parent)
    : vxDialog(parent)
    , m_controller(controller)
    , m_tasks(tasks)
{
    m_controller->setParent(this);
    setProperty("workbenchDialog", true);
    setProperty("workbenchToolWindow", true);
    setProperty("workbenchExpandableHeight", true);
    buildForm();
    buildRangeTable(rangeFile);

    m_ranges->setContextMenuPolicy(Qt::CustomContextMenu);
    m_rangeTable->addMenuAction(tr("全选"), [this] {
        qCDebug(lcDiscovery) << "全选......";
        setAllTicks(true);
    });
    m_rangeTable->addMenuAction(tr("反选"), [this] {
        qCDebug(lcDiscovery) << "反选......";
        invertTicks();
    });
    m_rangeTable->addMenuAction(tr("添加"), [this] { on_pushButton_clicked(); });
    m_rangeTable->addMenuAction(tr("删除"), [this] {
        qCDebug(lcDiscovery) << "删除......";
        deleteRange(m_ranges->currentRow());
    });
    m_rangeTable->addMenuAction(tr("合并重复范围"), [this] { mergeDuplicateRanges(); });
    applyWorkbenchMenuStyle(m_rangeTable->menu());

    setupToolWindow(findChild<QWidget *>(QStringLiteral("widget_winbtns")),
                    QStringLiteral("formScanWifi"), true, kDefaultWidth, kDefaultHeight);
    setWindowTitle(tr("扫描 OTG"));

    connect(m_splitter, &QSplitter::splitterMoved, this, &vxScanWifi::storeSplitter);
    connect(m_selectAll, &QPushButton::clicked, this, &vxScanWifi::toggleSelectAll);
    connectController();
    if (m_tasks)
        connect(m_tasks, &TaskCenter::cancelRequested, this, &vxScanWifi::onTaskCancelRequested);
    connect(m_close, &QPushButton::clicked, this, &vxScanWifi::sendToBackground);
    disconnect(closeButton(), &QPushButton::clicked, this, nullptr);
    connect(closeButton(), &QPushButton::clicked, this, &vxScanWifi::sendToBackground);

    refreshStartAvailability();
}

QString vxScanWifi::defaultRangeFilePath()
{
    const lmc::SettingsStore *store = lmc::settingsStore();
    const QString folder = store ? store->dataFolderPath() : QString();
    if (folder.isEmpty())
        return QString();
    const QString configFolder = folder + QStringLiteral("/config");
    QDir().mkpath(configFolder);
    return configFolder + QStringLiteral("/scanwifi_data");
}

void vxScanWifi::buildForm()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *titleBar = new WinButtons(this);
    titleBar->setObjectName(QStringLiteral("widget_winbtns"));
    titleBar->hide();
    outer->addWidget(titleBar);
    auto *father = new QWidget(this);
    father->setObjectName(QStringLiteral("father"));
    father->setAutoFillBackground(false);
    outer->addWidget(father, 1);
    auto *main = new QVBoxLayout(father);
    main->setObjectName(QStringLiteral("verticalLayout_main"));

    m_progressBar = new QProgressBar(father);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_start = new QPushButton(tr("开始扫描"), father);
    m_start->setObjectName(QStringLiteral("pushButton_start"));
    m_add = new QPushButton(tr("添加ip段"), father);
    m_add->setObjectName(QStringLiteral("pushButton"));
    m_rangeTable = new vxTable(father);
    m_rangeTable->setObjectName(QStringLiteral("widget"));
    m_rangeTable->setMinimumSize(kRangeWidgetMinSide, kRangeWidgetMinSide);
    setWindowTitle(QStringLiteral("Form"));
    QMetaObject::connectSlotsByName(this);

    setWindowTitle(tr("扫描 OTG"));
    setAccessibleName(tr("扫描 OTG 窗口"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setMaximumWidth(kMaximumWidth);
    main->setContentsMargins(16, 14, 16, 14);
    main->setSpacing(6);

    m_ranges = m_rangeTable->table();
    m_rangeTable->useWorkbenchStyle();
    for (QWidget *w : std::initializer_list<QWidget *> {
             m_rangeTable, m_ranges, m_ranges->horizontalHeader(), m_ranges->verticalScrollBar(),
             m_ranges->horizontalScrollBar(), m_rangeTable->menu()})
        w->setStyleSheet(QString());
    m_ranges->setAccessibleName(tr("OTG 扫描范围列表"));

    m_progressBar->setObjectName(QStringLiteral("dialogProgress"));
    m_progressBar->setTextVisible(false);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setAccessibleName(tr("OTG 扫描进度"));
    m_start->setObjectName(QStringLiteral("primaryButton"));
    m_start->setAccessibleName(tr("开始或停止 OTG 扫描"));
    m_add->setObjectName(QStringLiteral("secondaryButton"));
    m_add->setText(tr("添加扫描范围"));
    m_add->setAccessibleName(tr("添加扫描范围"));

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(makeLabel(tr("扫描 OTG"), QStringLiteral("dialogTitle"), father));
    m_badge = makeLabel(tr("准备就绪"), QStringLiteral("scanPhaseBadge"), father);
    m_badge->setProperty("phase", QStringLiteral("idle"));
    header->addWidget(m_badge);
    header->addStretch();
    main->addLayout(header);

    auto *description = makeLabel(tr("扫描指定 IPv4 与端口范围，并尝试连接启用了无线 ADB 的设备。"),
                                  QStringLiteral("mutedLabel"), father);
    description->setWordWrap(true);
    main->addWidget(description);

    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(makeLabel(tr("扫描进度"), QStringLiteral("sectionTitle"), father));
    progressRow->addStretch();
    m_percent = makeLabel(QStringLiteral("0%"), QStringLiteral("scanPercentLabel"), father);
    progressRow->addWidget(m_percent);
    main->addLayout(progressRow);
    main->addWidget(m_progressBar);

    m_splitter = new QSplitter(Qt::Vertical, father);
    m_splitter->setObjectName(QStringLiteral("scanContentSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(kSplitterHandlePx);

    m_rangePanel = new QWidget(m_splitter);
    m_rangePanel->setObjectName(QStringLiteral("scanRangePanel"));
    auto *rangeLayout = new QVBoxLayout(m_rangePanel);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    rangeLayout->setSpacing(6);
    auto *rangeHeader = new QHBoxLayout;
    rangeHeader->setSpacing(8);
    rangeHeader->addWidget(makeLabel(tr("扫描范围"), QStringLiteral("sectionTitle"), m_rangePanel));
    m_counter = makeLabel(QString(), QStringLiteral("counterLabel"), m_rangePanel);
    rangeHeader->addWidget(m_counter);
    rangeHeader->addStretch();
    m_selectAll = new QPushButton(tr("全选"), m_rangePanel);
    m_selectAll->setObjectName(QStringLiteral("secondaryButton"));
    m_selectAll->setAccessibleName(tr("全选或取消全部扫描范围"));
    rangeHeader->addWidget(m_selectAll);
    rangeHeader->addWidget(m_add);
    rangeLayout->addLayout(rangeHeader);
    m_rangeTable->setParent(m_rangePanel);
    // In the panel the table's own minimum height holds, so that five rows can be shown.
    m_rangeTable->setMinimumSize(kRangeWidgetMinSide, 0);
    rangeLayout->addWidget(m_rangeTable, 1);

    m_resultsPanel = new QWidget(m_splitter);
    m_resultsPanel->setObjectName(QStringLiteral("scanResultsPanel"));
    auto *resultsLayout = new QVBoxLayout(m_resultsPanel);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->setSpacing(6);
    auto *resultsHeader = new QHBoxLayout;
    resultsHeader->addWidget(
        makeLabel(tr("发现与验证结果"), QStringLiteral("sectionTitle"), m_resultsPanel));
    resultsHeader->addStretch();
    resultsLayout->addLayout(resultsHeader);

    m_results = new QTableWidget(0, 3, m_resultsPanel);
    m_results->setProperty("workbenchTable", true);
    m_results->setAccessibleName(tr("已发现设备"));
    m_results->setHorizontalHeaderLabels({tr("设备地址"), tr("状态"), tr("详情")});
    m_results->verticalHeader()->hide();
    m_results->setCornerButtonEnabled(false);
    m_results->setShowGrid(false);
    m_results->setAlternatingRowColors(true);
    m_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_results->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->setSortingEnabled(false);
    m_results->setMinimumHeight(kResultsMinHeight);
    QHeaderView *resultsHead = m_results->horizontalHeader();
    resultsHead->setSectionResizeMode(0, QHeaderView::Interactive);
    resultsHead->resizeSection(0, kAddressColumnWidth);
    resultsHead->setSectionResizeMode(1, QHeaderView::Fixed);
    resultsHead->resizeSection(1, kStatusColumnWidth);
    resultsHead->setSectionResizeMode(2, QHeaderView::Stretch);
    resultsLayout->addWidget(m_results, 1);

    m_splitter->addWidget(m_rangePanel);
    m_splitter->addWidget(m_resultsPanel);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 1);
    main->addWidget(m_splitter, 1);

    m_status =
        makeLabel(tr("请选择扫描范围，然后开始扫描。"), QStringLiteral("statusLabel"), father);
    m_status->setWordWrap(true);
    m_status->setProperty("error", false);
    main->addWidget(m_status);
    m_metrics = makeLabel(tr("已探测 0 · ADB 候选 0 · 待验证 0 · 在线 0"),
                          QStringLiteral("scanMetricsLabel"), father);
    m_metrics->setWordWrap(true);
    main->addWidget(m_metrics);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    m_close = new QPushButton(tr("关闭"), father);
    m_close->setObjectName(QStringLiteral("secondaryButton"));
    m_close->setAccessibleName(tr("关闭"));
    buttons->addWidget(m_close);
    buttons->addWidget(m_start);
    main->addLayout(buttons);

    m_rangeEmpty = makeEmptyState(m_ranges->viewport());
    m_rangeEmpty->setText(tr("暂无扫描范围\n点击“添加扫描范围”配置局域网地址"));
    m_resultsEmpty = makeEmptyState(m_results->viewport());
    m_ranges->viewport()->installEventFilter(this);
    m_results->viewport()->installEventFilter(this);
}

void vxScanWifi::buildRangeTable(const QString &rangeFile)
{
    qCDebug(lcDiscovery) << "scan ranges:" << rangeFile;
    m_rangeTable->setRowFile(rangeFile);
    m_ranges->setColumnCount(kRangeColumns);
    m_ranges->setHorizontalHeaderLabels({QString(), tr("开始 IP"), tr("结束 IP"), tr("开始端口"),
                                         tr("结束端口"), tr("状态"), tr("操作")});
    m_rangeTable->setTableName(QStringLiteral("scanwifi_w"));
    if (!rangeFile.isEmpty())
        m_rangeTable->loadRows(m_ranges, true, blankColumns());
    QHeaderView *head = m_ranges->horizontalHeader();
    head->setDefaultAlignment(Qt::AlignCenter);
    const std::pair<int, int> fixed[] = {{kCheckColumn, kCheckColumnWidth},
                                         {3, kPortColumnWidth},
                                         {4, kPortColumnWidth},
                                         {kStatusColumn, kStatusColumnWidth},
                                         {kActionColumn, kActionColumnWidth}};
    for (const auto &column : fixed) {
        head->setSectionResizeMode(column.first, QHeaderView::Fixed);
        head->resizeSection(column.first, column.second);
    }
    head->setSectionResizeMode(1, QHeaderView::Stretch);
    head->setSectionResizeMode(2, QHeaderView::Stretch);
    m_ranges->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_ranges->setMinimumHeight(kRangeTableMinHeight);
    m_ranges->setMaximumHeight(QWIDGETSIZE_MAX);
    m_ranges->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_rangeTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    for (int row = 0; row < m_ranges->rowCount(); ++row) {
        const QCheckBox *box = tableRowCheckBox(m_ranges, row);
        setupRangeRow(row, box && box->isChecked(), tr("未扫描"));
    }
}

void vxScanWifi::connectController()
{
    WifiScanController *c = m_controller;
    connect(c, &WifiScanController::phaseChanged, this, &vxScanWifi::onPhaseChanged);
    connect(c, &WifiScanController::progressChanged, this, &vxScanWifi::onProgressChanged);
    connect(c, &WifiScanController::summaryProgressChanged, this,
            &vxScanWifi::onSummaryProgressChanged);
    connect(c, &WifiScanController::rangeProgressChanged, this,
            &vxScanWifi::onRangeProgressChanged);
    connect(c, &WifiScanController::endpointStatusChanged, this,
            &vxScanWifi::onEndpointStatusChanged);
    connect(c, &WifiScanController::pairingDeviceDiscovered, this,
            &vxScanWifi::onPairingDeviceDiscovered);
    connect(c, &WifiScanController::scanFinished, this, &vxScanWifi::onScanFinished);
    connect(c, &WifiScanController::onlineDeviceDiscovered, this, &vxScanWifi::deviceDiscovered);
    connect(c, &WifiScanController::networkStatusChanged, m_metrics, &QLabel::setToolTip);
}

void vxScanWifi::setupRangeRow(int row, bool ticked, const QString &status)
{
    if (QWidget *old = m_ranges->cellWidget(row, kCheckColumn)) {
        m_ranges->removeCellWidget(row, kCheckColumn);
        old->deleteLater();
    }
    auto *container = new QWidget;
    container->setObjectName(QStringLiteral("rangeCheckContainer"));
    auto *layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    auto *box = new QCheckBox(container);
    box->setChecked(ticked);
    box->setAccessibleName(tr("选择第 %1 个扫描范围").arg(row + 1));
    layout->addWidget(box);
    connect(box, &QCheckBox::toggled, this, [this] {
        saveRanges();
        refreshStartAvailability();
    });
    m_ranges->setCellWidget(row, kCheckColumn, container);

    for (int column = 1; column <= 4; ++column) {
        if (QTableWidgetItem *item = m_ranges->item(row, column))
            item->setTextAlignment(Qt::AlignCenter);
    }
    QTableWidgetItem *statusItem = m_ranges->item(row, kStatusColumn);
    if (!statusItem) {
        statusItem = new QTableWidgetItem;
        m_ranges->setItem(row, kStatusColumn, statusItem);
    }
    statusItem->setText(status.isEmpty() ? tr("未扫描") : status);
    statusItem->setData(kDoneRole, false);
    statusItem->setTextAlignment(Qt::AlignCenter);

    auto *remove = new QPushButton(tr("删除"));
    remove->setObjectName(QStringLiteral("rangeDeleteButton"));
    remove->setAccessibleName(tr("删除第 %1 个扫描范围").arg(row + 1));
    const QPersistentModelIndex index(m_ranges->model()->index(row, kActionColumn));
    connect(remove, &QPushButton::clicked, this, [this, index] {
        if (index.isValid())
            deleteRange(index.row());
    });
    m_ranges->setCellWidget(row, kActionColumn, remove);
}

void vxScanWifi::renumberRows()
{
    for (int row = 0; row < m_ranges->rowCount(); ++row) {
        if (QCheckBox *box = tableRowCheckBox(m_ranges, row))
            box->setAccessibleName(tr("选择第 %1 个扫描范围").arg(row + 1));
        if (QWidget *remove = m_ranges->cellWidget(row, kActionColumn))
            remove->setAccessibleName(tr("删除第 %1 个扫描范围").arg(row + 1));
    }
}

void vxScanWifi::saveRanges()
{
    if (!m_rangeTable->rowFile().isEmpty())
        m_rangeTable->saveRows(m_ranges, true, blankColumns());
}

void vxScanWifi::setStatus(const QString &text, bool error)
{
    m_status->setText(text);
    if (m_status->property("error").toBool() != error) {
        m_status->setProperty("error", error);
        repolish(m_status);
    }
}

bool vxScanWifi::isScanning() const
{
    return m_controller->isRunning();
}

int vxScanWifi::tickedCount() const
{
    int ticked = 0;
    for (int row = 0; row < m_ranges->rowCount(); ++row) {
        const QCheckBox *box = tableRowCheckBox(m_ranges, row);
        if (box && box->isChecked())
            ++ticked;
    }
    return ticked;
}

QString vxScanWifi::rangeKey(int row) const
{
    QStringList parts;
    for (int column = 1; column <= 4; ++column) {
        const QTableWidgetItem *item = m_ranges->item(row, column);
        if (!item)
            return QString();
        parts.append(item->text().trimmed());
    }
    return parts.join(kKeySeparator);
}

bool vxScanWifi::addRange(const QString &startIp, const QString &endIp, int startPort, int endPort)
{
    if (isScanning()) {
        setStatus(tr("扫描进行中，完成或停止后才能添加范围。"), true);
        return false;
    }
    for (int row = 0; row < m_ranges->rowCount(); ++row) {
        const QTableWidgetItem *cells[4] = {m_ranges->item(row, 1), m_ranges->item(row, 2),
                                            m_ranges->item(row, 3), m_ranges->item(row, 4)};
        if (!cells[0] || !cells[1] || !cells[2] || !cells[3])
            continue;
        if (cells[0]->text().trimmed() == startIp.trimmed()
            && cells[1]->text().trimmed() == endIp.trimmed()
            && portNumber(cells[2]->text()) == startPort
            && portNumber(cells[3]->text()) == endPort) {
            setStatus(tr("该扫描范围已存在，无需重复添加。"), true);
            return false;
        }
    }
    const ScanRangeValidation validation =
        ScanRangeValidator::validate(startIp, endIp, startPort, endPort);
    const int row = m_ranges->rowCount();
    m_ranges->insertRow(row);
    m_ranges->setItem(row, 1, new QTableWidgetItem(startIp));
    m_ranges->setItem(row, 2, new QTableWidgetItem(endIp));
    m_ranges->setItem(row, 3, new QTableWidgetItem(QString::number(startPort)));
    m_ranges->setItem(row, 4, new QTableWidgetItem(QString::number(endPort)));
    setupRangeRow(row, true, tr("未扫描"));
    saveRanges();
    setStatus(tr("已添加扫描范围，共 %n 个目标。", nullptr, int(validation.count)), false);
    refreshStartAvailability(false);
    return true;
}

void vxScanWifi::on_pushButton_clicked()
{
    if (isScanning()) {
        setStatus(tr("扫描进行中，完成或停止后才能添加范围。"), true);
        return;
    }
    qCDebug(lcDiscovery) << "添加......";
    QString values[4] = {QStringLiteral("192.168.1.0"), QStringLiteral("5555"),
                         QStringLiteral("192.168.1.255"), QStringLiteral("5555")};
    ScanRangeInput input;
    const bool accepted = promptForm(
        tr("扫描 OTG"), this,
        {{QStringLiteral("sip"), tr("开始IP段:"), QStringLiteral("text"), values[0]},
         {QStringLiteral("sport"), tr("开始端口:"), QStringLiteral("integer"), values[1]},
         {QStringLiteral("eip"), tr("结束IP段:"), QStringLiteral("text"), values[2]},
         {QStringLiteral("eport"), tr("结束端口:"), QStringLiteral("integer"), values[3]}},
        [this, &input](const QMap<QString, QString> &form) {
            input.startIp = form.value(QStringLiteral("sip"));
            input.endIp = form.value(QStringLiteral("eip"));
            input.startPort = portNumber(form.value(QStringLiteral("sport")));
            input.endPort = portNumber(form.value(QStringLiteral("eport")));
            const ScanRangeValidation validation = ScanRangeValidator::validate(
                input.startIp, input.endIp, input.startPort, input.endPort);
            if (!validation.ok) {
                vxMsgBox::inform(this, tr("扫描 OTG"), validation.error,
                                 QCoreApplication::translate("vxMsgBox", "知道了"));
                return false;
            }
            return true;
        });
    if (!accepted)
        return;
    if (addRange(input.startIp, input.endIp, input.startPort, input.endPort))
        qCDebug(lcDiscovery) << "添加完成";
}

void vxScanWifi::deleteRange(int row)
{
    if (isScanning()) {
        setStatus(tr("扫描进行中，完成或停止后才能删除范围。"), true);
        return;
    }
    if (row < 0 || row >= m_ranges->rowCount()) {
        setStatus(tr("请先选择要删除的扫描范围。"), true);
        return;
    }
    m_ranges->removeRow(row);
    renumberRows();
    saveRanges();
    setStatus(tr("扫描范围已删除。"), false);
    refreshStartAvailability(false);
}

void vxScanWifi::mergeDuplicateRanges()
{
    if (isScanning())
        return;
    QSet<QString> seen;
    int removed = 0;
    for (int row = m_ranges->rowCount() - 1; row >= 0; --row) {
        const QString key = rangeKey(row);
        if (key.isNull())
            continue;
        if (seen.contains(key)) {
            m_ranges->removeRow(row);
            ++removed;
        } else {
            seen.insert(key);
        }
    }
    if (removed > 0) {
        renumberRows();
        saveRanges();
        setStatus(tr("已合并 %1 个重复扫描范围。").arg(removed), false);
    } else {
        setStatus(tr("当前没有重复扫描范围。"), false);
    }
    refreshStartAvailability(false);
}

void vxScanWifi::setAllTicks(bool ticked)
{
    if (isScanning())
        return;
    m_ranges->setUpdatesEnabled(false);
    for (int row = 0; row < m_ranges->rowCount(); ++row) {
        if (QCheckBox *box = tableRowCheckBox(m_ranges, row)) {
            const QSignalBlocker blocker(box);
            box->setChecked(ticked);
        }
    }
    m_ranges->setUpdatesEnabled(true);
    saveRanges();
    refreshStartAvailability();
}

void vxScanWifi::invertTicks()
{
    if (isScanning())
        return;
    m_ranges->setUpdatesEnabled(false);
    for (int row = 0; row < m_ranges->rowCount(); ++row) {
        if (QCheckBox *box = tableRowCheckBox(m_ranges, row)) {
            const QSignalBlocker blocker(box);
            box->setChecked(!box->isChecked());
        }
    }
    m_ranges->setUpdatesEnabled(true);
    saveRanges();
    refreshStartAvailability();
}

void vxScanWifi::toggleSelectAll()
{
    const int rows = m_ranges->rowCount();
    setAllTicks(!(rows > 0 && tickedCount() == rows));
}

void vxScanWifi::refreshStartAvailability(bool showHint)
{
    if (isScanning()) {
        refreshRangeCounter();
        return;
    }
    const bool any = tickedCount() > 0;
    m_start->setEnabled(any);
    if (m_phase == 0 && showHint)
        setStatus(any ? tr("已选择扫描范围，可以开始扫描。") : tr("请至少勾选一个扫描范围。"),
                  false);
    refreshRangeCounter();
    refreshEmptyStates();
}

void vxScanWifi::refreshRangeCounter()
{
    const int rows = m_ranges->rowCount();
    const int ticked = tickedCount();
    QSet<QString> seen;
    int duplicates = 0;
    for (int row = 0; row < rows; ++row) {
        const QString key = rangeKey(row);
        if (key.isNull())
            continue;
        if (seen.contains(key))
            ++duplicates;
        else
            seen.insert(key);
    }
    QString text = tr("共 %1 个 · 已选 %2").arg(rows).arg(ticked);
    if (duplicates > 0)
        text += tr(" · %n 个重复", nullptr, duplicates);
    m_counter->setText(text);
    const bool warning = duplicates > 0;
    if (m_counter->property("warning").toBool() != warning) {
        m_counter->setProperty("warning", warning);
        repolish(m_counter);
    }
    m_selectAll->setText(rows > 0 && ticked == rows ? tr("取消全选") : tr("全选"));
}

void vxScanWifi::placeEmptyState(QLabel *label, QWidget *viewport, bool visible)
{
    label->setVisible(visible);
    if (visible) {
        label->setGeometry(viewport->rect().adjusted(kEmptyStateInsetPx, kEmptyStateInsetPx,
                                                     -kEmptyStateInsetPx, -kEmptyStateInsetPx));
        label->raise();
    }
}

void vxScanWifi::refreshEmptyStates()
{
    placeEmptyState(m_rangeEmpty, m_ranges->viewport(), m_ranges->rowCount() == 0);
    if (m_results->rowCount() == 0) {
        if (isScanning())
            m_resultsEmpty->setText(tr("正在探测与验证设备…\n发现结果会实时显示在这里"));
        else if (m_phase == 5 || m_phase == 6)
            m_resultsEmpty->setText(
                tr("未发现无线 ADB 设备\n请确认无线调试已开启，并检查网络和端口范围"));
        else
            m_resultsEmpty->setText(tr("扫描后将在这里显示设备\n请确认设备与电脑位于同一局域网"));
    }
    placeEmptyState(m_resultsEmpty, m_results->viewport(), m_results->rowCount() == 0);
}

void vxScanWifi::setRangeEditingEnabled(bool enabled)
{
    for (int row = 0; row < m_ranges->rowCount(); ++row) {
        if (QCheckBox *box = tableRowCheckBox(m_ranges, row))
            box->setEnabled(enabled);
        if (QWidget *remove = m_ranges->cellWidget(row, kActionColumn))
            remove->setEnabled(enabled);
    }
    m_ranges->setContextMenuPolicy(enabled ? Qt::CustomContextMenu : Qt::NoContextMenu);
    for (QAction *action : m_rangeTable->menu()->actions())
        action->setEnabled(enabled);
    m_add->setEnabled(enabled);
    m_selectAll->setEnabled(enabled);
}

void vxScanWifi::storeSplitter()
{
    const QList<int> sizes = m_splitter->sizes();
    if (sizes.size() != 2)
        return;
    if (lmc::SettingsStore *store = lmc::settingsStore())
        store->setUserString(QStringLiteral("scanwifi_splitter"),
                             QStringLiteral("%1,%2").arg(sizes.at(0)).arg(sizes.at(1)));
}

void vxScanWifi::restoreSplitter()
{
    const lmc::SettingsStore *store = lmc::settingsStore();
    const QStringList parts = store
        ? store->userString(QStringLiteral("scanwifi_splitter")).split(QLatin1Char(','))
        : QStringList();
    bool okTop = false;
    bool okBottom = false;
    const int storedTop = parts.size() == 2 ? parts.at(0).trimmed().toInt(&okTop) : 0;
    const int storedBottom = parts.size() == 2 ? parts.at(1).trimmed().toInt(&okBottom) : 0;
    if (okTop && okBottom && storedTop > 0 && storedBottom > 0) {
        m_splitter->setSizes({storedTop, storedBottom});
        return;
    }
    const int h = std::max(1, m_splitter->height() - m_splitter->handleWidth());
    const int t = m_rangePanel->minimumSizeHint().height();
    const int b = m_resultsPanel->minimumSizeHint().height();
    const int l =
        m_rangePanel->height() - m_ranges->viewport()->height() + kVisibleRangeRows * kRowHeight;
    const int top = std::max(t, std::min(std::max(t, h - b), l));
    const int bottom = std::max(b, h - top);
    m_splitter->setSizes({top, bottom});
}

void vxScanWifi::showEvent(QShowEvent *event)
{
    vxDialog::showEvent(event);
    if (m_splitterRestored)
        return;
    m_splitterRestored = true;
    QTimer::singleShot(0, this, [this] {
        if (layout())
            layout()->activate();
        QTimer::singleShot(0, this, [this] { restoreSplitter(); });
    });
}

bool vxScanWifi::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize
        && (watched == m_ranges->viewport() || watched == m_results->viewport()))
        refreshEmptyStates();
    return vxDialog::eventFilter(watched, event);
}

void vxScanWifi::resizeEvent(QResizeEvent *event)
{
    vxDialog::resizeEvent(event);
    refreshEmptyStates();
}

void vxScanWifi::sendToBackground()
{
    if (isScanning())
        setStatus(tr("扫描将在后台继续，可在任务中心查看进度或停止任务。"), false);
    onCloseRequested();
}

void vxScanWifi::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        sendToBackground();
        event->accept();
        return;
    }
    vxDialog::keyPressEvent(event);
}

void vxScanWifi::closeEvent(QCloseEvent *event)
{
    if (isScanning()) {
        const QString notice = tr("扫描将在后台继续，可在任务中心查看进度或停止任务。");
        setStatus(notice, false);
        if (m_tasks && !m_taskId.isEmpty())
            m_tasks->setTaskState(m_taskId, int(TaskState::Running), notice);
    }
    vxDialog::closeEvent(event);
}
