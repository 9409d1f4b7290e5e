// The scan dialog over a controller with scripted workers: the range table and its file, the
// run with its percentage, outcome rows, summaries and task, and closing during a scan.
#include "batch/taskcenter.h"
#include "discovery/vxscanwifi.h"
#include "tests/discovery/fakescanworkers.h"
#include "tests/widgets/kit/memorystore.h"
#include "tests/widgets/kit/modalaction.h"
#include "widgets/rowfile.h"
#include "widgets/vxbuttons.h"
#include "widgets/vxmsgbox.h"
#include "widgets/vxtable.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using Row = QStringList;

Row range(const char *start, const char *end, const char *startPort, const char *endPort,
          const char *tick = "1")
{
    return {tick, start, end, startPort, endPort, "", ""};
}

// One dialog over scripted workers, an in-memory task center and its own range file.
struct DialogRig
{
    QTemporaryDir dir;
    QString rangeFile = dir.filePath(QStringLiteral("scanwifi_data"));
    FakeProbe *probe = new FakeProbe;
    FakeVerifier *verifier = new FakeVerifier;
    FakeMdns *mdns = new FakeMdns;
    QString egressAnswer;
    TaskCenter tasks {QString()};
    std::unique_ptr<vxScanWifi> dialog;

    explicit DialogRig(const QVector<Row> &rows = {})
    {
        if (!rows.isEmpty()) {
            QFile file(rangeFile);
            file.open(QIODevice::WriteOnly);
            RowFile::Rows stored;
            for (const Row &row : rows)
                stored.append(row);
            file.write(RowFile::encode(stored));
        }
        WifiScanWorkers workers {
            probe, verifier, mdns,
            [this](const QVector<WifiEndpoint> &, QString *) { return egressAnswer; }};
        dialog = std::make_unique<vxScanWifi>(new WifiScanController(workers), &tasks, rangeFile);
    }
    QTableWidget *ranges() const { return dialog->rangeTable()->table(); }
    QTableWidget *results() const { return dialog->resultsTable(); }
    QString status() const { return dialog->statusLabel()->text(); }
    bool statusIsError() const { return dialog->statusLabel()->property("error").toBool(); }
    QString percent() const { return dialog->percentLabel()->text(); }
    QVector<Row> stored() const
    {
        QFile file(rangeFile);
        file.open(QIODevice::ReadOnly);
        const RowFile::Decoded decoded = RowFile::decode(file.readAll());
        QVector<Row> rows;
        for (const QStringList &row : decoded.rows)
            rows.append(row);
        return rows;
    }
    QString rangeText(int row, int column) const
    {
        const QTableWidgetItem *item = ranges()->item(row, column);
        return item ? item->text() : QString();
    }
    QString resultText(int row, int column) const
    {
        const QTableWidgetItem *item = results()->item(row, column);
        return item ? item->text() : QString();
    }
    void start() { dialog->startButton()->click(); }
    WifiScanController *controller() const { return dialog->controller(); }
    TaskRecord task() const { return tasks.task(tasks.tasks().value(0).id); }
};

WifiScanProgress counters(int probed, int total, int candidates, int pending)
{
    WifiScanProgress p;
    p.probed = probed;
    p.total = total;
    p.adbCandidates = candidates;
    p.pendingVerification = pending;
    return p;
}

} // namespace

class TestVxScanWifi : public QObject
{
    Q_OBJECT

    MemoryStore m_store;

private Q_SLOTS:
    void initTestCase() { lmc::installSettingsStore(&m_store); }
    void cleanupTestCase() { lmc::installSettingsStore(nullptr); }
    void init() { m_store = MemoryStore(); }

