#include "capturefolderstore.h"
#include "core/session/settingsstore.h"
#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "views/toolform.h"
#include "widgets/casthovertip.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFile>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <functional>

namespace {

const QString serial = QStringLiteral("emulator-5554");

// The strip in a window, as the device window holds it, with a fake session manager.
struct StripFixture
{
    FakeDeviceManage manager;
    FakeDevice *fake = nullptr;
    QWidget window;
    ToolForm *strip = nullptr;

    explicit StripFixture(bool withSession = true)
    {
        manager.install();
        if (withSession)
            fake = manager.addFake(serial);
        window.resize(400, 800);
        strip = new ToolForm(&window);
        strip->setSerial(serial);
        window.show();
    }

    QAbstractButton *button(const QString &name) const
    {
        return strip->findChild<QAbstractButton *>(name);
    }
};

void fire(QTimer *timer)
{
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

const QStringList stripOrder = {
    "stripPreDeviceBtn", "stripNextDeviceBtn", "expandNotifyBtn", "powerBtn",
    "volumeUpBtn",       "volumeDownBtn",      "screenShotBtn",   "fullScreenBtn",
    "groupControlBtn",   "appSwitchBtn",       "homeBtn",         "returnBtn",
};

} // namespace

class TestToolForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { castHoverTipLabel()->hide(); }

