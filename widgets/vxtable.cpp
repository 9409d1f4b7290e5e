#include "widgets/vxtable.h"

#include "core/session/settingsstore.h"
#include "platform/damagedfile.h"
#include "widgets/rowfile.h"
#include "widgets/vxpopups.h"
#include "widgets/widgetslog.h"

#include <QCheckBox>
#include <QCursor>
#include <QDebug>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QSaveFile>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int contentsMargin = 2;
// A row file is a few kilobytes; anything beyond this is not one.
constexpr qint64 maxRowFileBytes = 16 * 1024 * 1024;

const char tableSheet[] = "vxTable { background: #FFFFFF; border: 1px solid #CFDCE5;"
                          " border-radius: 5px; }"
                          "vxTable > QWidget { background: #FFFFFF; border: 0px solid #0096FF; }";
const char headerSheet[] = "background: transparent; border-bottom: 0.5px solid #E5E5E5;"
                           " padding: 0.5px;";
const char verticalBarSheet[] =
    "QScrollBar:vertical { border: none; background: lightgray; width: 15px; margin: 0px;"
    " border-radius: 5px; }"
    "QScrollBar::handle:vertical { background: darkgray; min-height: 20px;"
    " border-radius: 5px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical,"
    " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"
    "QScrollBar::corner { background: transparent; }";
const char horizontalBarSheet[] =
    "QScrollBar:horizontal { border: none; background: lightgray; height: 15px; margin: 0px;"
    " border-radius: 5px; }"
    "QScrollBar::handle:horizontal { background: darkgray; min-width: 20px;"
    " border-radius: 5px; }"
    "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal,"
    " QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }"
    "QScrollBar::corner { background: transparent; }";

const QString checkedText = QStringLiteral("1");
const QString uncheckedText = QStringLiteral("0");

} // namespace

QCheckBox *tableRowCheckBox(QTableWidget *table, int row)
{
    if (!table || row < 0 || row >= table->rowCount()) {
        return nullptr;
    }
    QWidget *cell = table->cellWidget(row, 0);
    if (!cell) {
        return nullptr;
    }
    if (auto *box = qobject_cast<QCheckBox *>(cell)) {
        return box;
    }
    return cell->findChild<QCheckBox *>(QString(), Qt::FindChildrenRecursively);
}

vxTable::vxTable(QWidget *parent)
    : QWidget(parent)
    , m_table(new QTableWidget(this))
    , m_menu(new QMenu(m_table))
{
    setAutoFillBackground(true);
    setStyleSheet(QLatin1String(tableSheet));
    m_table->horizontalHeader()->setStyleSheet(QLatin1String(headerSheet));
    m_table->verticalScrollBar()->setStyleSheet(QLatin1String(verticalBarSheet));
    m_table->horizontalScrollBar()->setStyleSheet(QLatin1String(horizontalBarSheet));
    setContentsMargins(contentsMargin, contentsMargin, contentsMargin, contentsMargin);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_table, &QWidget::customContextMenuRequested, this, &vxTable::showContextMenu,
            Qt::DirectConnection);
}

