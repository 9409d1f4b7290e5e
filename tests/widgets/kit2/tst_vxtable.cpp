#include "memorysettings.h"
#include "widgets/rowfile.h"
#include "widgets/vxtable.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Closes the next pop-up menu that opens and reports whether one did.
void closeNextMenu(bool *opened)
{
    QTimer::singleShot(0, [opened] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            *opened = true;
            menu->close();
        }
    });
}

} // namespace

class TestVxTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The lines checked here are off by default.
        QLoggingCategory::setFilterRules(QStringLiteral("vantu.widgets.debug=true"));
    }

    void rowFileRoundTrip();
    void tickingABoxSavesAtOnce();
    void unreadableRowFilesLeaveTheTable_data();
    void unreadableRowFilesLeaveTheTable();
    void columnWidthText_data();
    void columnWidthText();
    void resizingStoresTheWidthsUnderTheName();
    void rightClickCases();
    void checkBoxOfARow();
    void workbenchStyleClearsTheBuiltInLook();
};

void TestVxTable::rowFileRoundTrip()
{
    QTemporaryDir folder;
    vxTable source;
    source.setRowFile(folder.filePath(QStringLiteral("scanwifi_data")));
    QTableWidget *table = source.table();
    table->setColumnCount(3);
    table->setRowCount(2);
    for (int row = 0; row < 2; ++row) {
        auto *box = new QCheckBox;
        box->setChecked(row == 0);
        table->setCellWidget(row, 0, box);
        table->setItem(row, 1, new QTableWidgetItem(QStringLiteral("192.168.%1.1").arg(row)));
        table->setItem(row, 2, new QTableWidgetItem(QStringLiteral("状态")));
    }
    source.saveRows(table, true, {QStringLiteral("2")});
    const QByteArray bytes = readFile(source.rowFile());
    QVERIFY(bytes.contains('\n')); // indented
    const QJsonArray saved = QJsonDocument::fromJson(bytes).array();
    QCOMPARE(saved.size(), 2);
    QCOMPARE(saved.at(0).toArray().toVariantList(),
             (QVariantList {QStringLiteral("1"), QStringLiteral("192.168.0.1"), QString("")}));
    QCOMPARE(saved.at(1).toArray().toVariantList(),
             (QVariantList {QStringLiteral("0"), QStringLiteral("192.168.1.1"), QString("")}));

    vxTable target;
    target.setRowFile(source.rowFile());
    target.table()->setColumnCount(3);
    target.loadRows(target.table(), true, {QStringLiteral("2")});
    QCOMPARE(target.table()->rowCount(), 2);
    QVERIFY(tableRowCheckBox(target.table(), 0)->isChecked());
    QVERIFY(!tableRowCheckBox(target.table(), 1)->isChecked());
    QCOMPARE(target.table()->item(1, 1)->text(), QStringLiteral("192.168.1.1"));
    QVERIFY(target.table()->item(0, 2)->text().isEmpty());

    // Short and long rows, a non-array row: cells beyond a short row stay, extra cells go.
    writeFile(source.rowFile(), R"([["1","a"],"x",["0","b","c","d"]])");
    target.table()->setItem(0, 2, new QTableWidgetItem(QStringLiteral("kept")));
    target.loadRows(target.table(), true, {});
    QCOMPARE(target.table()->rowCount(), 3);
    QCOMPARE(target.table()->item(0, 2)->text(), QStringLiteral("kept"));
    QCOMPARE(target.table()->item(1, 1)->text(), QStringLiteral("192.168.1.1"));
    QCOMPARE(target.table()->item(2, 2)->text(), QStringLiteral("c"));
    // Without a check-box column, column 0 is text.
    target.loadRows(target.table(), false, {});
    QCOMPARE(target.table()->item(0, 0)->text(), QStringLiteral("1"));
}

