#include "app/config.h"
#include "memorystore.h"
#include "modalaction.h"
#include "widgets/vxdialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestVxDialog : public QObject
{
    Q_OBJECT

    MemoryStore m_store;
    QTemporaryDir m_root;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        qputenv("HOME", m_root.path().toUtf8());
        qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_root.filePath(QStringLiteral("xdgconfig")).toUtf8());
        lmc::installSettingsStore(&m_store);
    }
    void cleanupTestCase() { lmc::installSettingsStore(nullptr); }
    void init() { m_store = MemoryStore(); }

    void escapeEndsAModalDialogWithZero()
    {
        vxDialog dialog;
        whenModal<vxDialog>([](vxDialog *shown) { QTest::keyClick(shown, Qt::Key_Escape); });
        QCOMPARE(dialog.exec(), 0);
        QVERIFY(!dialog.isVisible());

        whenModal<vxDialog>([](vxDialog *shown) { shown->accept(); });
        QCOMPARE(dialog.exec(), 1);
        whenModal<vxDialog>([](vxDialog *shown) { shown->closeButton()->click(); });
        QCOMPARE(dialog.exec(), 0);
        whenModal<vxDialog>([](vxDialog *shown) { shown->close(); });
        QCOMPARE(dialog.exec(), 0);
    }

    void escapeClosesANonModalDialogAndActivatesItsParent()
    {
        QWidget parent;
        parent.setGeometry(50, 50, 300, 200);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QPointer<vxDialog> dialog = new vxDialog(&parent);
        dialog->show();
        dialog->activateWindow();
        QTRY_VERIFY(dialog->isActiveWindow());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QVERIFY(dialog); // not deleted on close
        QTRY_VERIFY(parent.isActiveWindow());
    }

    void closeButtonSitsInTheCorner()
    {
        vxDialog dialog;
        QCOMPARE(dialog.closeButton()->objectName(), QStringLiteral("dialogCloseButton"));
        QCOMPARE(dialog.closeButton()->text(), QString(QChar(0x00D7)));
        dialog.resize(400, 300);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_COMPARE(dialog.closeButton()->pos(), QPoint(400 - 30 - 12, 12));
        dialog.setMinimumWidth(0);
        dialog.resize(50, 300);
        QTRY_COMPARE(dialog.closeButton()->pos(), QPoint(12, 12));
    }

    void emptyKeyOnlyResizes()
    {
        vxDialog dialog;
        dialog.setupToolWindow(nullptr, QStringLiteral("  "), true, 520, 400);
        QCOMPARE(dialog.size(), QSize(520, 400));
        QCOMPARE(dialog.geometryKey(), QString());
        QCOMPARE(m_store.rectWrites, 0);
        dialog.storeGeometry();
        QCOMPARE(m_store.rectWrites, 0);
    }

    void toolWindowGeometry_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("tool");
        QTest::addColumn<bool>("expandable");
        QTest::addColumn<QRect>("expected");
        const QRect laptop(0, 0, 1366, 728);
        // qRound(728 * 0.72) = 524 is below the 680 cap.
        QTest::newRow("tool, nothing saved")
            << QRect() << laptop << true << false << QRect(263, 102, 840, 524);
        QTest::newRow("dialog, nothing saved")
            << QRect() << laptop << false << false << QRect(263, 74, 840, 580);
        QTest::newRow("expandable height")
            << QRect(0, 0, 840, 800) << laptop << true << true << QRect(0, 0, 840, 712);
        QTest::newRow("saved, clamped and kept on the area")
            << QRect(900, -40, 1200, 900) << laptop << true << false
            << QRect(1366 - 960, 0, 960, 524);
        QTest::newRow("saved below the minimum")
            << QRect(10, 10, 400, 200) << laptop << true << false << QRect(263, 102, 840, 524);
        QTest::newRow("large screen: caps")
            << QRect() << QRect(0, 0, 3840, 2100) << true << false << QRect(1500, 760, 840, 580);
    }

    void toolWindowGeometry()
    {
        QFETCH(QRect, saved);
        QFETCH(QRect, area);
        QFETCH(bool, tool);
        QFETCH(bool, expandable);
        QFETCH(QRect, expected);
        QCOMPARE(vxDialog::toolWindowGeometry(saved, area, tool, expandable, 840, 580), expected);
    }

    void savedRectangleIsClampedAndWrittenBackAtOnce()
    {
        Config config;
        lmc::installSettingsStore(&config);
        const QString key = QStringLiteral("galleryTool");
        config.saveWindowRect(key, QRect(-50, 20, 2000, 300));
        {
            vxDialog dialog;
            dialog.setProperty("workbenchToolWindow", true);
            dialog.setupToolWindow(nullptr, QStringLiteral(" galleryTool "), true, 840, 580);
            QVERIFY(dialog.property("workbenchDialog").toBool());
            // Offscreen's screen is 800 x 600: at most qRound(800 * 0.72) = 576 wide.
            QCOMPARE(dialog.geometry(), QRect(0, 20, 576, 300));
        }
        QSettings file(Config::configDirPath() + QStringLiteral("/userdata.ini"),
                       QSettings::IniFormat);
        file.beginGroup(key);
        QCOMPARE(file.value(QStringLiteral("WindowRectX")).toInt(), 0);
        QCOMPARE(file.value(QStringLiteral("WindowRectY")).toInt(), 20);
        QCOMPARE(file.value(QStringLiteral("WindowRectW")).toInt(), 576);
        QCOMPARE(file.value(QStringLiteral("WindowRectH")).toInt(), 300);
        lmc::installSettingsStore(&m_store);
    }

    void storeGeometryKeepsTheNormalRectangle()
    {
        vxDialog dialog;
        dialog.setupToolWindow(nullptr, QStringLiteral("k"), true, 520, 400);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect normal = dialog.geometry();
        dialog.showMaximized();
        QTRY_VERIFY(dialog.isMaximized());
        dialog.storeGeometry();
        QCOMPARE(m_store.rects.value(QStringLiteral("k")), normal);
    }

    void popupBecomesADialog()
    {
        vxDialog dialog;
        dialog.setWindowFlags(Qt::Popup);
        dialog.setupToolWindow(nullptr, QString(), true, 300, 300);
        QCOMPARE(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    }

    void declarationScrollsWithinTheScreen()
    {
        vxWinDeclare declare;
        auto *scroll = declare.findChild<QScrollArea *>();
        QVERIFY(scroll);
        auto *label = qobject_cast<QLabel *>(scroll->widget());
        QVERIFY(label);
        QCOMPARE(label->text(), declare.declarationText());
        QVERIFY(label->wordWrap());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(available.contains(declare.geometry()));
    }

    void declarationAcceptsOnlyItsAgreeButton_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("agree") << 0 << int(QDialog::Accepted);
        QTest::newRow("close program") << 1 << int(QDialog::Rejected);
        QTest::newRow("x") << 2 << int(QDialog::Rejected);
        QTest::newRow("escape") << 3 << int(QDialog::Rejected);
        QTest::newRow("window close") << 4 << int(QDialog::Rejected);
    }

    void declarationAcceptsOnlyItsAgreeButton()
    {
        QFETCH(int, how);
        QFETCH(int, result);
        vxWinDeclare declare;
        QVERIFY(declare.declarationText().startsWith(QStringLiteral("\n软件使用声明\n")));
        QCOMPARE(declare.acceptButton()->text(), QStringLiteral("我同意以上条款"));
        QCOMPARE(declare.closeProgramButton()->text(), QStringLiteral("关闭程序"));
        QVERIFY(declare.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        whenModal<vxWinDeclare>([how](vxWinDeclare *shown) {
            switch (how) {
            case 0:
                shown->acceptButton()->click();
                break;
            case 1:
                shown->closeProgramButton()->click();
                break;
            case 2:
                shown->closeButton()->click();
                break;
            case 3:
                QTest::keyClick(shown, Qt::Key_Escape);
                break;
            default:
                shown->close();
                break;
            }
        });
        QCOMPARE(declare.exec(), result);
    }
};

QTEST_MAIN(TestVxDialog)
#include "tst_vxdialog.moc"