    void firstStartAddsAndRefusesDuplicates()
    {
        DialogRig rig;
        QVERIFY(!rig.dialog->rangeEmptyState()->isHidden());
        QCOMPARE(rig.status(), QStringLiteral("请至少勾选一个扫描范围。"));
        QVERIFY(!rig.dialog->startButton()->isEnabled());

        // The add form with its defaults.
        whenModal<vxMsgBox>([](vxMsgBox *box) { box->primaryButton()->click(); });
        rig.dialog->on_pushButton_clicked();
        QCOMPARE(rig.status(), QStringLiteral("已添加扫描范围，共 256 个目标。"));
        QCOMPARE(rig.stored(),
                 QVector<Row> {range("192.168.1.0", "192.168.1.255", "5555", "5555")});
        QVERIFY(rig.dialog->rangeEmptyState()->isHidden());
        QVERIFY(rig.dialog->startButton()->isEnabled());
        tableRowCheckBox(rig.ranges(), 0)->click();
        QCOMPARE(rig.status(), QStringLiteral("请至少勾选一个扫描范围。"));
        QVERIFY(!rig.dialog->startButton()->isEnabled());
        tableRowCheckBox(rig.ranges(), 0)->click();
        QCOMPARE(rig.status(), QStringLiteral("已选择扫描范围，可以开始扫描。"));

        QVERIFY(!rig.dialog->addRange("192.168.1.0", "192.168.1.255", 5555, 5555));
        QCOMPARE(rig.status(), QStringLiteral("该扫描范围已存在，无需重复添加。"));
        QVERIFY(rig.statusIsError());
        QCOMPARE(rig.ranges()->rowCount(), 1);

        // Ports compare as numbers, whatever the stored text.
        DialogRig spaced({range("192.168.1.0", "192.168.1.255", " 5555", "5555")});
        QVERIFY(!spaced.dialog->addRange(" 192.168.1.0", "192.168.1.255 ", 5555, 5555));
        QCOMPARE(spaced.status(), QStringLiteral("该扫描范围已存在，无需重复添加。"));

        // A failed validation shows a box and the form again; cancelling ends it.
        DialogRig invalid;
        // Form, notice, the form again: each step acts on the box on top.
        int step = 0;
        QTimer driver;
        driver.setInterval(5);
        connect(&driver, &QTimer::timeout, [&step] {
            auto *box = qobject_cast<vxMsgBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            const bool form = box->lineEdit(QStringLiteral("eip")) != nullptr;
            if (step == 0 && form) {
                box->lineEdit(QStringLiteral("eip"))->setText(QStringLiteral("192.168.1"));
                ++step;
                box->primaryButton()->click();
            } else if (step == 1 && !form) {
                ++step;
                box->primaryButton()->click();
            } else if (step == 2 && form) {
                step = box->lineEdit(QStringLiteral("eip"))->text() == "192.168.1" ? 3 : -1;
                box->secondaryButton()->click();
            }
        });
        driver.start();
        invalid.dialog->on_pushButton_clicked();
        QCOMPARE(step, 3);
        QCOMPARE(invalid.ranges()->rowCount(), 0);
    }

    void duplicatesCountAndMerge()
    {
        const Row a = range("10.0.0.1", "10.0.0.9", "5555", "5555");
        const Row b = range("10.0.1.1", "10.0.1.9", "5555", "5555");
        DialogRig rig({a, b, a});
        QCOMPARE(rig.dialog->counterLabel()->text(), QStringLiteral("共 3 个 · 已选 3 · 1 个重复"));
        QVERIFY(rig.dialog->counterLabel()->property("warning").toBool());
        QCOMPARE(rig.dialog->selectAllButton()->text(), QStringLiteral("取消全选"));

        rig.dialog->mergeDuplicateRanges();
        QCOMPARE(rig.status(), QStringLiteral("已合并 1 个重复扫描范围。"));
        QCOMPARE(rig.stored(), (QVector<Row> {b, a}));
        QCOMPARE(rig.dialog->counterLabel()->text(), QStringLiteral("共 2 个 · 已选 2"));
        QVERIFY(!rig.dialog->counterLabel()->property("warning").toBool());
        rig.dialog->mergeDuplicateRanges();
        QCOMPARE(rig.status(), QStringLiteral("当前没有重复扫描范围。"));

        // The select-all button clears all when every row is ticked, and a tick is stored.
        rig.dialog->selectAllButton()->click();
        QCOMPARE(rig.stored().value(0).value(0), QStringLiteral("0"));
        QVERIFY(!rig.dialog->startButton()->isEnabled());
        tableRowCheckBox(rig.ranges(), 1)->click();
        QCOMPARE(rig.stored().value(1).value(0), QStringLiteral("1"));
        QVERIFY(rig.dialog->startButton()->isEnabled());
    }