void TestVxTable::tickingABoxSavesAtOnce()
{
    QTemporaryDir folder;
    vxTable view;
    view.setRowFile(folder.filePath(QStringLiteral("rows.json")));
    writeFile(view.rowFile(), R"([["0","a"]])");
    view.table()->setColumnCount(2);
    view.loadRows(view.table(), true, {});
    QCheckBox *box = tableRowCheckBox(view.table(), 0);
    QVERIFY(box);
    box->click();
    const RowFile::Decoded saved = RowFile::decode(readFile(view.rowFile()));
    QVERIFY(saved.ok);
    QCOMPARE(saved.rows, (RowFile::Rows {{QStringLiteral("1"), QStringLiteral("a")}}));
}

void TestVxTable::unreadableRowFilesLeaveTheTable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("movedAside");
    QTest::newRow("JSON object") << QByteArray(R"({"rows": []})") << true;
    QTest::newRow("not JSON") << QByteArray("\x00\x01garbage", 9) << true;
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("missing") << QByteArray() << false;
}

void TestVxTable::unreadableRowFilesLeaveTheTable()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, movedAside);
    QTemporaryDir folder;
    vxTable view;
    view.setRowFile(folder.filePath(QStringLiteral("scanwifi_data")));
    if (movedAside) {
        writeFile(view.rowFile(), bytes);
        QTest::ignoreMessage(QtDebugMsg, "读取失败");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("moved to")));
    } else {
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression(QStringLiteral("^读取失败 无法打开文件进行读取：")));
    }
    view.table()->setColumnCount(2);
    view.table()->setRowCount(1);
    view.table()->setItem(0, 1, new QTableWidgetItem(QStringLiteral("before")));
    view.loadRows(view.table(), true, {});
    QCOMPARE(view.table()->rowCount(), 1);
    QCOMPARE(view.table()->item(0, 1)->text(), QStringLiteral("before"));
    const QStringList aside =
        QDir(folder.path()).entryList({QStringLiteral("scanwifi_data.corrupt-*")});
    QCOMPARE(aside.size(), movedAside ? 1 : 0);
    if (movedAside) {
        QCOMPARE(readFile(folder.filePath(aside.first())), bytes);
        // The next save writes a fresh file.
        view.saveRows(view.table(), true, {});
        QVERIFY(RowFile::decode(readFile(view.rowFile())).ok);
    }
}

void TestVxTable::columnWidthText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widths");
    // Three columns starting at 77 each.
    QTest::newRow("all") << "100,20,50"
                         << "100,20,50";
    QTest::newRow("empty part") << "100,,50"
                                << "100,0,50";
    QTest::newRow("not a number") << "100,x,50"
                                  << "100,0,50";
    QTest::newRow("extra parts") << "10,20,30,40"
                                 << "10,20,30";
    QTest::newRow("fewer parts") << "10"
                                 << "10,77,77";
    QTest::newRow("blank") << "   "
                           << "77,77,77";
    QTest::newRow("commas only") << " , ,, "
                                 << "77,77,77";
}

void TestVxTable::columnWidthText()
{
    QFETCH(QString, text);
    QFETCH(QString, widths);
    QTableWidget table(1, 3);
    table.horizontalHeader()->setMinimumSectionSize(0);
    for (int i = 0; i < 3; ++i) {
        table.setColumnWidth(i, 77);
    }
    vxTable::applyColumnWidths(&table, text);
    QCOMPARE(vxTable::columnWidthsText(&table), widths);
    QTableWidget none;
    QCOMPARE(vxTable::columnWidthsText(&none), QString());
}

