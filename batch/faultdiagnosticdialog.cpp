#include "batch/faultdiagnosticdialog.h"

#include "batch/faultdiagnosis.h"
#include "batch/taskcenter.h"
#include "widgets/namedlabel.h"
#include "widgets/vxmsgbox.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Column { SerialColumn, StateColumn, SummaryColumn, RawColumn, ColumnCount };

constexpr int markRole = Qt::UserRole;

} // namespace

FaultDiagnosticDialog::FaultDiagnosticDialog(TaskCenter *center, TickedSerials tickedSerials,
                                             QWidget *parent, FaultDiagnosticRunner::AdbRun adbRun)
    : vxDialog(parent)
    , m_tickedSerials(std::move(tickedSerials))
{
    setObjectName(QStringLiteral("faultDiagnosticDialog"));
    setWindowTitle(tr("故障检测"));
    setAccessibleName(tr("故障检测窗口"));
    setupToolWindow(nullptr, QStringLiteral("faultDiagnosticDialog"), false, defaultWidthPx,
                    defaultHeightPx);
    setProperty("workbenchDialog", true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);
    layout->addWidget(namedLabel(tr("设备故障检测"), "dialogTitle", this));
    auto *note =
        namedLabel(tr("检查 ADB 控制通道、系统信息、数据分区空间与电池状态。检测只读取设备信息。"),
                   "mutedLabel", this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto *scopeRow = new QHBoxLayout;
    scopeRow->addWidget(new QLabel(tr("作用范围"), this));
    m_scope = namedLabel(QString(), "scopeValue", this);
    scopeRow->addWidget(m_scope);
    scopeRow->addStretch();
    layout->addLayout(scopeRow);

    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("diagnosticTable"));
    m_table->setAccessibleName(tr("故障检测结果"));
    m_table->setHorizontalHeaderLabels({tr("设备"), tr("状态"), tr("检查摘要"), tr("原始结果")});
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionResizeMode(SerialColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(StateColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(SummaryColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(RawColumn, QHeaderView::Stretch);
    layout->addWidget(m_table, 1);

    m_summary = namedLabel(tr("尚未开始检测"), "summaryLabel", this);
    layout->addWidget(m_summary);
    auto *buttons = new QHBoxLayout;
    m_copyButton = new QPushButton(tr("复制诊断报告"), this);
    m_copyButton->setEnabled(false);
    auto *close = new QPushButton(tr("关闭"), this);
    m_startButton = new QPushButton(tr("开始检测"), this);
    m_startButton->setObjectName(QStringLiteral("primaryButton"));
    buttons->addWidget(m_copyButton);
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(m_startButton);
    layout->addLayout(buttons);

    m_runner = new FaultDiagnosticRunner(center, std::move(adbRun), this);
    connect(m_startButton, &QPushButton::clicked, this, &FaultDiagnosticDialog::onStartClicked);
    connect(m_copyButton, &QPushButton::clicked, this, &FaultDiagnosticDialog::copyReport);
    connect(close, &QPushButton::clicked, this, &vxDialog::onCloseRequested);
    connect(
        WorkbenchTheme::instance(), &WorkbenchTheme::themeChanged, this,
        [this] {
            if (isVisible()) {
                applyResultColours();
            }
        },
        Qt::QueuedConnection);
    connect(m_runner, &FaultDiagnosticRunner::summaryChanged, m_summary, &QLabel::setText);
    connect(m_runner, &FaultDiagnosticRunner::resultApplied, this,
            [this](const QString &, const QString &serial, const DiagnosticVerdict &verdict) {
                showResult(serial, verdict);
            });
    connect(m_runner, &FaultDiagnosticRunner::checkingChanged, this,
            &FaultDiagnosticDialog::updateButtons);
    connect(m_runner, &FaultDiagnosticRunner::checkCancelled, this,
            &FaultDiagnosticDialog::updateButtons);
    refreshScope();
}

void FaultDiagnosticDialog::refreshScope()
{
    const int count = m_tickedSerials ? int(m_tickedSerials().size()) : 0;
    setWindowTitle(tr("故障检测 · %n 台设备", nullptr, count));
    m_scope->setText(count <= 0 ? tr("尚未选择设备") : tr("已选 %n 台设备", nullptr, count));
    updateButtons();
}

void FaultDiagnosticDialog::updateButtons()
{
    const bool checking = m_runner->isChecking();
    const int count = m_tickedSerials ? int(m_tickedSerials().size()) : 0;
    m_startButton->setEnabled(count > 0 && !checking);
    m_copyButton->setEnabled(!checking && m_table->rowCount() > 0);
}

void FaultDiagnosticDialog::onStartClicked()
{
    const QStringList serials = m_tickedSerials ? m_tickedSerials() : QStringList();
    if (serials.isEmpty()) {
        vxMsgBox::inform(this, tr("故障检测"), tr("请先选择需要检测的设备。"),
                         QCoreApplication::translate("vxMsgBox", "知道了"));
        return;
    }
    if (m_runner->isChecking()) {
        return;
    }
    m_table->setRowCount(0);
    for (const QString &serial : serials) {
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        m_table->setItem(row, SerialColumn, new QTableWidgetItem(serial));
        m_table->setItem(row, StateColumn, new QTableWidgetItem(tr("等待中")));
        m_table->setItem(row, SummaryColumn, new QTableWidgetItem(tr("等待设备返回")));
        m_table->setItem(row, RawColumn, new QTableWidgetItem(QString()));
    }
    m_runner->start(serials);
    updateButtons();
}

void FaultDiagnosticDialog::showResult(const QString &serial, const DiagnosticVerdict &verdict)
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->item(row, SerialColumn)->text() != serial) {
            continue;
        }
        QTableWidgetItem *state = m_table->item(row, StateColumn);
        state->setText(verdict.stateText);
        state->setData(markRole, verdict.mark);
        m_table->item(row, SummaryColumn)->setText(verdict.summary);
        m_table->item(row, RawColumn)->setText(verdict.rawResult);
        applyResultColours();
        break;
    }
}

void FaultDiagnosticDialog::applyResultColours()
{
    const bool dark = WorkbenchTheme::instance()->mode() == WorkbenchTheme::Dark;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QTableWidgetItem *state = m_table->item(row, StateColumn);
        const QString colour = FaultDiagnosis::markColour(state->data(markRole).toString(), dark);
        if (!colour.isEmpty()) {
            state->setForeground(QColor(colour));
        }
    }
}

QString FaultDiagnosticDialog::reportText() const
{
    QVector<FaultDiagnosis::ReportRow> rows;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        rows.append(
            {m_table->item(row, SerialColumn)->text(), m_table->item(row, StateColumn)->text(),
             m_table->item(row, SummaryColumn)->text(), m_table->item(row, RawColumn)->text()});
    }
    return FaultDiagnosis::report(rows, QDateTime::currentDateTime());
}

void FaultDiagnosticDialog::copyReport()
{
    QApplication::clipboard()->setText(reportText());
    m_summary->setText(tr("诊断报告已复制到剪贴板"));
}
