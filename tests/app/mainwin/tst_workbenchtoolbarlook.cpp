#include "app/config.h"
#include "app/mainwin.h"
#include "app/mainwinform.h"
#include "app/workbenchtitlebar.h"
#include "app/workbenchtoolpanels.h"
#include "backend/authdialog.h"
#include "core/session/settingsstore.h"
#include "widgets/vxinputs.h"
#include "widgets/workbenchtheme.h"

#include <QAbstractItemView>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cmath>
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

    // The contrast ratio of two colours (1 to 21), from their relative luminance.
    static double contrast(const QColor &a, const QColor &b)
    {
        const auto luminance = [](const QColor &c) {
            const auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF())
                + 0.0722 * channel(c.blueF());
        };
        const double la = luminance(a);
        const double lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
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

    // The group combo's open list: its current row stands out in the dark theme (white on
    // the primary blue), as in the light one; the sign-in dialog over the window shows an edge
    // in the theme's strong border colour.
    void listRowAndSignInEdge_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QColor>("rowBackground");
        QTest::addColumn<QColor>("edge");
        QTest::newRow("dark") << int(WorkbenchTheme::Dark) << QColor(0x3D, 0x76, 0xDB)
                              << QColor(0x58, 0x67, 0x7A);
        QTest::newRow("light") << int(WorkbenchTheme::Light) << QColor(0xEA, 0xF1, 0xFF)
                               << QColor(0x98, 0xA2, 0xB3);
    }
    void listRowAndSignInEdge()
    {
        QFETCH(int, mode);
        QFETCH(QColor, rowBackground);
        QFETCH(QColor, edge);
        WorkbenchTheme::instance()->applyMode(WorkbenchTheme::ThemeMode(mode));
        vxComboBox *combo = m_window->form()->comboBox;
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView *list = combo->view();
        QTRY_VERIFY(list->isVisible());
        QTest::qWait(100);
        const QRect row = list->visualRect(list->currentIndex());
        QTRY_COMPARE(screenPixel(list->viewport(), QPoint(row.right() - 3, row.center().y())),
                     rowBackground);
        // The darkest (light theme) or brightest (dark theme) pixel of the row is its text.
        const QPoint topLeft = list->viewport()->mapToGlobal(row.topLeft());
        const QImage shot = list->screen()
                                ->grabWindow(0, topLeft.x(), topLeft.y(), row.width(), row.height())
                                .toImage();
        QColor extreme = rowBackground;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                if (mode == WorkbenchTheme::Dark ? pixel.lightness() > extreme.lightness()
                                                 : pixel.lightness() < extreme.lightness())
                    extreme = pixel;
            }
        }
        QVERIFY2(contrast(extreme, rowBackground) >= 4.0, qPrintable(extreme.name()));
        combo->hidePopup();

        AuthDialog dialog(nullptr, false);
        dialog.move(m_window->geometry().center() - QPoint(210, 150));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_COMPARE(screenPixel(&dialog, QPoint(0, dialog.height() / 2)), edge);
        QTRY_COMPARE(screenPixel(&dialog, QPoint(dialog.width() / 2, dialog.height() - 1)), edge);
        dialog.hide();
        WorkbenchTheme::instance()->applyMode(WorkbenchTheme::Light);
    }
};

QTEST_MAIN(TestWorkbenchToolbarLook)
#include "tst_workbenchtoolbarlook.moc"
