// The device window offscreen over fake sessions: structure, binding, badge and title, the frame
// path, cursor confinement, closing, drops, sizing and placement.
#include "app/config.h"
#include "devicewindowbinding.h"
#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "recordingmousetap.h"
#include "settingssandbox.h"
#include "views/keepratiowidget.h"
#include "views/qyuvopenglwidget.h"
#include "views/toolform.h"
#include "views/videoform.h"
#include "widgets/vxwincontrol.h"
#include "widgets/winbuttons.h"
#include "widgets/workbenchtheme.h"
#include "yuvframes.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Where a window of this size lies centred on the area (an odd spare pixel goes right or below).
QPoint centredOn(const QRect &area, const QSize &size)
{
    return area.topLeft()
        + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

const QString serialA = QStringLiteral("emulator-5554");
const QString serialB = QStringLiteral("192.168.1.20:5555");

// A window over a sandboxed settings file and a fake manager with the phones A and B.
struct WindowFixture
{
    SettingsSandbox settings;
    FakeDeviceManage manager;
    RecordingMouseTap tap;
    FakeDevice *a = nullptr;
    FakeDevice *b = nullptr;
    std::unique_ptr<VideoForm> window;

    WindowFixture()
    {
        manager.install();
        a = manager.addFake(serialA);
        b = manager.addFake(serialB);
        window = std::make_unique<VideoForm>();
    }

    void open(const QString &serial, const QString &index = QStringLiteral("1"),
              const QString &nickname = QStringLiteral("Phone"), bool wireless = false)
    {
        devicewindowbinding::open(window.get(), {serial, index, nickname, wireless});
    }

    // The title bar at the 32 px the sizing examples assume (the title's glyphs may make it
    // taller on a given desktop).
    void pinTitleHeight() { titleBar()->setFixedHeight(VideoForm::minTitleHeightPx); }

    int deliver(FakeDevice *fake, const QSize &size)
    {
        return fake->deliverFrame(yuvframes::quadrants(size));
    }

    QLabel *titleLabel() const
    {
        return window->findChild<QLabel *>(QStringLiteral("label_title"));
    }
    WinButtons *titleBar() const { return window->findChild<WinButtons *>("widget_btns"); }
};

QString plug()
{
    return QString::fromUcs4(U"\U0001F50C");
}

QString globe()
{
    return QString::fromUcs4(U"\U0001F310");
}

} // namespace

class TestVideoForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void structure()
    {
        WindowFixture f;
        VideoForm *w = f.window.get();
        QCOMPARE(w->objectName(), QStringLiteral("videoForm"));
        QVERIFY(w->isWindow());
        QVERIFY(w->acceptDrops());
        QCOMPARE(w->property("workbenchWindow").toBool(), true);
        QVERIFY(w->testAttribute(Qt::WA_MouseTracking));
        QVERIFY(w->testAttribute(Qt::WA_InputMethodEnabled));
        QCOMPARE(w->focusPolicy(), Qt::WheelFocus);
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);

        WinButtons *bar = f.titleBar();
        QVERIFY(bar);
        QCOMPARE(bar->headerType(), int(WinButtons::CastHeader));
        QCOMPARE(bar->windowKey(), QStringLiteral("form_indep"));
        QVERIFY(bar->isCloseSuppressed());
        QVERIFY(bar->maxButton()->isHidden());
        QCOMPARE(w->titleBar(), bar);

        auto *frame = w->findChild<KeepRatioWidget *>(QStringLiteral("keepRatioWidget"));
        QVERIFY(frame && frame->isHidden());
        QVERIFY(frame->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(w->videoWidget()->isHidden());
        QCOMPARE(w->videoWidget()->parentWidget(), frame);
        QVERIFY(w->videoWidget()->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(w->fpsLabel()->objectName(), QStringLiteral("castFpsLabel"));
        QCOMPARE(w->fpsLabel()->parentWidget(), w->videoWidget());
        QCOMPARE(w->loadingPage()->objectName(), QStringLiteral("castLoading"));
        QVERIFY(!w->loadingPage()->isHidden());
        QCOMPARE(w->deviceIndexBadge()->objectName(), QStringLiteral("castDeviceIndexBadge"));
        QCOMPARE(w->deviceIndexBadge()->parentWidget(), bar);
        QVERIFY(w->deviceIndexBadge()->isHidden());
        QCOMPARE(bar->layout()->indexOf(w->deviceIndexBadge()), 1);

        // Portrait from the constructor's first sizing: the strip vertical at the right.
        QVERIFY(w->isPortrait());
        auto *row = w->findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout"));
        QCOMPARE(row->indexOf(w->toolForm()), row->count() - 1);
        QCOMPARE(w->toolForm()->orientation(), int(ToolForm::Vertical));
    }

    void deviceIndexBadge_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("shown");
        QTest::newRow("3") << "3"
                           << "03";
        QTest::newRow("12") << "12"
                            << "12";
        QTest::newRow("123") << "123"
                             << "123";
        QTest::newRow("0") << "0"
                           << "00";
        QTest::newRow("-1") << "-1"
                            << "";
        QTest::newRow("no number") << "x7"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void deviceIndexBadge()
    {
        QFETCH(QString, index);
        QFETCH(QString, shown);
        WindowFixture f;
        f.window->setDeviceIndex(index);
        QLabel *badge = f.window->deviceIndexBadge();
        QCOMPARE(badge->text(), shown);
        QCOMPARE(badge->isHidden(), shown.isEmpty());
        if (!shown.isEmpty()) {
            QCOMPARE(badge->accessibleName(), QStringLiteral("设备编号 %1").arg(shown));
            QCOMPARE(badge->width(), qMax(24, badge->fontMetrics().horizontalAdvance(shown) + 8));
        }
    }

    void badgeFollowsTheTheme()
    {
        WindowFixture f;
        f.window->setDeviceIndex(QStringLiteral("5"));
        WorkbenchTheme *theme = WorkbenchTheme::instance();
        theme->applyMode(WorkbenchTheme::Light);
        QVERIFY(f.window->deviceIndexBadge()->styleSheet().contains("#1D4ED8"));
        theme->applyMode(WorkbenchTheme::Dark);
        QVERIFY(f.window->deviceIndexBadge()->styleSheet().contains("color:#BBD5FF"));
        QVERIFY(f.window->deviceIndexBadge()->styleSheet().contains("background:#1D4A83"));
        theme->applyMode(WorkbenchTheme::Light);
        QVERIFY(f.window->deviceIndexBadge()->styleSheet().contains("background:#DDE9FF"));
        // The other cases measure the window without the theme's sheets.
        qApp->setStyleSheet(QString());
    }

    void titleText_data()
    {
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("wireless");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nickname and serial")
            << "Pixel" << serialA << false << "Pixel（emulator-5554）"
            << "Pixel · emulator-5554 " + plug();
        QTest::newRow("wireless") << "  Pixel " << serialB << true << "Pixel（192.168.1.20:5555）"
                                  << "Pixel · 192.168.1.20:5555 " + globe();
        QTest::newRow("blank nickname")
            << "  " << serialA << false << serialA << serialA + " " + plug();
        QTest::newRow("parenthesis first") << ""
                                           << "（abc）" << false << "（abc）"
                                           << "（abc） " + plug();
        QTest::newRow("no closing parenthesis") << ""
                                                << "Pixel（abc" << false << "Pixel（abc"
                                                << "Pixel（abc " + plug();
    }
    void titleText()
    {
        QFETCH(QString, nickname);
        QFETCH(QString, serial);
        QFETCH(bool, wireless);
        QFETCH(QString, raw);
        QFETCH(QString, shown);
        WindowFixture f;
        f.window->resize(900, 500); // wide enough for the whole text
        f.window->layout()->activate();
        f.window->setSerial(serialA);
        f.window->setWireless(wireless);
        f.window->setDeviceName(nickname, serial);
        QCOMPARE(f.window->title(), raw);
        QCOMPARE(f.window->windowTitle(), raw);
        QCOMPARE(f.titleLabel()->text(), shown);
        QCOMPARE(f.titleLabel()->toolTip(), raw);
    }

    // A narrowing bar drops the serial first, then elides the name; with 40 px or less of free
    // space the full text is set again and the label clips it.
    void titleFitsTheBar()
    {
        WindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->setSerial(serialA);
        const QString name = QStringLiteral("A rather long phone nickname");
        const QString full = name + " · " + serialA + " " + plug();
        const QString shortText = name + " " + plug();
        QLabel *label = f.titleLabel();
        const QFontMetrics metrics = label->fontMetrics();

        enum Phase { Full, Short, Elided, Clipped };
        QList<int> phases;
        for (int width = 800; width >= 100; width -= 4) {
            f.window->setMinimumSize(0, 0);
            f.window->setFixedWidth(width); // a shown window lays out and fits the title now
            f.window->setDeviceName(name, serialA);
            const QString text = label->text();
            int phase;
            if (text == full)
                phase = phases.isEmpty() || phases.last() == Full ? Full : Clipped;
            else if (text == shortText)
                phase = Short;
            else if (text.endsWith(QStringLiteral("… ") + plug()))
                phase = Elided;
            else
                QFAIL(qPrintable(text));
            if (phase == Elided) // what is left of the name fits beside the other widgets
                QVERIFY(metrics.horizontalAdvance(text) < f.titleBar()->width());
            if (phases.isEmpty() || phases.last() != phase)
                phases.append(phase);
        }
        QCOMPARE(phases, QList<int>({Full, Short, Elided, Clipped}));
        QCOMPARE(label->toolTip(), name + "（" + serialA + "）");
    }

    void rebindingClearsTheBadgeOnlyForAnotherSerial()
    {
        WindowFixture f;
        f.open(serialA, QStringLiteral("4"));
        QCOMPARE(f.window->deviceIndexBadge()->text(), QStringLiteral("04"));
        f.window->setSerial(serialA);
        QCOMPARE(f.window->deviceIndexBadge()->text(), QStringLiteral("04"));
        QVERIFY(!f.window->deviceIndexBadge()->isHidden());
        f.window->setSerial(serialB);
        QVERIFY(f.window->deviceIndexBadge()->isHidden());
        QVERIFY(f.window->deviceIndexBadge()->text().isEmpty());
    }

    // The helper's two sequences: one registration, re-binding detaches the old session first.
    void bindingSequences()
    {
        WindowFixture f;
        f.a->mainControl = true;
        f.open(serialA, QStringLiteral("2"), QStringLiteral("Pixel"));
        QVERIFY(f.window->isVisible());
        QVERIFY(f.a->hasObserver(f.window.get()));
        QCOMPARE(f.a->userData(), static_cast<void *>(f.window.get()));
        QCOMPARE(f.a->frameRefreshRequests, 1);
        QCOMPARE(f.window->toolForm()->serial(), serialA);
        QVERIFY(f.window->toolForm()->mainControlFlag()); // from the session's flag
        QVERIFY(f.window->fpsLabel()->isHidden());

        f.open(serialA, QStringLiteral("3"));
        QCOMPARE(f.a->observerCount(), 1);
        QCOMPARE(f.a->frameRefreshRequests, 1);
        QCOMPARE(f.window->deviceIndexBadge()->text(), QStringLiteral("03"));

        f.open(serialB, QStringLiteral("7"), QString(), true);
        QVERIFY(!f.a->hasObserver(f.window.get()));
        QVERIFY(!f.a->userData());
        QVERIFY(f.b->hasObserver(f.window.get()));
        QVERIFY(!f.window->toolForm()->mainControlFlag());
        QCOMPARE(f.window->title(), serialB);

        QSignalSpy closed(f.window.get(), &VideoForm::formClose);
        connect(f.window.get(), &VideoForm::formClose, f.window.get(), [&f](const QString &serial) {
            devicewindowbinding::close(f.window.get(), serial);
        });
        f.window->close();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toString(), serialB);
        QVERIFY(!f.b->hasObserver(f.window.get()));
        QVERIFY(!f.b->userData());
        QVERIFY(f.window->serial().isEmpty());
        QVERIFY(!f.window->isVisible());
        QVERIFY(!f.window->loadingPage()->isHidden());
    }

    void closingWhileBoundSavesTheRectangleAndEmitsOnce()
    {
        WindowFixture f;
        f.open(serialA);
        QSignalSpy closed(f.window.get(), &VideoForm::formClose);
        const QRect geometry = f.window->geometry();
        f.window->close();
        QCOMPARE(closed.size(), 1);
        QVERIFY(!f.window->isVisible());
        QCOMPARE(f.settings.readBack("independentForm/WindowRectX").toInt(), geometry.x());
        QCOMPARE(f.settings.readBack("independentForm/WindowRectY").toInt(), geometry.y());
        QCOMPARE(f.settings.readBack("independentForm/WindowRectW").toInt(), geometry.width());
        QCOMPARE(f.settings.readBack("independentForm/WindowRectH").toInt(), geometry.height());

        // Unbound: it only hides.
        f.window->setSerial(QString());
        f.window->show();
        f.window->close();
        QCOMPARE(closed.size(), 1);
        QVERIFY(!f.window->isVisible());
    }

    void framePath()
    {
        WindowFixture f;
        f.open(serialA);
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCOMPARE(f.deliver(f.a, QSize(1080, 2400)), 1);
        QVERIFY(f.window->keepRatioFrame()->isVisible());
        QVERIFY(f.window->videoWidget()->isVisible());
        QVERIFY(f.window->loadingPage()->isHidden());
        QCOMPARE(f.window->videoWidget()->frameSize(), QSize(1080, 2400));

        // Hidden again on unbinding: the loading page shows until the next frame.
        f.window->setVideoVisible(false);
        QVERIFY(f.window->videoWidget()->isHidden());
        QVERIFY(!f.window->loadingPage()->isHidden());
        f.deliver(f.a, QSize(1080, 2400));
        QVERIFY(f.window->loadingPage()->isHidden());

        f.window->updateFps(57);
        QCOMPARE(f.window->fpsLabel()->text(), QStringLiteral("FPS:57"));
    }

    void aMinimisedWindowTakesNoFrame()
    {
        WindowFixture f;
        f.open(serialA);
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        const QSize before = f.window->size();
        f.window->showMinimized();
        QTRY_VERIFY(f.window->windowState() & Qt::WindowMinimized);
        QVERIFY(!f.window->acceptsFrames());
        QCOMPARE(f.deliver(f.a, QSize(2400, 1080)), 0);
        f.window->frameArrived(2400, 1080, nullptr, nullptr, nullptr, 2400, 1200, 1200);
        QCOMPARE(f.window->size(), before);
        QVERIFY(f.window->isPortrait());
        QVERIFY(f.window->videoWidget()->isHidden());

        f.window->hide();
        QVERIFY(!f.window->acceptsFrames());
    }

    void dropsReachTheFilePanelOnlyWithASessionAndFiles()
    {
        WindowFixture f;
        f.open(serialA);
        QSignalSpy dropped(f.window.get(), &VideoForm::dropFiles);
        auto drop = [&f](QMimeData *mime) {
            QDragEnterEvent enter(QPoint(20, 200), Qt::CopyAction, mime, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(f.window.get(), &enter);
            const bool accepted = enter.isAccepted();
            QDropEvent event(QPointF(20, 200), Qt::CopyAction, mime, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(f.window.get(), &event);
            return accepted;
        };
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile("/tmp/a.apk"), QUrl::fromLocalFile("/tmp/b.txt")});
        QVERIFY(drop(&files));
        QCOMPARE(dropped.size(), 1);
        QCOMPARE(dropped.first().first().value<QList<QUrl>>().size(), 2);

        QMimeData text;
        text.setText(QStringLiteral("hello"));
        QVERIFY(!drop(&text));
        QMimeData card;
        card.setData(QStringLiteral("application/x-vantu-videoview"), serialB.toUtf8());
        QVERIFY(!drop(&card));
        QCOMPARE(dropped.size(), 1);

        f.manager.removeFake(serialA);
        QVERIFY(drop(&files));
        QCOMPARE(dropped.size(), 1);
    }

    void cursorConfinementFollowsTheWindow()
    {
        WindowFixture f;
        f.open(serialA);
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.deliver(f.a, QSize(720, 1280));
        QTRY_VERIFY(QApplication::focusWidget() == f.window.get());
        CursorCaptureOwner &owner = f.tap.captureOwner();

        f.a->requestCursorGrab(true);
        QVERIFY(owner.isActive());
        QCOMPARE(owner.owner(), f.window.get());
        const QRect clip = f.window->videoClipRect();
        QCOMPARE(owner.rect(), clip);
        QCOMPARE(f.tap.clips.size(), 1);

        // Deactivation releases; activation captures again while the session wants it.
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(f.window.get(), &deactivate);
        QVERIFY(!owner.isActive());
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(f.window.get(), &activate);
        QVERIFY(owner.isActive());

        // The session's release, then a wish that cannot be met now is kept for the next frame.
        f.a->requestCursorGrab(false);
        QVERIFY(!owner.isActive());
        f.window->setVideoVisible(false);
        f.a->requestCursorGrab(true);
        QVERIFY(!owner.isActive());
        f.deliver(f.a, QSize(720, 1280));
        QVERIFY(owner.isActive());

        // Re-binding to another serial releases what this window owns, and forgets the wish.
        f.open(serialB);
        QVERIFY(!owner.isActive());
        f.deliver(f.b, QSize(720, 1280));
        QVERIFY(!owner.isActive());

        // A confinement another widget owns is left alone.
        QWidget other;
        owner.capture(&other, QRect(0, 0, 50, 50));
        f.window->setSerial(serialA);
        f.window->hide();
        QVERIFY(owner.isActive());
        QCOMPARE(owner.owner(), &other);
    }

    void clipRectangleIsTheVideoTimesTheRatioInset()
    {
        WindowFixture f;
        f.open(serialA);
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.deliver(f.a, QSize(720, 1280));
        QYUVOpenGLWidget *video = f.window->videoWidget();
        const QPoint topLeft = video->mapToGlobal(QPoint(0, 0));
        const qreal ratio = f.window->devicePixelRatioF();
        const QPoint tl(qRound(topLeft.x() * ratio), qRound(topLeft.y() * ratio));
        const QPoint br(qRound((topLeft.x() + video->width() - 1) * ratio),
                        qRound((topLeft.y() + video->height() - 1) * ratio));
        const QRect clip = f.window->videoClipRect();
        QCOMPARE(clip.left(), tl.x() + 10);
        QCOMPARE(clip.top(), tl.y() + 10);
        QCOMPARE(clip.right(), br.x() - 20);
        QCOMPARE(clip.bottom(), br.y() - 20);
        if (!qEnvironmentVariableIsEmpty("VANTU_EXPECT_RATIO"))
            QCOMPARE(ratio, qEnvironmentVariable("VANTU_EXPECT_RATIO").toDouble());
    }

    void signalsFromTheStrip()
    {
        WindowFixture f;
        f.open(serialA);
        QSignalSpy next(f.window.get(), &VideoForm::nextDevice);
        QSignalSpy previous(f.window.get(), &VideoForm::preDevice);
        QSignalSpy requested(f.window.get(), &VideoForm::mainControlRequested);
        QSignalSpy cancelled(f.window.get(), &VideoForm::mainControlCancelled);
        ToolForm *strip = f.window->toolForm();
        auto click = [strip](const char *name) {
            strip->findChild<QAbstractButton *>(QLatin1String(name))->click();
        };
        click("stripNextDeviceBtn");
        click("stripPreDeviceBtn");
        click("groupControlBtn");
        f.a->mainControl = true;
        click("groupControlBtn");
        QCOMPARE(next.size(), 1);
        QCOMPARE(next.first().first().toString(), serialA);
        QCOMPARE(previous.size(), 1);
        QCOMPARE(requested.size(), 1);
        QCOMPARE(cancelled.size(), 1);
        QCOMPARE(cancelled.first().first().toString(), serialA);

        f.window->setMainControl(true);
        QVERIFY(strip->mainControlFlag());

        click("fullScreenBtn");
        QVERIFY(f.window->isEnlarged());
        click("fullScreenBtn");
        QVERIFY(!f.window->isEnlarged());
    }

    // Form width 480 and a 32 px title bar, as the main window starts the window.
    void sizingFollowsThePicture()
    {
        WindowFixture f;
        VideoForm *w = f.window.get();
        QSignalSpy flips(w, &VideoForm::hvChange);
        f.pinTitleHeight();
        w->setFormWidth(480);
        f.open(serialA);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->titleHeight(), 32);
        auto *row = w->findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout"));
        auto *column = w->findChild<QVBoxLayout *>(QStringLiteral("verticalLayout"));

        f.deliver(f.a, QSize(1080, 2400));
        QCOMPARE(w->size(), QSize(252, 512));
        QCOMPARE(w->minimumWidth(), 252);
        QCOMPARE(row->indexOf(w->toolForm()), row->count() - 1);
        QCOMPARE(w->toolForm()->orientation(), int(ToolForm::Vertical));
        QCOMPARE(flips.size(), 0);

        w->setFormWidth(480);
        QCOMPARE(w->size(), QSize(252, 512));

        f.deliver(f.a, QSize(1080, 2160));
        QCOMPARE(w->size(), QSize(276, 512));
        // The same size again only repaints.
        f.deliver(f.a, QSize(1080, 2160));
        QCOMPARE(w->size(), QSize(276, 512));

        f.deliver(f.a, QSize(2400, 1080));
        QCOMPARE(w->size(), QSize(480, 284));
        QCOMPARE(flips.size(), 1);
        QCOMPARE(flips.first().first().toBool(), false);
        QVERIFY(!w->isPortrait());
        QCOMPARE(row->indexOf(w->toolForm()), -1);
        QCOMPARE(column->indexOf(w->toolForm()), column->count() - 1);
        QCOMPARE(w->toolForm()->orientation(), int(ToolForm::Horizontal));
        QCOMPARE(w->minimumSize(), QSize(260, 32 + 236));

        f.deliver(f.a, QSize(2400, 1080));
        QCOMPARE(flips.size(), 1);

        // Back to portrait: one more flip.
        f.deliver(f.a, QSize(1080, 2400));
        QCOMPARE(flips.size(), 2);
        QCOMPARE(w->size(), QSize(252, 512));
    }

    // The picture fills the frame: the frame's shape is the picture's (no stretch).
    void theFrameKeepsThePicturesShape()
    {
        WindowFixture f;
        VideoForm *w = f.window.get();
        f.pinTitleHeight();
        w->setFormWidth(480);
        f.open(serialA);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (const QSize &picture : {QSize(1080, 2400), QSize(720, 1280), QSize(2400, 1080)}) {
            f.deliver(f.a, picture);
            QCoreApplication::processEvents();
            w->layout()->activate();
            const QSize shown = w->videoWidget()->size();
            const double expected = double(picture.width()) / picture.height();
            const double actual = double(shown.width()) / shown.height();
            QVERIFY2(qAbs(actual / expected - 1.0) < 0.01,
                     qPrintable(QStringLiteral("%1x%2 shown %3x%4")
                                    .arg(picture.width())
                                    .arg(picture.height())
                                    .arg(shown.width())
                                    .arg(shown.height())));
        }
    }

    void enlarging()
    {
        WindowFixture f;
        VideoForm *w = f.window.get();
        f.pinTitleHeight();
        w->setFormWidth(480);
        f.open(serialA);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        f.deliver(f.a, QSize(1080, 2400));
        const QRect before = w->geometry();
        const QRect available = w->screen()->availableGeometry();

        w->toggleEnlarged(true);
        QVERIFY(w->isEnlarged());
        const QRect enlarged = w->geometry();
        QCOMPARE(enlarged.height(), available.height());
        QCOMPARE(enlarged.width(), qRound((available.height() - 32) * (1080.0f / 2400)) + 36);
        QCOMPARE(enlarged.topLeft(), centredOn(available, enlarged.size()));
        QVERIFY(available.contains(enlarged));

        w->toggleEnlarged(true);
        QCOMPARE(w->geometry(), enlarged);
        // Frames while enlarged never resize or move.
        f.deliver(f.a, QSize(1080, 2400));
        QCOMPARE(w->geometry(), enlarged);
        w->toggleEnlarged(false);
        QCOMPARE(w->geometry(), before);

        // Not even a new size or a flip; leaving gives the window the last picture's shape.
        w->toggleEnlarged(true);
        f.deliver(f.a, QSize(1080, 2160));
        f.deliver(f.a, QSize(2400, 1080));
        QCOMPARE(w->geometry(), enlarged);
        w->toggleEnlarged(false);
        QCOMPARE(w->size(), QSize(480, 284));

        QVERIFY(!w->isUserPlaced());
        QCOMPARE(f.settings.readBackNewSetting("independentForm_userMoved"), QVariant());
    }

    void placement()
    {
        WindowFixture f;
        VideoForm *w = f.window.get();
        w->setFormWidth(480);
        f.open(serialA);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        f.deliver(f.a, QSize(2400, 1080));
        const QRect available = w->screen()->availableGeometry();
        // Never moved: centred after every sizing, nothing saved.
        QCOMPARE(w->pos(), centredOn(available, w->size()));
        QVERIFY(!w->isUserPlaced());

        // A width change resizes without moving; the 150 ms clamp leaves a never-moved window.
        const QPoint before = w->pos();
        w->setFormWidth(600);
        QCOMPARE(w->pos(), before);
        QCOMPARE(w->width(), 600);
        QTest::qWait(250);
        QCOMPARE(w->pos(), before);
        QVERIFY(!w->isUserPlaced());
        QCOMPARE(f.settings.readBackNewSetting("independentForm_userMoved"), QVariant());

        // The user's move: placed, saved 500 ms later.
        w->move(available.right() - 100, available.top() + 10);
        QVERIFY(w->isUserPlaced());
        QCOMPARE(f.settings.readBackNewSetting("independentForm_userMoved"), QVariant());
        QTRY_COMPARE(f.settings.readBackNewSetting("independentForm_userMoved").toBool(), true);
        QCOMPARE(f.settings.readBack("independentForm/WindowRectX").toInt(),
                 available.right() - 100);

        // A later width change is pulled back inside the screen after 150 ms.
        w->setFormWidth(480);
        QCOMPARE(w->x(), available.right() - 100);
        QTRY_COMPARE(w->x(), available.right() + 1 - w->width());
    }

    void restoredPosition_data()
    {
        QTest::addColumn<bool>("userMoved");
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QString>("expect"); // "centred", "saved", "clamped"
        QTest::newRow("never moved") << false << QRect(20, 30, 300, 300) << "centred";
        QTest::newRow("moved") << true << QRect(20, 30, 300, 300) << "saved";
        QTest::newRow("off every screen") << true << QRect(5000, 5000, 300, 300) << "centred";
        QTest::newRow("partly off") << true << QRect(700, 500, 300, 300) << "clamped";
        QTest::newRow("empty rectangle") << true << QRect(20, 30, 0, 0) << "centred";
    }
    void restoredPosition()
    {
        QFETCH(bool, userMoved);
        QFETCH(QRect, saved);
        QFETCH(QString, expect);
        SettingsSandbox settings;
        settings.config().setNewSetting(QStringLiteral("independentForm_userMoved"), userMoved);
        settings.config().saveWindowRect(QStringLiteral("independentForm"), saved);
        FakeDeviceManage manager;
        manager.install();
        VideoForm w;
        const QRect available = w.screen()->availableGeometry();
        if (expect == QLatin1String("saved")) {
            QCOMPARE(w.pos(), saved.topLeft());
            QVERIFY(w.isUserPlaced());
        } else if (expect == QLatin1String("clamped")) {
            QCOMPARE(w.pos(),
                     QPoint(qMax(available.left(), available.right() + 1 - w.width()),
                            qMax(available.top(), available.bottom() + 1 - w.height())));
            QVERIFY(w.isUserPlaced());
        } else {
            QCOMPARE(w.pos(), centredOn(available, w.size()));
            QVERIFY(!w.isUserPlaced());
        }
        // Showing keeps the place; moves by code never save.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(50);
        QCOMPARE(settings.readBackNewSetting("independentForm_userMoved").toBool(), userMoved);
        QCOMPARE(settings.readBack("independentForm/WindowRectX").toInt(), saved.x());
    }

    void titleHeightIsTheBarsAtLeast32()
    {
        WindowFixture f;
        f.titleBar()->setFixedHeight(20);
        QCOMPARE(f.window->titleHeight(), 32);
        f.titleBar()->setFixedHeight(40);
        QCOMPARE(f.window->titleHeight(), 40);
    }

    void postConstructionStopsEdgeResizing()
    {
        WindowFixture f;
        vxWinControl *control = f.window->winControl();
        QVERIFY(!control->isResizeDisabled());
        QTRY_VERIFY(control->isResizeDisabled());
        QCOMPARE(control->dragMode(), 1);
        QCOMPARE(control->topStripHeight, f.titleBar()->height());
    }
};

QTEST_MAIN(TestVideoForm)
#include "tst_videoform.moc"
