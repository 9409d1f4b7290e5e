#include "app/config.h"
#include "app/mainwin.h"
#include "app/mainwinform.h"
#include "app/workbenchtitlebar.h"
#include "batch/scriptmanagerdialog.h"
#include "batch/textdistributiondialog.h"
#include "core/session/settingsstore.h"
#include "widgets/flowlayout.h"
#include "widgets/vxinputs.h"
#include "widgets/vxnotewin.h"
#include "widgets/winbuttons.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Translates one text of the main window to a long one.
class LongLabelTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "mainwin") == 0 && QString::fromUtf8(source) == "故障检测") {
            return QStringLiteral("Fault diagnostics for every selected device");
        }
        return QString();
    }
    bool isEmpty() const override { return false; }
};

QStringList objectNamesOf(QLayout *layout)
{
    QStringList names;
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget *widget = layout->itemAt(i)->widget()) {
            names << widget->objectName();
        } else if (layout->itemAt(i)->layout()) {
            names << QStringLiteral("<layout>");
        }
    }
    return names;
}

bool runXdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace

class TestMainwinFrame : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    std::unique_ptr<mainwin> m_window;

    mainwin *shownWindow()
    {
        if (!m_window) {
            m_window = std::make_unique<mainwin>();
            m_window->setGeometry(40, 40, 1150, 700);
            m_window->show();
        }
        return m_window.get();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        qputenv("HOME", m_root.filePath("home").toUtf8());
        qputenv("XDG_DATA_HOME", m_root.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_root.filePath("xdgconfig").toUtf8());
        lmc::installSettingsStore(Config::instance());
    }

    void cleanupTestCase()
    {
        m_window.reset();
        lmc::installSettingsStore(nullptr);
    }

    void storedWidthsAreClampedBeforeTheShow_data()
    {
        QTest::addColumn<int>("viewWidth");
        QTest::addColumn<int>("formWidth");
        QTest::addColumn<int>("expectedView");
        QTest::addColumn<int>("expectedForm");
        QTest::newRow("below") << 50 << 300 << 84 << 480;
        QTest::newRow("above") << 999 << 2000 << 260 << 1080;
        QTest::newRow("inside") << 150 << 700 << 150 << 700;
    }
    void storedWidthsAreClampedBeforeTheShow()
    {
        QFETCH(int, viewWidth);
        QFETCH(int, formWidth);
        QFETCH(int, expectedView);
        QFETCH(int, expectedForm);
        Config *config = Config::instance();
        config->setViewWidth(viewWidth);
        config->setNewSetting(QStringLiteral("indepformwidth"), formWidth);
        mainwin window;
        QVERIFY(!window.isVisible());
        QCOMPARE(window.cardSize(), expectedView);
        QCOMPARE(config->viewWidth(), expectedView);
        QCOMPARE(config->newSetting(QStringLiteral("viewwidth"), 0).toInt(), expectedView);
        QCOMPARE(window.formWidth(), expectedForm);
        QCOMPARE(config->newSetting(QStringLiteral("indepformwidth"), 0).toInt(), expectedForm);
    }

    void treeHasEveryNameAndSetting()
    {
        mainwin *window = shownWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QStringList names = {"verticalLayout_4",
                                   "widget_top",
                                   "horizontalLayout_3",
                                   "widget_top2",
                                   "pushButton_sendfile",
                                   "pushButton_scanWifi",
                                   "pushButton_adbCmd",
                                   "widget_topBar",
                                   "pushButton_sideBar",
                                   "pushButton_option",
                                   "pushButton_cmd2",
                                   "pushButton_js",
                                   "pushButton_selectAll",
                                   "pushButton_unSelectAll",
                                   "pushButton_previous",
                                   "pushButton_current",
                                   "pushButton_next",
                                   "widget_winbtns",
                                   "horizontalLayout",
                                   "horizontalLayout_4",
                                   "widget_2",
                                   "verticalLayout",
                                   "frame2",
                                   "gridLayout",
                                   "pushButton_quickCmd",
                                   "widget_btnleft",
                                   "verticalLayout_5",
                                   "horizontalLayout_6",
                                   "comboBox",
                                   "pushButton_addgroup",
                                   "pushButton_delgroup",
                                   "pushButton_editgp",
                                   "horizontalLayout_search",
                                   "lineEdit_search",
                                   "pushButton_all",
                                   "pushButton_usb",
                                   "pushButton_wireless",
                                   "frame1",
                                   "verticalLayout_2",
                                   "tableWidget",
                                   "label",
                                   "horizontalLayout_8",
                                   "label_2",
                                   "verticalLayout_3",
                                   "scrollArea",
                                   "widget_viewPane",
                                   "canvasEmptyState",
                                   "label_bottom",
                                   "widget_bottom",
                                   "deviceTableView",
                                   "deviceQuickSection",
                                   "deviceGroupHeader",
                                   "deviceSelectAllButton",
                                   "deviceListFooterBar",
                                   "deviceListFooter",
                                   "clearHistoryButton",
                                   "focusDeviceSearch",
                                   "selectOnlineDevices",
                                   "sidebarVisibilityToggle"};
        for (const QString &name : names) {
            QVERIFY2(window->findChild<QObject *>(name), qPrintable(name));
        }
        Ui::mainwin *ui = window->form();
        QCOMPARE(window->objectName(), QStringLiteral("mainwin"));
        QVERIFY(window->property("workbenchWindow").toBool());
        QVERIFY(ui->widget_2->property("workbenchSidebar").toBool());
        QCOMPARE(window->backgroundColor(), QColor(255, 255, 255, 255));
        QCOMPARE(ui->verticalLayout_4->spacing(), 0);
        QCOMPARE(ui->verticalLayout_4->contentsMargins(), QMargins(5, 5, 5, 5));
        QCOMPARE(ui->widget_top->height(), 44);
        QCOMPARE(ui->horizontalLayout_4->spacing(), 8);
        QCOMPARE(ui->horizontalLayout->sizeConstraint(), QLayout::SetMinAndMaxSize);
        QCOMPARE(ui->verticalLayout->spacing(), 3);
        QCOMPARE(ui->widget_2->minimumWidth(), ui->widget_2->maximumWidth());
        QCOMPARE(ui->widget_winbtns->headerType(), int(WinButtons::MainHeader));
        QVERIFY(ui->widget_winbtns->titleLabel()->isHidden());
        QCOMPARE(ui->horizontalLayout_3->itemAt(0)->widget(),
                 static_cast<QWidget *>(window->titleBarWidget()));
        QCOMPARE(ui->scrollArea->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(ui->scrollArea->widgetResizable());
        QCOMPARE(ui->widget_viewPane->layout(), static_cast<QLayout *>(window->canvasLayout()));
        QCOMPARE(ui->label_bottom->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(ui->label_bottom->text(), QStringLiteral("设备总数:"));
        QCOMPARE(ui->pushButton_addgroup->toolTip(), QStringLiteral("新增分组"));
        QCOMPARE(ui->pushButton_editgp->accessibleName(), QStringLiteral("重命名当前分组"));
        QVERIFY(ui->pushButton_addgroup->text().size() == 1);
        QCOMPARE(ui->comboBox->accessibleName(), QStringLiteral("设备分组"));

        QTableView *view = window->deviceTableView();
        QCOMPARE(view->parentWidget(), static_cast<QWidget *>(ui->frame1));
        QCOMPARE(ui->verticalLayout_2->indexOf(view), 0);
        QCOMPARE(ui->verticalLayout_2->itemAt(1)->widget()->objectName(),
                 QStringLiteral("deviceListFooterBar"));
        QCOMPARE(view->accessibleName(), QStringLiteral("设备列表"));
        QVERIFY(!view->showGrid());
        QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);

        QLabel *empty = window->canvasEmptyState();
        QCOMPARE(empty->parentWidget(), ui->scrollArea->viewport());
        QCOMPARE(empty->accessibleName(), QStringLiteral("投屏画布为空，请先连接或勾选设备"));
        QVERIFY(empty->wordWrap());
        QCOMPARE(empty->minimumSize(), QSize(280, 96));

        for (QWidget *hidden :
             {ui->widget_top2, ui->widget_topBar, static_cast<QWidget *>(ui->frame2),
              static_cast<QWidget *>(ui->tableWidget), ui->widget_bottom,
              static_cast<QWidget *>(ui->label), static_cast<QWidget *>(ui->label_2),
              static_cast<QWidget *>(ui->pushButton_quickCmd)}) {
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        }
    }

    void sidebarOrderNamesAndTexts()
    {
        mainwin *window = shownWindow();
        Ui::mainwin *ui = window->form();
        QCOMPARE(objectNamesOf(ui->verticalLayout),
                 QStringList({"deviceQuickSection", "deviceGroupHeader", "frame2", "widget_btnleft",
                              "frame1"}));
        auto *section = window->findChild<QWidget *>("deviceQuickSection");
        QStringList titles;
        for (QLabel *label : section->findChildren<QLabel *>()) {
            titles << label->objectName() + "=" + label->text();
        }
        QCOMPARE(titles,
                 QStringList({"deviceSectionTitle=批量任务", "deviceSectionMeta=作用于已选设备"}));
        auto *header = window->findChild<QWidget *>("deviceGroupHeader");
        QCOMPARE(header->height(), 30);
        QCOMPARE(header->findChild<QLabel *>("deviceSectionTitle")->text(),
                 QStringLiteral("设备列表"));

        // Grid positions and texts of the quick buttons.
        const QList<QToolButton *> quick =
            section->findChildren<QToolButton *>("deviceQuickButton");
        QCOMPARE(quick.size(), 7);
        auto *grid = qobject_cast<QGridLayout *>(quick.first()->parentWidget()->layout());
        QVERIFY(grid);
        QStringList cells;
        for (QToolButton *button : quick) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(grid->indexOf(button), &row, &column, &rowSpan, &columnSpan);
            cells << QStringLiteral("%1,%2,%3:%4")
                         .arg(row)
                         .arg(column)
                         .arg(columnSpan)
                         .arg(button->text());
            QVERIFY(button->isEnabled());
            QCOMPARE(button->minimumHeight(), 42);
        }
        QCOMPARE(cells,
                 QStringList({"0,0,1:发送文件", "0,1,1:安装 APK", "0,2,1:故障检测",
                              "1,0,1:文本分发", "1,1,1:定时任务", "1,2,1:脚本", "2,0,3:扫描设备"}));
        QCOMPARE(window->batchTaskButtons(), quick.mid(0, 5));
        QCOMPARE(quick.at(5)->toolTip(), QStringLiteral("打开脚本管理与执行窗口"));
        QCOMPARE(quick.at(6)->toolTip(), QStringLiteral("扫描可连接的设备，无需先勾选设备"));
        // Tool windows that are not there do nothing; the others open one at a time.
        for (QToolButton *button : quick) {
            button->click();
        }
        QVERIFY(!window->textDistributionDialog()->isVisible());
        QVERIFY(window->scriptManagerDialog()->isVisible());
        window->scriptManagerDialog()->close();

        // The chip row at the end of the group box.
        QLayout *chipRow =
            ui->verticalLayout_5->itemAt(ui->verticalLayout_5->count() - 1)->layout();
        QVERIFY(chipRow);
        QCOMPARE(objectNamesOf(chipRow),
                 QStringList({"deviceSelectAllButton", "deviceFilterDivider", "pushButton_all",
                              "deviceFilterDivider", "pushButton_usb", "pushButton_wireless"}));
        QCOMPARE(ui->horizontalLayout_search->count(), 1);
        QCOMPARE(ui->pushButton_all->text(), QStringLiteral("全部"));
        QCOMPARE(ui->pushButton_usb->text(), QStringLiteral("USB"));
        QCOMPARE(ui->pushButton_wireless->text(), QStringLiteral("OTG"));
        QVERIFY(ui->pushButton_all->isChecked());
        QVERIFY(!ui->pushButton_usb->isChecked() && !ui->pushButton_wireless->isChecked());
        QVERIFY(ui->pushButton_usb->isCheckable());
        QCOMPARE(ui->lineEdit_search->placeholderText(), QStringLiteral("搜索名称、编号或序列号"));

        auto *footer = window->findChild<QLabel *>("deviceListFooter");
        QCOMPARE(footer->text(), QStringLiteral("0 台设备"));
        auto *clear = window->findChild<QPushButton *>("clearHistoryButton");
        QCOMPARE(clear->text(), QStringLiteral("清空历史设备"));
        QCOMPARE(clear->toolTip(), QStringLiteral("仅删除当前离线的历史设备，在线设备不会受影响"));
        QSignalSpy cleared(window, &mainwin::clearHistoryRequested);
        clear->click();
        QCOMPARE(cleared.count(), 1);
    }

    void sidebarWidthFollowsTheWidestButton()
    {
        QCOMPARE(mainwin::sidebarWidthFor(280, 60), 280);
        QCOMPARE(mainwin::sidebarWidthFor(280, 100), 328);
        for (bool longLabel : {false, true}) {
            LongLabelTranslator translator;
            if (longLabel) {
                QCoreApplication::installTranslator(&translator);
            }
            mainwin window;
            QCoreApplication::removeTranslator(&translator);
            int widest = 0;
            for (QToolButton *button : window.batchTaskButtons()) {
                widest = std::max(widest, button->sizeHint().width());
            }
            const QList<QToolButton *> quick =
                window.findChildren<QToolButton *>("deviceQuickButton");
            widest = std::max(widest, quick.at(5)->sizeHint().width());
            QWidget *sidebar = window.form()->widget_2;
            QCOMPARE(sidebar->minimumWidth(), std::max(280, 3 * widest + 28));
            QCOMPARE(sidebar->maximumWidth(), sidebar->minimumWidth());
            if (longLabel) {
                QVERIFY(sidebar->minimumWidth() > 280);
            }
        }
    }

    void findExpandsTheSidebarAndSelectsTheSearch()
    {
        mainwin *window = shownWindow();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        Ui::mainwin *ui = window->form();
        ui->lineEdit_search->setText(QStringLiteral("abc"));
        window->setSidebarVisible(false);
        QVERIFY(ui->widget_2->isHidden());
        QVERIFY(!window->sidebarToggle()->isChecked());
        QCOMPARE(window->sidebarToggle()->toolTip(), QStringLiteral("展开左侧栏"));
        QSignalSpy relaid(window, &mainwin::sidebarLayoutChanged);
        window->titleBarWidget()->setFocus();
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(ui->widget_2->isVisible());
        QVERIFY(window->sidebarToggle()->isChecked());
        QTRY_VERIFY(ui->lineEdit_search->hasFocus());
        QCOMPARE(ui->lineEdit_search->selectedText(), QStringLiteral("abc"));
        QTRY_VERIFY(relaid.count() >= 1);
    }

    void selectAllKeyDependsOnTheFocus()
    {
        mainwin *window = shownWindow();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        Ui::mainwin *ui = window->form();
        QSignalSpy selectAll(window, &mainwin::selectAllRequested);
        ui->lineEdit_search->setText(QStringLiteral("phone"));
        ui->lineEdit_search->setFocus();
        ui->lineEdit_search->deselect();
        QTRY_VERIFY(ui->lineEdit_search->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(ui->lineEdit_search->selectedText(), QStringLiteral("phone"));
        QCOMPARE(selectAll.count(), 0);

        window->sidebarToggle()->setFocus();
        QTRY_VERIFY(window->sidebarToggle()->hasFocus());
        QTest::keyClick(window->sidebarToggle(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(selectAll.count(), 1);
    }

    void toggleClickFoldsTheSidebar()
    {
        mainwin *window = shownWindow();
        Ui::mainwin *ui = window->form();
        window->setSidebarVisible(true);
        const int wallWidth = ui->scrollArea->width();
        window->sidebarToggle()->click();
        QVERIFY(ui->widget_2->isHidden());
        QCOMPARE(window->sidebarToggle()->toolTip(), QStringLiteral("展开左侧栏"));
        QTRY_VERIFY(ui->scrollArea->width() > wallWidth);
        window->sidebarToggle()->click();
        QVERIFY(ui->widget_2->isVisible());
    }

    void screenshotShowsTheSidebarAndTheEmptyWall()
    {
        mainwin *window = shownWindow();
        Ui::mainwin *ui = window->form();
        QLabel *empty = window->canvasEmptyState();
        QTRY_VERIFY(empty->isVisible());
        QVERIFY(ui->scrollArea->viewport()->rect().contains(empty->geometry()));
        QCOMPARE(empty->text(),
                 QStringLiteral("暂无在线设备\n请展开左侧栏选择设备，或点击“扫描设备”"));
        QVERIFY(window->findChild<QWidget *>("deviceQuickSection")->isVisible());
        QVERIFY(window->deviceTableView()->isVisible());
        QVERIFY(window->findChild<QLabel *>("deviceListFooter")->isVisible());
        QVERIFY(ui->label_bottom->isVisible());
        // The status line sits at the bottom right of the wall column.
        const QRect status = ui->label_bottom->geometry();
        QVERIFY(status.top() >= ui->scrollArea->geometry().bottom());
        QCOMPARE(status.right(), ui->scrollArea->geometry().right());
        QVERIFY(ui->label_bottom->mapTo(window, status.topLeft() - status.topLeft()).y()
                > window->height() / 2);
        const QImage shot = window->grab().toImage();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QDir(QCoreApplication::applicationDirPath())
                              .filePath(QStringLiteral("tst_mainwinframe.png"))));
    }

    void movingTheWindowHidesTheToast()
    {
        mainwin *window = shownWindow();
        QPointer<vxNoteWin> note = vxNoteWin::instance();
        QVERIFY(note);
        note->show();
        QVERIFY(note->isVisible());
        window->move(window->pos() + QPoint(10, 10));
        QTRY_VERIFY(!note->isVisible());
    }

    void xdotoolDragMovesTheWindow()
    {
        mainwin *window = shownWindow();
        if (window->isMaximized()) {
            window->showNormal();
        }
        window->move(60, 60);
        QTRY_COMPARE(window->frameGeometry().topLeft(), QPoint(60, 60));
        WorkbenchTitleBar *bar = window->titleBarWidget();
        const QPoint from = bar->mapToGlobal(QPoint(bar->width() / 2, bar->height() / 2));
        QVERIFY(!bar->isOverButton(bar->mapFromGlobal(from)));
        const QPoint before = window->frameGeometry().topLeft();
        QVERIFY(runXdotool({"mousemove", QString::number(from.x()), QString::number(from.y())}));
        QTest::qWait(50);
        QVERIFY(runXdotool({"mousedown", "1"}));
        QTest::qWait(50);
        for (int step = 1; step <= 4; ++step) {
            QVERIFY(runXdotool({"mousemove", QString::number(from.x() + 30 * step),
                                QString::number(from.y() + 20 * step)}));
            QTest::qWait(50);
        }
        QVERIFY(runXdotool({"mouseup", "1"}));
        QTRY_COMPARE(window->frameGeometry().topLeft(), before + QPoint(120, 80));
        QTRY_VERIFY(!bar->isManualMove());
    }
};

QTEST_MAIN(TestMainwinFrame)
#include "tst_mainwinframe.moc"