void vxTable::useWorkbenchStyle()
{
    setAutoFillBackground(false);
    setProperty("workbenchTable", true);
    const QList<QWidget *> styled {this,
                                   m_table,
                                   m_table->horizontalHeader(),
                                   m_table->verticalScrollBar(),
                                   m_table->horizontalScrollBar(),
                                   m_menu};
    for (QWidget *widget : styled) {
        widget->setStyleSheet(QString());
    }
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void vxTable::setTableName(const QString &name)
{
    m_table->setObjectName(name);
    applyColumnWidths(m_table, lmc::storedUserString(name));
    if (m_widthsConnected) {
        return;
    }
    qCDebug(lcWidgets) << "Connecting signal for resizing columns...";
    m_widthsConnected = bool(connect(m_table->horizontalHeader(), &QHeaderView::sectionResized,
                                     this, &vxTable::storeColumnWidths));
    qCDebug(lcWidgets) << (m_widthsConnected ? "Signal connected successfully!"
                                             : "Signal connection failed!");
}

void vxTable::storeColumnWidths()
{
    if (!m_table->objectName().isEmpty()) {
        lmc::storeUserString(m_table->objectName(), columnWidthsText(m_table));
    }
}

void vxTable::addMenuAction(const QString &text, const std::function<void()> &action)
{
    QAction *entry = m_menu->addAction(text);
    connect(entry, &QAction::triggered, this, [action] {
        if (action) {
            action();
        }
    });
}

void vxTable::showContextMenu(const QPoint &pos)
{
    const QModelIndex index = m_table->indexAt(pos);
    if (index.isValid()) {
        m_table->setCurrentCell(index.row(), index.column());
    }
    if (!m_menu->actions().isEmpty()) {
        m_menu->exec(QCursor::pos());
    }
}

void vxTable::applyColumnWidths(QTableWidget *table, const QString &widths)
{
    if (!table) {
        return;
    }
    const QString trimmed = widths.trimmed();
    QString meaningful = trimmed;
    meaningful.remove(QLatin1Char(','));
    if (meaningful.trimmed().isEmpty()) {
        return;
    }
    const QStringList parts = trimmed.split(QLatin1Char(','), Qt::KeepEmptyParts);
    const int columns = std::min(table->columnCount(), int(parts.size()));
    for (int i = 0; i < columns; ++i) {
        table->setColumnWidth(i, parts.at(i).trimmed().toInt());
    }
}

QString vxTable::columnWidthsText(QTableWidget *table)
{
    if (!table || table->columnCount() == 0) {
        return QString();
    }
    QStringList widths;
    for (int i = 0; i < table->columnCount(); ++i) {
        widths.append(QString::number(table->columnWidth(i)));
    }
    return widths.join(QLatin1Char(','));
}

void vxTable::loadRows(QTableWidget *table, bool checkColumn, const QStringList &blankColumns)
{
    if (!table) {
        return;
    }
    QFile file(m_rowFile);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcWidgets) << "读取失败"
                           << "无法打开文件进行读取：" << file.errorString();
        return;
    }
    RowFile::Decoded decoded;
    if (file.size() > maxRowFileBytes) {
        decoded.error = QStringLiteral("%1 bytes is too large").arg(file.size());
    } else {
        decoded = RowFile::decode(file.readAll());
    }
    file.close();
    if (!decoded.ok) {
        qCDebug(lcWidgets) << "读取失败";
        const DamagedFile::Result aside = DamagedFile::moveAside(m_rowFile);
        if (aside.moved) {
            qWarning() << "The row file" << m_rowFile << "is damaged (" << decoded.error
                       << "); it was moved to" << aside.asidePath;
        } else {
            qWarning() << "The row file" << m_rowFile << "is damaged (" << decoded.error
                       << ") and could not be moved aside (" << aside.error
                       << "); it will not be overwritten";
            m_protectedRowFile = m_rowFile;
        }
        return;
    }
    if (m_protectedRowFile == m_rowFile) {
        m_protectedRowFile.clear();
    }

    table->setRowCount(decoded.rows.size());
    for (int row = 0; row < decoded.rows.size(); ++row) {
        const QStringList &cells = decoded.rows.at(row);
        const int columns = std::min(table->columnCount(), int(cells.size()));
        for (int column = 0; column < columns; ++column) {
            if (column == 0 && checkColumn) {
                auto *box = new QCheckBox;
                box->setChecked(cells.at(0) == checkedText);
                connect(box, &QCheckBox::clicked, this, [this, table, checkColumn, blankColumns] {
                    saveRows(table, checkColumn, blankColumns);
                });
                table->setCellWidget(row, 0, box);
            } else {
                table->setItem(row, column, new QTableWidgetItem(cells.at(column)));
            }
        }
    }
}

void vxTable::saveRows(QTableWidget *table, bool checkColumn, const QStringList &blankColumns)
{
    if (!table) {
        return;
    }
    RowFile::Rows rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            if (column == 0 && checkColumn) {
                const QCheckBox *box = tableRowCheckBox(table, row);
                cells.append(box && box->isChecked() ? checkedText : uncheckedText);
            } else if (blankColumns.contains(QString::number(column))) {
                cells.append(QString());
            } else {
                const QTableWidgetItem *item = table->item(row, column);
                cells.append(item ? item->text() : QString());
            }
        }
        rows.append(cells);
    }
    if (!m_protectedRowFile.isEmpty() && m_protectedRowFile == m_rowFile) {
        qCDebug(lcWidgets) << "保存失败"
                           << "not saving over the damaged row file" << m_rowFile;
        return;
    }
    QSaveFile file(m_rowFile);
    if (!file.open(QIODevice::WriteOnly)) {
        qCDebug(lcWidgets) << "保存失败"
                           << "无法打开文件进行写入：" << file.errorString();
        return;
    }
    file.write(RowFile::encode(rows));
    if (!file.commit()) {
        qCDebug(lcWidgets) << "保存失败"
                           << "无法打开文件进行写入：" << file.errorString();
    }
}

void vxTable::paintEvent(QPaintEvent *)
{
    paintStyledBackground(this);
}
