#include "app/config.h"
#include "app/mainwin.h"
#include "app/workbenchtitlebar.h"
#include "app/workbenchtoolpanels.h"
#include "core/session/settingsstore.h"
#include "widgets/workbenchtheme.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The toolbar and a drawer as the X server shows them, in both themes.
class TestWorkbenchToolbarLook : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    std::unique_ptr<mainwin> m_window;

    // The colour the screen shows at a point of the widget.
    static QColor screenPixel(QWidget *widget, const QPoint &local)
    {
        const QPoint global = widget->mapToGlobal(local);
        const QImage image =
            widget->screen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage();
        return image.isNull() ? QColor() : image.pixelColor(0, 0);
    }

    // A point of the toolbar's empty stretch, halfway between the last left tool and the
    // appearance button.
    QPoint stretchPoint() const
    {
        WorkbenchTitleBar *bar = m_window->toolPanels()->toolBar();
        int left = 0;
        for (QToolButton *button : bar->findChildren<QToolButton *>()) {
            if (button->isVisible() && button->objectName() != QLatin1String("topTool_appearance")
                && button->objectName() != QLatin1String("topTool_tasks")
                && button->objectName() != QLatin1String("topTool_account")) {
                left = std::max(left, button->geometry().right());
            }
        }
        const int right = bar->findChild<QToolButton *>("topTool_appearance")->geometry().left();
        return QPoint((left + right) / 2, bar->height() / 2);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        qputenv("HOME", m_root.filePath("home").toUtf8());
        qputenv("XDG_DATA_HOME", m_root.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_root.filePath("xdgconfig").toUtf8());
        lmc::installSettingsStore(Config::instance());
        WorkbenchTheme::instance()->install();
        m_window = std::make_unique<mainwin>();
        m_window->setGeometry(40, 40, 1300, 720);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Keep the pointer away from the buttons, so that no hover colour shows.
        QCursor::setPos(m_window->mapToGlobal(QPoint(m_window->width() / 2, 400)));
    }

    void cleanupTestCase()
    {
        m_window.reset();
        lmc::installSettingsStore(nullptr);
    }

    void stretchAndDrawerFollowTheTheme()
    {
        WorkbenchToolPanels *panels = m_window->toolPanels();
        WorkbenchTitleBar *bar = panels->toolBar();
        const QPoint stretch = stretchPoint();
        QVERIFY(!bar->isOverButton(stretch));
        QCOMPARE(WorkbenchTheme::instance()->mode(), WorkbenchTheme::Light);
        QTRY_COMPARE(screenPixel(bar, stretch), QColor(0xFF, 0xFF, 0xFF));

        QTest::mouseClick(bar->findChild<QToolButton *>("topTool_appearance"), Qt::LeftButton);
        QCOMPARE(WorkbenchTheme::instance()->mode(), WorkbenchTheme::Dark);
        QTRY_COMPARE(screenPixel(bar, stretch), QColor(0x18, 0x1E, 0x26));

        QTest::mouseClick(bar->findChild<QToolButton *>("topTool_tasks"), Qt::LeftButton);
        QFrame *drawer = panels->taskDrawer();
        QVERIFY(drawer->isVisible());
        // The drawer's bottom margin, below its task list.
        const QPoint margin(drawer->width() / 2, drawer->height() - 4);
        QTRY_COMPARE(screenPixel(drawer, margin), QColor(0x18, 0x1E, 0x26));
        const QImage shot = m_window->grab().toImage();
        QVERIFY(shot.save(QDir(QCoreApplication::applicationDirPath())
                              .filePath(QStringLiteral("tst_workbenchtoolbarlook.png"))));

        QTest::mouseClick(bar->findChild<QToolButton *>("topTool_appearance"), Qt::LeftButton);
        QTRY_COMPARE(screenPixel(bar, stretch), QColor(0xFF, 0xFF, 0xFF));
    }
};

QTEST_MAIN(TestWorkbenchToolbarLook)
#include "tst_workbenchtoolbarlook.moc"