void TestVxTable::resizingStoresTheWidthsUnderTheName()
{
    MemorySettings settings;
    settings.userStrings.insert(QStringLiteral("scanwifi_w"), QStringLiteral("40,130,90"));
    vxTable named;
    named.table()->setColumnCount(3);
    named.table()->horizontalHeader()->setMinimumSectionSize(0);
    named.setTableName(QStringLiteral("scanwifi_w"));
    QCOMPARE(named.table()->objectName(), QStringLiteral("scanwifi_w"));
    QCOMPARE(vxTable::columnWidthsText(named.table()), QStringLiteral("40,130,90"));
    settings.writes.clear();
    named.table()->setColumnWidth(1, 150);
    QCOMPARE(settings.userStrings.value(QStringLiteral("scanwifi_w")), QStringLiteral("40,150,90"));
    QCOMPARE(settings.writes.size(), 1);
    named.setTableName(QStringLiteral("scanwifi_w")); // connected once
    settings.writes.clear();
    named.table()->setColumnWidth(2, 60);
    QCOMPARE(settings.writes.size(), 1);

    // A name made empty afterwards, and a table never named, store nothing.
    named.table()->setObjectName(QString());
    named.table()->setColumnWidth(0, 20);
    vxTable unnamed;
    unnamed.table()->setColumnCount(2);
    unnamed.table()->setColumnWidth(0, 99);
    QCOMPARE(settings.writes.size(), 1);
}

void TestVxTable::rightClickCases()
{
    vxTable view;
    view.resize(400, 300);
    view.table()->setColumnCount(2);
    view.table()->setRowCount(2);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QRect second = view.table()->visualRect(view.table()->model()->index(1, 1));
    const QPoint outside(view.table()->viewport()->width() - 2,
                         view.table()->viewport()->height() - 2);

    // No actions: nothing opens, but the cell becomes current.
    bool opened = false;
    closeNextMenu(&opened);
    emit view.table()->customContextMenuRequested(second.center());
    QCOMPARE(view.table()->currentRow(), 1);
    QCOMPARE(view.table()->currentColumn(), 1);
    QCoreApplication::processEvents();
    QVERIFY(!opened);

    int triggered = 0;
    view.addMenuAction(QStringLiteral("删除"), [&triggered] { ++triggered; });
    view.menu()->actions().first()->trigger();
    QCOMPARE(triggered, 1);

    // Outside every cell: the menu opens and the current cell stays.
    view.table()->setCurrentCell(0, 0);
    closeNextMenu(&opened);
    emit view.table()->customContextMenuRequested(outside);
    QVERIFY(opened);
    QCOMPARE(view.table()->currentRow(), 0);
    QCOMPARE(view.table()->currentColumn(), 0);
    QCOMPARE(view.table()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void TestVxTable::checkBoxOfARow()
{
    QTableWidget table(3, 2);
    auto *direct = new QCheckBox;
    table.setCellWidget(0, 0, direct);
    auto *frame = new QWidget;
    auto *inner = new QWidget(frame);
    auto *nested = new QCheckBox(inner);
    nested->setObjectName(QStringLiteral("anyName"));
    new QHBoxLayout(frame);
    table.setCellWidget(1, 0, frame);
    QCOMPARE(tableRowCheckBox(&table, 0), direct);
    QCOMPARE(tableRowCheckBox(&table, 1), nested);
    QCOMPARE(tableRowCheckBox(&table, 2), nullptr); // no widget
    QCOMPARE(tableRowCheckBox(&table, 3), nullptr);
    QCOMPARE(tableRowCheckBox(&table, -1), nullptr);
    QCOMPARE(tableRowCheckBox(nullptr, 0), nullptr);
    table.setCellWidget(2, 0, new QWidget);
    QCOMPARE(tableRowCheckBox(&table, 2), nullptr);
}

void TestVxTable::workbenchStyleClearsTheBuiltInLook()
{
    vxTable view;
    QVERIFY(!view.styleSheet().isEmpty());
    QVERIFY(view.autoFillBackground());
    QCOMPARE(view.contentsMargins(), QMargins(2, 2, 2, 2));
    view.useWorkbenchStyle();
    QVERIFY(view.property("workbenchTable").toBool());
    QVERIFY(!view.autoFillBackground());
    QVERIFY(view.styleSheet().isEmpty());
    QVERIFY(view.table()->horizontalHeader()->styleSheet().isEmpty());
    QVERIFY(view.table()->verticalScrollBar()->styleSheet().isEmpty());
}

QTEST_MAIN(TestVxTable)
#include "tst_vxtable.moc"