    void twelveButtonsInOrderAlongBothStrips_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::newRow("vertical") << int(ToolForm::Vertical);
        QTest::newRow("horizontal") << int(ToolForm::Horizontal);
    }
    void twelveButtonsInOrderAlongBothStrips()
    {
        QFETCH(int, orientation);
        StripFixture f;
        f.strip->setOrientation(orientation);
        const bool vertical = orientation == ToolForm::Vertical;
        if (vertical)
            f.strip->resize(ToolForm::thicknessPx, 760);
        else
            f.strip->resize(760, ToolForm::thicknessPx);
        // A layout rebuilt on a shown strip shows its new dividers from the event loop.
        QCoreApplication::processEvents();
        f.strip->stripLayout()->activate();

        QStringList names;
        for (QWidget *button : f.strip->stripButtons())
            names.append(button->objectName());
        QCOMPARE(names, stripOrder);

        int previousEnd = -1;
        for (const QString &name : stripOrder) {
            QAbstractButton *button = f.button(name);
            QVERIFY2(button && button->isVisible(), qPrintable(name));
            QCOMPARE(button->size(), QSize(ToolForm::buttonSidePx, ToolForm::buttonSidePx));
            // Whole inside the strip, not cut to a band by its margins.
            QVERIFY2(f.strip->rect().contains(button->geometry()), qPrintable(name));
            QCOMPARE(button->property("toolStripButton").toBool(), true);
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            const int start = vertical ? button->y() : button->x();
            QVERIFY2(start > previousEnd, qPrintable(name));
            previousEnd = start + ToolForm::buttonSidePx - 1;
        }
        QCOMPARE(f.strip->property("stripOrientation").toString(),
                 vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal"));
        QCOMPARE(vertical ? f.strip->maximumWidth() : f.strip->maximumHeight(),
                 ToolForm::thicknessPx);

        // Three dividers: after the device group, after the stretch, after group control.
        const QList<QWidget *> dividers = f.strip->dividers();
        QCOMPARE(dividers.size(), 3);
        const QSize dividerSize = vertical ? QSize(20, 1) : QSize(1, 20);
        for (int i = 0; i < dividers.size(); ++i) {
            QCOMPARE(dividers[i]->objectName(), QStringLiteral("castStripSeparator"));
            QCOMPARE(dividers[i]->size(), dividerSize);
            QCOMPARE(dividers[i]->property("deviceDivider").toBool(), i == 0);
        }
        auto along = [vertical](QWidget *w) { return vertical ? w->y() : w->x(); };
        QVERIFY(along(dividers[0]) > along(f.button("stripNextDeviceBtn")));
        QVERIFY(along(dividers[0]) < along(f.button("expandNotifyBtn")));
        QVERIFY(along(dividers[1]) > along(f.button("fullScreenBtn")));
        QVERIFY(along(dividers[1]) < along(f.button("groupControlBtn")));
        QVERIFY(along(dividers[2]) < along(f.button("appSwitchBtn")));
        // The stretch sits before the second divider: the host and nav groups end the strip.
        QVERIFY(along(dividers[1]) - along(f.button("fullScreenBtn")) > 100);
    }

    void buttonPropertiesAndHiddenFormButtons()
    {
        StripFixture f;
        const QList<QPair<QString, QPair<QString, QString>>> rows = {
            {"stripPreDeviceBtn", {"device", "pre"}},
            {"stripNextDeviceBtn", {"device", "next"}},
            {"expandNotifyBtn", {"system", "notify"}},
            {"powerBtn", {"system", "power"}},
            {"volumeUpBtn", {"system", "volume-up"}},
            {"volumeDownBtn", {"system", "volume-down"}},
            {"screenShotBtn", {"system", "screenshot"}},
            {"fullScreenBtn", {"system", "fullscreen"}},
            {"groupControlBtn", {"host", "group"}},
            {"appSwitchBtn", {"nav", "app-switch"}},
            {"homeBtn", {"nav", "home"}},
            {"returnBtn", {"nav", "return"}},
        };
        for (const auto &row : rows) {
            QAbstractButton *button = f.button(row.first);
            QCOMPARE(button->property("toolStripGroup").toString(), row.second.first);
            QCOMPARE(button->property("toolStripRole").toString(), row.second.second);
            QVERIFY(!button->text().isEmpty()); // the glyph
            QVERIFY(!button->accessibleName().isEmpty());
        }
        QCOMPARE(f.button("homeBtn")->toolTip(), QStringLiteral("主屏幕（Ctrl+H）"));
        QCOMPARE(f.button("homeBtn")->text(), QString(QChar(0xF015)));
        QCOMPARE(f.button("stripPreDeviceBtn")->accessibleName(), QStringLiteral("上一台设备"));
        QVERIFY(f.button("groupControlBtn")->isCheckable());

        for (const char *name : {"touchBtn", "openScreenBtn", "closeScreenBtn", "menuBtn"}) {
            QAbstractButton *button = f.button(QLatin1String(name));
            QVERIFY2(button, name);
            QVERIFY2(button->isHidden(), name);
            QVERIFY(!f.strip->stripButtons().contains(button));
        }
    }

    void sameOrientationKeepsTheLayout()
    {
        StripFixture f;
        QBoxLayout *vertical = f.strip->stripLayout();
        QVERIFY(qobject_cast<QVBoxLayout *>(vertical));
        f.strip->setOrientation(ToolForm::Vertical);
        QCOMPARE(f.strip->stripLayout(), vertical);
        // Guarded: a new divider may be allocated where a deleted old one was.
        QList<QPointer<QWidget>> dividers;
        for (QWidget *divider : f.strip->dividers())
            dividers << divider;

        f.strip->setOrientation(ToolForm::Horizontal);
        QVERIFY(qobject_cast<QHBoxLayout *>(f.strip->stripLayout()));
        QCOMPARE(f.strip->dividers().size(), 3);
        for (const QPointer<QWidget> &old : qAsConst(dividers))
            QVERIFY(old.isNull() || !f.strip->dividers().contains(old.data()));
        QCOMPARE(f.strip->findChildren<QFrame *>(QStringLiteral("castStripSeparator")).size(), 3);
        QCOMPARE(f.strip->stripButtons().size(), 12);
    }

    // Each shown button makes exactly its one call, with a session; none without.
    void eachButtonMakesItsOneCall_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("signal");
        QTest::newRow("back") << "returnBtn"
                              << "sendBackKey()"
                              << "";
        QTest::newRow("home") << "homeBtn"
                              << "sendHomeKey()"
                              << "";
        QTest::newRow("recent tasks") << "appSwitchBtn"
                                      << "sendAppSwitchKey()"
                                      << "";
        QTest::newRow("power") << "powerBtn"
                               << "sendPowerKey()"
                               << "";
        QTest::newRow("volume up") << "volumeUpBtn"
                                   << "sendVolumeUpKey()"
                                   << "";
        QTest::newRow("volume down") << "volumeDownBtn"
                                     << "sendVolumeDownKey()"
                                     << "";
        QTest::newRow("notifications") << "expandNotifyBtn"
                                       << "expandNotificationPanel()"
                                       << "";
        QTest::newRow("previous") << "stripPreDeviceBtn"
                                  << ""
                                  << "preDevice";
        QTest::newRow("next") << "stripNextDeviceBtn"
                              << ""
                              << "nextDevice";
        QTest::newRow("enlarge") << "fullScreenBtn"
                                 << ""
                                 << "fullScreenRequested";
    }
    void eachButtonMakesItsOneCall()
    {
        QFETCH(QString, button);
        QFETCH(QString, call);
        QFETCH(QString, signal);
        for (const bool withSession : {true, false}) {
            StripFixture f(withSession);
            QSignalSpy next(f.strip, &ToolForm::nextDevice);
            QSignalSpy previous(f.strip, &ToolForm::preDevice);
            QSignalSpy enlarge(f.strip, &ToolForm::fullScreenRequested);
            QSignalSpy status(f.strip, &ToolForm::statusMessage);
            QTest::mouseClick(f.button(button), Qt::LeftButton);

            const int emitted = next.size() + previous.size() + enlarge.size();
            if (!signal.isEmpty()) {
                QCOMPARE(emitted, 1);
                QSignalSpy &spy = signal == QLatin1String("nextDevice") ? next
                    : signal == QLatin1String("preDevice")              ? previous
                                                                        : enlarge;
                QCOMPARE(spy.size(), 1);
                if (&spy != &enlarge)
                    QCOMPARE(spy.first().first().toString(), serial);
            } else {
                QCOMPARE(emitted, 0);
            }
            if (withSession) {
                QCOMPARE(f.fake->calls, call.isEmpty() ? QStringList() : QStringList {call});
                if (button == QLatin1String("powerBtn")) {
                    QCOMPARE(status.size(), 1);
                    QCOMPARE(f.strip->toastLabel()->text(),
                             QStringLiteral("已发送电源键（锁屏 / 唤醒）"));
                } else {
                    QCOMPARE(status.size(), 0);
                }
            } else {
                QCOMPARE(status.size(), 0);
                QVERIFY(!f.strip->toastLabel());
            }
        }
    }

    void hiddenFormButtonsActOnTheSession()
    {
        StripFixture f;
        for (const char *name :
             {"menuBtn", "openScreenBtn", "closeScreenBtn", "touchBtn", "touchBtn"})
            f.button(QLatin1String(name))->click();
        QCOMPARE(f.fake->calls,
                 QStringList({"sendMenuKey()", "setScreenPowerMode(1)", "setScreenPowerMode(0)",
                              "showTouch(1)", "showTouch(0)"}));
    }

    void volumeClickIsOneStepAndAHoldRepeats()
    {
        StripFixture f;
        QAbstractButton *up = f.button("volumeUpBtn");
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(f.fake->callsOf("sendVolumeUpKey").size(), 1);
        QVERIFY(!f.strip->repeatTimer()->isActive());

        f.fake->calls.clear();
        QTest::mousePress(up, Qt::LeftButton);
        QCOMPARE(f.fake->calls.size(), 1);
        QVERIFY(f.strip->repeatTimer()->isActive());
        QCOMPARE(f.strip->repeatTimer()->interval(), 110);
        for (int i = 0; i < 4; ++i)
            fire(f.strip->repeatTimer());
        QTest::mouseRelease(up, Qt::LeftButton);
        QCOMPARE(f.fake->callsOf("sendVolumeUpKey").size(), 1 + 4);
        QVERIFY(!f.strip->repeatTimer()->isActive());
        fire(f.strip->repeatTimer());
        QCOMPARE(f.fake->calls.size(), 5);

        f.fake->calls.clear();
        QTest::mousePress(f.button("volumeDownBtn"), Qt::LeftButton);
        fire(f.strip->repeatTimer());
        QTest::mouseRelease(f.button("volumeDownBtn"), Qt::LeftButton);
        QCOMPARE(f.fake->calls, QStringList({"sendVolumeDownKey()", "sendVolumeDownKey()"}));
    }

    void hidingTheStripStopsAHeldVolumeAtOnce()
    {
        StripFixture f;
        QTest::mousePress(f.button("volumeUpBtn"), Qt::LeftButton);
        fire(f.strip->repeatTimer());
        QCOMPARE(f.fake->calls.size(), 2);
        f.window.hide();
        QVERIFY(!f.strip->repeatTimer()->isActive());
        fire(f.strip->repeatTimer());
        QCOMPARE(f.fake->calls.size(), 2);
    }

    // The receiver changes the session's flag before the signal returns (a direct connection).
    void groupControlEndsAsTheSessionSays_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("refused") << false;
        QTest::newRow("accepted") << true;
    }
    void groupControlEndsAsTheSessionSays()
    {
        QFETCH(bool, accept);
        StripFixture f;
        QSignalSpy requested(f.strip, &ToolForm::mainControlRequested);
        QSignalSpy cancelled(f.strip, &ToolForm::mainControlCancelled);
        FakeDevice *fake = f.fake;
        connect(f.strip, &ToolForm::mainControlRequested, f.strip,
                [fake, accept](const QString &) { fake->mainControl = accept; });
        connect(f.strip, &ToolForm::mainControlCancelled, f.strip,
                [fake](const QString &) { fake->mainControl = false; });

        QAbstractButton *group = f.button("groupControlBtn");
        QTest::mouseClick(group, Qt::LeftButton);
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.first().first().toString(), serial);
        QCOMPARE(cancelled.size(), 0);
        QCOMPARE(group->isChecked(), accept);
        QCOMPARE(f.strip->mainControlFlag(), accept);
        QCOMPARE(group->accessibleName(),
                 accept ? QStringLiteral("主控：已开启") : QStringLiteral("主控：未开启"));
        QCOMPARE(group->toolTip(),
                 accept ? QStringLiteral("点击取消主控（当前已开启）")
                        : QStringLiteral("点击设为主控设备"));

        if (accept) {
            QTest::mouseClick(group, Qt::LeftButton);
            QCOMPARE(cancelled.size(), 1);
            QCOMPARE(requested.size(), 1);
            QVERIFY(!group->isChecked());
            QCOMPARE(group->accessibleName(), QStringLiteral("主控：未开启"));
        }
    }

    void setMainControlMirrorsWithoutEmitting()
    {
        StripFixture f;
        QSignalSpy requested(f.strip, &ToolForm::mainControlRequested);
        QSignalSpy toggled(f.button("groupControlBtn"), &QAbstractButton::toggled);
        f.strip->setMainControl(true);
        QVERIFY(f.button("groupControlBtn")->isChecked());
        QCOMPARE(f.button("groupControlBtn")->toolTip(),
                 QStringLiteral("点击取消主控（当前已开启）"));
        QCOMPARE(toggled.size(), 0);
        QCOMPARE(requested.size(), 0);
        QVERIFY(!f.strip->isMainControl()); // the session's flag was never set
        f.fake->mainControl = true;
        QVERIFY(f.strip->isMainControl());
    }

    void screenshotToasts()
    {
        QTemporaryDir dir;
        CaptureFolderStore store;
        {
            StripFixture f(false);
            f.strip->takeScreenshot();
            QCOMPARE(f.strip->toastLabel()->text(), QStringLiteral("截图失败：设备未连接"));
        }
        {
            StripFixture f;
            store.folder = QString();
            f.strip->takeScreenshot();
            QCOMPARE(f.strip->toastLabel()->text(),
                     QStringLiteral("截图失败：无法创建默认保存目录，请检查目录权限"));

            QFile plain(dir.filePath(QStringLiteral("plain")));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            plain.close();
            store.folder =
                QStringLiteral("  %1  ").arg(dir.filePath(QStringLiteral("plain/shots")));
            QTest::mouseClick(f.button("screenShotBtn"), Qt::LeftButton);
            QCOMPARE(f.strip->toastLabel()->text(),
                     QStringLiteral("截图失败：无法创建保存目录 %1")
                         .arg(QDir::toNativeSeparators(dir.filePath("plain/shots"))));
            QVERIFY(f.fake->calls.isEmpty());

            const QString folder = dir.filePath(QStringLiteral("a/b/shots"));
            store.folder = folder;
            QTest::mouseClick(f.button("screenShotBtn"), Qt::LeftButton);
            QCOMPARE(f.fake->calls, QStringList {"screenshot()"});
            QVERIFY(QFileInfo(folder).isDir());
            QCOMPARE(f.strip->toastLabel()->text(),
                     QStringLiteral("正在截图，保存到 %1").arg(QDir::toNativeSeparators(folder)));
        }
    }

    void toastSitsOverTheWindowBottomAndHides()
    {
        StripFixture f;
        QSignalSpy status(f.strip, &ToolForm::statusMessage);
        f.strip->showToast(QStringLiteral("正在截图"));
        QLabel *toast = f.strip->toastLabel();
        QVERIFY(toast);
        QCOMPARE(toast->objectName(), QStringLiteral("castToast"));
        QCOMPARE(toast->parentWidget(), &f.window);
        QVERIFY(toast->isVisible());
        QVERIFY(toast->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(toast->y(), f.window.rect().bottom() - (toast->height() + 24));
        QCOMPARE(toast->x(), f.window.rect().center().x() - toast->width() / 2);
        QCOMPARE(status.size(), 1);

        QTimer *timer = f.strip->toastTimer();
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 3000);
        QVERIFY(timer->isActive());
        timer->stop();
        f.strip->showToast(QStringLiteral("again"));
        QVERIFY(timer->isActive()); // each show restarts it
        QCOMPARE(f.strip->toastLabel(), toast);
        fire(timer);
        QVERIFY(!toast->isVisible());
    }

    // A text wider than its window wraps inside it, 8 px from either edge, and keeps its place
    // above the bottom; a later short text is one line again. The failure text of a folder that
    // cannot be made carries a long path without spaces.
    void aWideToastWrapsInsideItsWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("words") << QStringLiteral("一段比窗口宽得多的提示文字，需要换行才能读完");
        QTest::newRow("path") << QStringLiteral(
            "截图失败：无法创建保存目录 /tmp/vantu-home/.local/share/Vantu/plain-file/screenshots");
    }

    void aWideToastWrapsInsideItsWindow()
    {
        QFETCH(QString, text);
        StripFixture f;
        f.window.resize(252, 512);
        f.strip->showToast(QStringLiteral("短"));
        QLabel *toast = f.strip->toastLabel();
        const int oneLine = toast->height();

        f.strip->showToast(text);
        QCOMPARE(toast->text(), text);
        QCOMPARE(toast->x(), 8);
        QCOMPARE(toast->x() + toast->width(), f.window.width() - 8);
        QVERIFY(toast->height() > oneLine);
        QVERIFY(toast->height() >= toast->heightForWidth(toast->width()));
        QCOMPARE(toast->y(), f.window.rect().bottom() - (toast->height() + 24));
        // Drawn whole: every line is within the label's width.
        const QRect needed = toast->fontMetrics().boundingRect(
            toast->contentsRect(), Qt::TextWordWrap | Qt::AlignCenter, text);
        QVERIFY2(needed.width() <= toast->contentsRect().width(),
                 qPrintable(QString::number(needed.width())));

        f.strip->showToast(QStringLiteral("短"));
        QCOMPARE(toast->height(), oneLine);
        QCOMPARE(toast->x(), f.window.rect().center().x() - toast->width() / 2);
    }

    void buttonsShowTheSharedHoverTipNeverQtsToolTip()
    {
        StripFixture f;
        QAbstractButton *home = f.button("homeBtn");
        QHelpEvent tip(QEvent::ToolTip, QPoint(4, 4), home->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(home, &tip);
        QVERIFY(!QToolTip::isVisible());
        auto *label = qobject_cast<QLabel *>(castHoverTipLabel());
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), home->toolTip());

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(home, &leave);
        QVERIFY(!label->isVisible());

        QAbstractButton *power = f.button("powerBtn");
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(power, &enter);
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("电源键：锁屏 / 唤醒（Ctrl+P）"));
        QTest::mousePress(power, Qt::LeftButton);
        QVERIFY(!label->isVisible());
        QTest::mouseRelease(power, Qt::LeftButton);

        QApplication::sendEvent(power, &enter);
        f.window.hide();
        QVERIFY(!label->isVisible());
    }
};

QTEST_MAIN(TestToolForm)
#include "tst_toolform.moc"