    void deletingRenumbersTheRowsBelow()
    {
        DialogRig rig({range("10.0.0.1", "10.0.0.1", "1", "1"),
                       range("10.0.0.2", "10.0.0.2", "1", "1"),
                       range("10.0.0.3", "10.0.0.3", "1", "1")});
        QCOMPARE(tableRowCheckBox(rig.ranges(), 2)->accessibleName(),
                 QStringLiteral("选择第 3 个扫描范围"));
        qobject_cast<QPushButton *>(rig.ranges()->cellWidget(1, 6))->click();
        QCOMPARE(rig.status(), QStringLiteral("扫描范围已删除。"));
        QCOMPARE(rig.ranges()->rowCount(), 2);
        QCOMPARE(rig.rangeText(1, 1), QStringLiteral("10.0.0.3"));
        QCOMPARE(tableRowCheckBox(rig.ranges(), 1)->accessibleName(),
                 QStringLiteral("选择第 2 个扫描范围"));
        auto *remove = qobject_cast<QPushButton *>(rig.ranges()->cellWidget(1, 6));
        QCOMPARE(remove->accessibleName(), QStringLiteral("删除第 2 个扫描范围"));
        remove->click(); // its persistent index follows the row
        QCOMPARE(rig.stored(), QVector<Row> {range("10.0.0.1", "10.0.0.1", "1", "1")});
        rig.dialog->deleteRange(-1);
        QCOMPARE(rig.status(), QStringLiteral("请先选择要删除的扫描范围。"));
    }

    void editingIsLockedWhileScanning()
    {
        DialogRig rig({range("10.0.0.1", "10.0.0.4", "5555", "5555")});
        rig.start();
        QVERIFY(rig.controller()->isRunning());
        QCOMPARE(rig.dialog->startButton()->text(), QStringLiteral("停止扫描"));
        QCOMPARE(rig.dialog->startButton()->objectName(), QStringLiteral("dangerButton"));
        QCOMPARE(rig.dialog->backgroundButton()->text(), QStringLiteral("转到后台"));
        QCOMPARE(rig.rangeText(0, 5), QStringLiteral("扫描中 0/4"));
        QVERIFY(!tableRowCheckBox(rig.ranges(), 0)->isEnabled());
        QVERIFY(!rig.ranges()->cellWidget(0, 6)->isEnabled());
        QVERIFY(!rig.dialog->addButton()->isEnabled());
        QVERIFY(!rig.dialog->selectAllButton()->isEnabled());
        QCOMPARE(rig.ranges()->contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(!rig.dialog->addRange("10.0.9.1", "10.0.9.1", 1, 1));
        QCOMPARE(rig.status(), QStringLiteral("扫描进行中，完成或停止后才能添加范围。"));
        rig.dialog->deleteRange(0);
        QCOMPARE(rig.status(), QStringLiteral("扫描进行中，完成或停止后才能删除范围。"));
        QCOMPARE(rig.ranges()->rowCount(), 1);

        Q_EMIT rig.controller()->rangeProgressChanged(0, 2, 4);
        QCOMPARE(rig.rangeText(0, 5), QStringLiteral("扫描中 2/4"));
        Q_EMIT rig.controller()->rangeProgressChanged(7, 4, 4); // no such range
        rig.start(); // stop
        QVERIFY(!rig.controller()->isRunning());
        QCOMPARE(rig.rangeText(0, 5), QStringLiteral("已停止"));
        QVERIFY(tableRowCheckBox(rig.ranges(), 0)->isEnabled());
        QVERIFY(rig.dialog->addButton()->isEnabled());
        QCOMPARE(rig.ranges()->contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(rig.dialog->startButton()->text(), QStringLiteral("重新扫描"));
        QCOMPARE(rig.dialog->startButton()->objectName(), QStringLiteral("primaryButton"));
        QCOMPARE(rig.dialog->backgroundButton()->text(), QStringLiteral("关闭"));
    }

    void splitterShowsFiveRowsAndStoresMoves()
    {
        DialogRig rig;
        rig.dialog->resize(840, 900);
        rig.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.dialog.get()));
        QTableWidget *table = rig.ranges();
        QTRY_COMPARE(table->viewport()->height(), 5 * vxScanWifi::kRowHeight);

        QSplitter *splitter = rig.dialog->splitter();
        splitter->handle(1)->setFocus();
        const QList<int> before = splitter->sizes();
        QMetaObject::invokeMethod(splitter, "splitterMoved", Q_ARG(int, before.at(0) + 20),
                                  Q_ARG(int, 1));
        const QList<int> sizes = splitter->sizes();
        QCOMPARE(m_store.strings.value(QStringLiteral("scanwifi_splitter")),
                 QStringLiteral("%1,%2").arg(sizes.at(0)).arg(sizes.at(1)));

        // Stored sizes are used as they are (scaled to the splitter by Qt).
        m_store.strings.insert(QStringLiteral("scanwifi_splitter"), QStringLiteral("300,300"));
        DialogRig stored;
        stored.dialog->resize(840, 900);
        stored.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(stored.dialog.get()));
        QTRY_VERIFY(qAbs(stored.dialog->splitter()->sizes().value(0)
                         - stored.dialog->splitter()->sizes().value(1))
                    <= 1);
    }

    void percentNeverGoesBackAndEndsAtHundred()
    {
        DialogRig rig({range("10.0.0.1", "10.0.0.100", "5555", "5555")});
        rig.start();
        WifiScanController *c = rig.controller();
        QCOMPARE(rig.percent(), QStringLiteral("0%"));
        QCOMPARE(rig.dialog->phaseBadge()->text(), QStringLiteral("端口探测"));
        QCOMPARE(rig.dialog->phaseBadge()->property("phase").toString(), QStringLiteral("running"));
        Q_EMIT c->progressChanged(35, 100);
        QCOMPARE(rig.percent(), QStringLiteral("24%"));
        Q_EMIT c->progressChanged(10, 100);
        QCOMPARE(rig.percent(), QStringLiteral("24%"));
        Q_EMIT c->phaseChanged(WifiScanPhase::RetryingUnreachable);
        QCOMPARE(rig.status(), QStringLiteral("正在复核超时或网络异常的地址…"));
        Q_EMIT c->progressChanged(100, 100);
        QCOMPARE(rig.percent(), QStringLiteral("70%"));
        Q_EMIT c->summaryProgressChanged(counters(100, 100, 4, 4));
        Q_EMIT c->phaseChanged(WifiScanPhase::Verifying);
        QCOMPARE(rig.dialog->startButton()->text(), QStringLiteral("停止验证"));
        QCOMPARE(rig.percent(), QStringLiteral("70%"));
        QCOMPARE(rig.dialog->metricsLabel()->text(),
                 QStringLiteral("已探测 100/100 · ADB 候选 4 · 待验证 4 · 在线 0 · 探测超时 0\n"
                                "验证中 0 · 已安排复核 0 · 未授权 0 · 失败 0 · ADB 超时 0"));
        Q_EMIT c->endpointStatusChanged(ep("10.0.0.3", 5555), AdbConnectOutcome::Online, "");
        Q_EMIT c->endpointStatusChanged(ep("10.0.0.4", 5555), AdbConnectOutcome::Failed, "x");
        Q_EMIT c->summaryProgressChanged(counters(100, 100, 4, 2));
        QCOMPARE(rig.percent(), QStringLiteral("84%")); // 70 + 2 × 29 / 4
        Q_EMIT c->endpointStatusChanged(ep("10.0.0.5", 5555), AdbConnectOutcome::RecheckScheduled,
                                        "");
        QCOMPARE(rig.percent(), QStringLiteral("84%")); // a re-check is no status event
        Q_EMIT c->endpointStatusChanged(ep("10.0.0.5", 5555), AdbConnectOutcome::Online, "");
        Q_EMIT c->endpointStatusChanged(ep("10.0.0.6", 5555), AdbConnectOutcome::Online, "");
        Q_EMIT c->summaryProgressChanged(counters(100, 100, 4, 0));
        QCOMPARE(rig.percent(), QStringLiteral("99%"));
        QCOMPARE(rig.results()->rowCount(), 4);
        Q_EMIT c->phaseChanged(WifiScanPhase::Finished);
        QCOMPARE(rig.percent(), QStringLiteral("100%"));
        QCOMPARE(rig.dialog->phaseBadge()->property("phase").toString(), QStringLiteral("success"));

        // A stop keeps the bar where it was.
        DialogRig stopped({range("10.0.0.1", "10.0.0.100", "5555", "5555")});
        stopped.start();
        Q_EMIT stopped.controller()->progressChanged(35, 100);
        stopped.start();
        QCOMPARE(stopped.status().left(6), QStringLiteral("扫描已停止："));
        QCOMPARE(stopped.percent(), QStringLiteral("24%"));
        QCOMPARE(stopped.dialog->progressBar()->value(), 24);
        QCOMPARE(stopped.dialog->phaseBadge()->property("phase").toString(),
                 QStringLiteral("warning"));
    }

    void percentRuleTable()
    {
        struct Case
        {
            ScanPercentInput in;
            int percent;
        };
        const Case cases[] = {
            {{0, 5, 10, 0, 0, 0, 40, 40}, 0},
            {{1, 0, 0, 0, 0, 0, 12, 0}, 12}, // no total yet: the last percent
            {{3, 99, 100, 0, 0, 0, 0, 0}, 69},
            {{4, 100, 100, 0, 0, 0, 70, 0}, 99}, // nothing to verify
            {{4, 100, 100, 10, 10, 0, 70, 0}, 99}, // capped before the end
            {{5, 0, 0, 0, 0, 0, 30, 30}, 100},
            {{6, 0, 0, 0, 0, 0, 80, 42}, 42},
        };
        for (const Case &c : cases)
            QCOMPARE(scanPercent(c.in), c.percent);
    }

    void outcomeRowsAndDetails()
    {
        DialogRig rig({range("192.168.1.1", "192.168.1.200", "5555", "5555")});
        rig.start();
        WifiScanController *c = rig.controller();
        using O = AdbConnectOutcome;
        const struct
        {
            const char *address;
            O outcome;
            const char *details;
            const char *text;
            const char *shown;
        } rows[] = {
            {"192.168.1.100", O::Online, "  connected  ", "● 在线", "connected"},
            {"192.168.1.10", O::Unauthorized, "whatever", "◆ 未授权",
             "ADB 未授权，请在设备无线调试页面确认授权或重新配对"},
            {"192.168.1.2", O::Failed, "failed to authenticate to x", "× 连接失败",
             "ADB 未授权，请在设备无线调试页面确认授权或重新配对"},
            {"192.168.1.3", O::Offline, "list of devices attached\n", "○ 离线",
             "ADB 未返回在线设备"},
            {"192.168.1.4", O::Timeout, " ", "◷ 超时", "无附加信息"},
            {"192.168.1.5", O::Cancelled, "", "■ 已取消", "无附加信息"},
            {"192.168.1.6", O::RecheckScheduled, "again", "◷ 待复核", "again"},
            {"192.168.1.7", O(9), "odd", "× 连接失败", "odd"},
        };
        for (const auto &r : rows) {
            Q_EMIT c->endpointStatusChanged(ep(r.address, 5555), r.outcome,
                                            QString::fromUtf8(r.details));
            const int row = rig.results()->rowCount() - 1;
            QCOMPARE(rig.resultText(row, 1), QString::fromUtf8(r.text));
            QCOMPARE(rig.resultText(row, 2), QString::fromUtf8(r.shown));
            QCOMPARE(rig.results()->item(row, 2)->toolTip(), QString::fromUtf8(r.shown));
        }
        // One row per endpoint; a pairing endpoint keeps an existing row.
        Q_EMIT c->endpointStatusChanged(ep("192.168.1.6", 5555), O::Online, "");
        Q_EMIT c->pairingDeviceDiscovered(ep("192.168.1.6", 5555));
        Q_EMIT c->pairingDeviceDiscovered(ep("192.168.1.9", 37000));
        QCOMPARE(rig.results()->rowCount(), 9);
        QCOMPARE(rig.resultText(6, 1), QStringLiteral("● 在线"));
        QCOMPARE(rig.resultText(8, 1), QStringLiteral("◆ 需配对"));
        QCOMPARE(rig.resultText(8, 2), QStringLiteral("请先在设备无线调试页面完成配对"));

        rig.start(); // stop, then the rows are sorted numerically
        QStringList order;
        for (int row = 0; row < rig.results()->rowCount(); ++row)
            order.append(rig.resultText(row, 0));
        QCOMPARE(order.mid(0, 3),
                 (QStringList {"192.168.1.2:5555", "192.168.1.3:5555", "192.168.1.4:5555"}));
        QCOMPARE(order.mid(6),
                 (QStringList {"192.168.1.9:37000", "192.168.1.10:5555", "192.168.1.100:5555"}));
    }

    void summariesNameTheirUnit()
    {
        DialogRig single({range("10.0.0.0", "10.0.0.255", "5555", "5555")});
        single.start();
        Q_EMIT single.controller()->progressChanged(256, 256);
        Q_EMIT single.controller()->scanFinished(false, 2);
        QVERIFY(single.status().startsWith(
            QStringLiteral("扫描完成：检查 256 个地址，发现 2 台在线设备，用时 ")));
        QVERIFY(!single.statusIsError());
        single.controller()->stop();

        DialogRig multi({range("10.0.0.0", "10.0.0.127", "5555", "5556")});
        multi.start();
        Q_EMIT multi.controller()->progressChanged(100, 256);
        multi.start();
        QVERIFY(multi.status().startsWith(QStringLiteral(
            "扫描已停止：实际完成 100/256 个IP×端口目标组合，发现 0 台在线设备，用时 ")));
    }

    void refusedStarts()
    {
        // A ticked row missing a cell.
        DialogRig incomplete(
            {range("10.0.0.1", "10.0.0.2", "5555", "5555"), {"1", "10.0.1.1", "10.0.1.2", "5555"}});
        incomplete.start();
        QCOMPARE(incomplete.status(),
                 QStringLiteral("第 2 行扫描范围数据不完整，请删除后重新添加。"));
        QVERIFY(incomplete.statusIsError());
        QVERIFY(!incomplete.controller()->isRunning());
        QVERIFY(incomplete.tasks.tasks().isEmpty());

        // A bad plan.
        DialogRig invalid({range("10.0.0.9", "10.0.0.1", "5555", "5555")});
        invalid.start();
        QVERIFY(invalid.statusIsError());
        QVERIFY(!invalid.controller()->isRunning());

        // 4097 endpoints ask first; cancelling changes nothing.
        DialogRig large({range("10.0.0.0", "10.0.16.0", "5555", "5555")});
        const QString before = large.status();
        QString title;
        QString question;
        whenModal<vxMsgBox>([&](vxMsgBox *box) {
            title = box->titleLabel()->text();
            question = box->messageLabel()->text();
            box->secondaryButton()->click();
        });
        large.start();
        QCOMPARE(title, QStringLiteral("确认大范围扫描"));
        QCOMPARE(question,
                 QStringLiteral("将扫描 4097 个唯一地址与端口组合，可能需要较长时间。是否继续？"));
        QVERIFY(large.tasks.tasks().isEmpty());
        QVERIFY(!large.controller()->isRunning());
        QCOMPARE(large.status(), before);
        QCOMPARE(large.rangeText(0, 5), QStringLiteral("未扫描"));
    }

    void theScanKeepsOneTask()
    {
        DialogRig rig({range("10.0.0.1", "10.0.0.40", "5555", "5555")});
        QSignalSpy activity(rig.dialog.get(), &vxScanWifi::scanActivityChanged);
        QSignalSpy finished(rig.dialog.get(), &vxScanWifi::scanFinished);
        QSignalSpy discovered(rig.dialog.get(), &vxScanWifi::deviceDiscovered);
        rig.start();
        TaskRecord task = rig.task();
        QCOMPARE(task.type, QStringLiteral("wifi-scan"));
        QCOMPARE(task.title, QStringLiteral("扫描 OTG"));
        QVERIFY(task.devices.isEmpty());
        QCOMPARE(task.state, int(TaskState::Running));
        QCOMPARE(rig.dialog->taskId(), task.id);
        QVERIFY(!rig.tasks.isRetryable(task.id));

        Q_EMIT rig.controller()->phaseChanged(WifiScanPhase::RetryingUnreachable);
        QCOMPARE(rig.task().detail, QStringLiteral("正在复核超时或网络异常的地址…"));
        Q_EMIT rig.controller()->summaryProgressChanged(counters(17, 40, 0, 0));
        QCOMPARE(rig.task().detail, QStringLiteral("正在复核超时或网络异常的地址…"));
        Q_EMIT rig.controller()->summaryProgressChanged(counters(32, 40, 1, 1));
        QVERIFY(rig.task().detail.startsWith(QStringLiteral("已探测 32/40")));
        Q_EMIT rig.controller()->onlineDeviceDiscovered(QStringLiteral("10.0.0.7:5555"));
        QCOMPARE(discovered.size(), 1);

        // Another task's cancel does nothing; the scan's own stops it.
        const QString other = rig.tasks.createTask(QStringLiteral("adb"), QStringLiteral("x"), {});
        rig.tasks.cancelTask(other);
        QVERIFY(rig.controller()->isRunning());
        rig.tasks.cancelTask(task.id);
        QVERIFY(!rig.controller()->isRunning());
        task = rig.tasks.task(task.id);
        QCOMPARE(task.state, int(TaskState::Cancelled));
        QVERIFY(rig.dialog->taskId().isEmpty());
        QCOMPARE(activity.size(), 2);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);

        // A scan that ends by itself.
        rig.start();
        const QString second = rig.dialog->taskId();
        QVERIFY(second != task.id);
        Q_EMIT rig.controller()->scanFinished(false, 0);
        QCOMPARE(rig.tasks.task(second).state, int(TaskState::Succeeded));
        QCOMPARE(rig.tasks.task(second).detail, rig.status());
        rig.controller()->stop();
    }

    void egressRefusalEndsAsCancelled()
    {
        DialogRig rig({range("10.0.0.1", "10.0.0.4", "5555", "5555"),
                       range("10.0.1.1", "10.0.1.4", "5555", "5555")});
        rig.egressAnswer = QStringLiteral("目标不经本机网卡");
        rig.start();
        QVERIFY(!rig.controller()->isRunning());
        QCOMPARE(rig.status(), QStringLiteral("目标不经本机网卡"));
        QVERIFY(rig.statusIsError());
        QCOMPARE(rig.rangeText(0, 5), QStringLiteral("已停止"));
        QCOMPARE(rig.rangeText(1, 5), QStringLiteral("已停止"));
        QCOMPARE(rig.task().state, int(TaskState::Cancelled));
        QCOMPARE(rig.task().detail, QStringLiteral("目标不经本机网卡"));
    }

    void closingKeepsTheScanRunning()
    {
        DialogRig rig({range("10.0.0.1", "10.0.0.40", "5555", "5555")});
        rig.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.dialog.get()));
        rig.start();
        rig.dialog->backgroundButton()->click();
        QVERIFY(!rig.dialog->isVisible());
        QVERIFY(rig.controller()->isRunning());
        QCOMPARE(rig.status(),
                 QStringLiteral("扫描将在后台继续，可在任务中心查看进度或停止任务。"));
        Q_EMIT rig.controller()->progressChanged(20, 40);
        rig.dialog->show();
        rig.dialog->close();
        QCOMPARE(rig.task().detail,
                 QStringLiteral("扫描将在后台继续，可在任务中心查看进度或停止任务。"));
        QVERIFY(rig.controller()->isRunning());
        rig.dialog->show();
        QCOMPARE(rig.percent(), QStringLiteral("35%"));
        QCOMPARE(rig.dialog->startButton()->text(), QStringLiteral("停止扫描"));
        rig.controller()->stop();
    }
};

QTEST_MAIN(TestVxScanWifi)
#include "tst_vxscanwifi.moc"
