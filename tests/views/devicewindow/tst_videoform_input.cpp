// The device window's input offscreen over a fake session: which mouse, wheel, key and
// input-method events reach the session and in what form, the seventeen shortcuts, and what
// the typing leaves in the log.
#include "devicewindowbinding.h"
#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "recordingmousetap.h"
#include "settingssandbox.h"
#include "views/qyuvopenglwidget.h"
#include "views/toolform.h"
#include "views/videoform.h"
#include "widgets/winbuttons.h"
#include "yuvframes.h"

#include <QAbstractButton>
#include <QInputMethodEvent>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const QString serialA = QStringLiteral("emulator-5554");
const QString serialB = QStringLiteral("192.168.1.20:5555");
const QSize phoneFrame(720, 1280);

enum Where { PictureCentre, PictureLastRow, TitleBar, ToolStrip };

// The wheel events an observer of the session is handed.
class WheelRecorder : public lmc::DeviceObserver
{
public:
    void wheelEvent(const QWheelEvent *event, const QSize &, const QSize &) override
    {
        sources.append(event->source());
    }
    QList<Qt::MouseEventSource> sources;
};

// Every message of the process while installed, as "category: text".
class LogCapture
{
public:
    LogCapture() { previous = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(previous); }
    static QStringList &lines()
    {
        static QStringList recorded;
        return recorded;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &text)
    {
        lines().append(QString::fromLatin1(context.category ? context.category : "")
                       + QStringLiteral(": ") + text);
    }
    QtMessageHandler previous = nullptr;
};

// A window bound to phone A, active, focused and showing A's first picture.
struct InputFixture
{
    SettingsSandbox settings;
    FakeDeviceManage manager;
    RecordingMouseTap tap;
    FakeDevice *fake = nullptr;
    std::unique_ptr<VideoForm> window;

    bool start(bool bound = true)
    {
        manager.install();
        fake = manager.addFake(serialA);
        fake->currentFrameSize = phoneFrame;
        window = std::make_unique<VideoForm>();
        if (bound) {
            devicewindowbinding::open(window.get(), {serialA, "1", "Phone", false});
        } else {
            window->show();
        }
        if (!QTest::qWaitForWindowActive(window.get())) {
            return false;
        }
        if (bound && fake->deliverFrame(yuvframes::quadrants(phoneFrame)) != 1) {
            return false;
        }
        window->setFocus();
        QCoreApplication::processEvents();
        fake->calls.clear();
        return !bound || window->videoWidget()->isVisible();
    }

    QWindow *handle() const { return window->windowHandle(); }
    // The pointer moved there first, its hover move forgotten: a press elsewhere than the last
    // event of the test brings one along.
    void hoverTo(const QPoint &point)
    {
        QTest::mouseMove(handle(), point);
        fake->calls.clear();
    }
    QYUVOpenGLWidget *video() const { return window->videoWidget(); }
    // The picture in window coordinates.
    QRect picture() const { return QRect(video()->mapTo(window.get(), QPoint()), video()->size()); }
    QPoint onVideo(const QPoint &inWindow) const
    {
        return video()->mapFrom(window.get(), inWindow);
    }
    // A release's position: on the picture, limited to its border.
    QPoint clamped(const QPoint &inWindow) const
    {
        const QPoint p = onVideo(inWindow);
        return QPoint(std::clamp(p.x(), 0, video()->width()),
                      std::clamp(p.y(), 0, video()->height()));
    }

    QPoint at(Where where) const
    {
        const QRect r = picture();
        switch (where) {
        case PictureCentre:
            return r.center();
        case PictureLastRow:
            return QPoint(r.center().x(), r.bottom());
        case TitleBar: {
            auto *bar = window->findChild<WinButtons *>(QStringLiteral("widget_btns"));
            return bar->mapTo(window.get(), QPoint(bar->width() / 3, bar->height() / 2));
        }
        case ToolStrip: {
            // The strip's own background, below its last button.
            ToolForm *strip = window->toolForm();
            const QRect s(strip->mapTo(window.get(), QPoint()), strip->size());
            for (int y = s.bottom() - 1; y > s.top(); --y) {
                const QPoint p(s.center().x(), y);
                bool onButton = false;
                for (QWidget *w = window->childAt(p); w; w = w->parentWidget()) {
                    onButton = onButton || qobject_cast<QAbstractButton *>(w);
                }
                if (!onButton) {
                    return p;
                }
            }
            return QPoint();
        }
        }
        return QPoint();
    }

    QString sizes() const
    {
        return QStringLiteral("frame=%1 show=%2")
            .arg(FakeDevice::sizeText(phoneFrame), FakeDevice::sizeText(video()->size()));
    }
    // A mouse event as the session is expected to get it, position on the picture.
    QString mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                  const QPoint &position) const
    {
        return QStringLiteral("mouseEvent(type=%1 button=%2 buttons=%3 modifiers=0 pos=%4,%5 %6)")
            .arg(int(type))
            .arg(int(button))
            .arg(int(buttons))
            .arg(position.x())
            .arg(position.y())
            .arg(sizes());
    }
    QString press(Qt::MouseButton button, const QPoint &inWindow) const
    {
        return mouse(QEvent::MouseButtonPress, button, button, onVideo(inWindow));
    }
    QString release(Qt::MouseButton button, const QPoint &inWindow) const
    {
        return mouse(QEvent::MouseButtonRelease, button, Qt::NoButton, clamped(inWindow));
    }
    // The session calls that are not key events.
    QStringList nonKeyCalls() const
    {
        QStringList out;
        for (const QString &call : fake->calls) {
            if (!call.startsWith(QLatin1String("keyEvent("))) {
                out.append(call);
            }
        }
        return out;
    }
};

// Compares call lists, showing both in full on a difference.
#define COMPARE_CALLS(actual, expected)                                                            \
    do {                                                                                           \
        const QStringList a_ = (actual);                                                           \
        const QStringList e_ = (expected);                                                         \
        QVERIFY2(a_ == e_,                                                                         \
                 qPrintable(                                                                       \
                     QStringLiteral("\nactual:\n  %1\nexpected:\n  %2")                            \
                         .arg(a_.join(QStringLiteral("\n  ")), e_.join(QStringLiteral("\n  "))))); \
    } while (false)

// Expected calls from tokens: "press" and "release" of the row's button at its point, "home",
// "back".
QStringList expand(const InputFixture &f, const QStringList &tokens, Qt::MouseButton button,
                   const QPoint &point)
{
    QStringList out;
    for (const QString &token : tokens) {
        if (token == QLatin1String("press")) {
            out.append(f.press(button, point));
        } else if (token == QLatin1String("release")) {
            out.append(f.release(button, point));
        } else if (token == QLatin1String("home")) {
            out.append(QStringLiteral("sendHomeKey()"));
        } else if (token == QLatin1String("back")) {
            out.append(QStringLiteral("sendBackKey()"));
        }
    }
    return out;
}

// An automatic repeat of a held key, through the shortcuts first as the platform's would go.
void pressRepeated(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (qt_sendShortcutOverrideEvent(widget, 0, key, modifiers, QString(), true, 1)) {
        return;
    }
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), true);
    QApplication::sendEvent(widget, &event);
}

} // namespace

Q_DECLARE_METATYPE(Where)

class TestVideoFormInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mouseButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<Where>("where");
        QTest::addColumn<bool>("keymap");
        QTest::addColumn<QStringList>("expected");
        const int left = Qt::LeftButton;
        const int right = Qt::RightButton;
        const int middle = Qt::MiddleButton;
        const QStringList click {"press", "release"};
        const QStringList nothing;
        // The press of the middle button is Home and nothing else, the right one Back; their
        // releases go as mouse releases. A press beside the picture sends nothing, not even its
        // release.
        QTest::newRow("left on the picture") << left << PictureCentre << false << click;
        QTest::newRow("left on the last row") << left << PictureLastRow << false << click;
        QTest::newRow("left on the title bar") << left << TitleBar << false << nothing;
        QTest::newRow("left on the strip") << left << ToolStrip << false << nothing;
        QTest::newRow("middle on the picture")
            << middle << PictureCentre << false << QStringList {"home", "release"};
        QTest::newRow("middle on the title bar")
            << middle << TitleBar << false << QStringList {"home", "release"};
        QTest::newRow("right on the picture")
            << right << PictureCentre << false << QStringList {"back", "release"};
        QTest::newRow("right on the strip")
            << right << ToolStrip << false << QStringList {"back", "release"};
        QTest::newRow("key map: middle on the picture") << middle << PictureCentre << true << click;
        QTest::newRow("key map: right on the picture") << right << PictureCentre << true << click;
        QTest::newRow("key map: right on the last row") << right << PictureLastRow << true << click;
        QTest::newRow("key map: right on the title bar") << right << TitleBar << true << nothing;
        QTest::newRow("key map: middle on the strip") << middle << ToolStrip << true << nothing;
    }
    void mouseButtons()
    {
        QFETCH(int, button);
        QFETCH(Where, where);
        QFETCH(bool, keymap);
        QFETCH(QStringList, expected);
        InputFixture f;
        QVERIFY(f.start());
        f.fake->customKeymap = keymap;
        const QPoint point = f.at(where);
        QVERIFY(!point.isNull());
        QCOMPARE(f.picture().contains(point), where == PictureCentre || where == PictureLastRow);
        const auto b = Qt::MouseButton(button);
        f.hoverTo(point);
        QTest::mouseClick(f.handle(), b, Qt::NoModifier, point);
        COMPARE_CALLS(f.fake->calls, expand(f, expected, b, point));
    }

    void nothingWithoutASession()
    {
        InputFixture f;
        QVERIFY(f.start());
        FakeDevice *other = f.manager.addFake(serialB);
        f.manager.removeFake(serialA);
        const QPoint centre = f.picture().center();
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseClick(f.handle(), b, Qt::NoModifier, centre);
            QTest::mouseDClick(f.handle(), b, Qt::NoModifier, centre);
        }
        QTest::mouseMove(f.handle(), centre + QPoint(5, 5));
        QWheelEvent wheel(QPointF(centre), QPointF(f.window->mapToGlobal(centre)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.window.get(), &wheel);
        QTest::keyClick(f.window.get(), Qt::Key_A);
        QTest::keyClick(f.window.get(), Qt::Key_H, Qt::ControlModifier);
        QTest::keyClick(f.window.get(), Qt::Key_V, Qt::ControlModifier);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("text"));
        QApplication::sendEvent(f.window.get(), &commit);
        QVERIFY2(other->calls.isEmpty(), qPrintable(other->calls.join('\n')));
        QVERIFY(f.window->isVisible());
    }

    void doubleClicks_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("keymap");
        QTest::addColumn<QStringList>("expected");
        const QStringList twoTaps {"press", "release", "press", "release"};
        QTest::newRow("left") << int(Qt::LeftButton) << false << twoTaps;
        QTest::newRow("right") << int(Qt::RightButton) << false
                               << QStringList {"back", "release", "back", "release"};
        QTest::newRow("middle") << int(Qt::MiddleButton) << false
                                << QStringList {"home", "release", "home", "release"};
        QTest::newRow("key map: right") << int(Qt::RightButton) << true << twoTaps;
        QTest::newRow("key map: middle") << int(Qt::MiddleButton) << true << twoTaps;
    }
    void doubleClicks()
    {
        QFETCH(int, button);
        QFETCH(bool, keymap);
        QFETCH(QStringList, expected);
        InputFixture f;
        QVERIFY(f.start());
        f.fake->customKeymap = keymap;
        const QPoint centre = f.picture().center();
        const auto b = Qt::MouseButton(button);
        f.hoverTo(centre);
        QTest::mouseDClick(f.handle(), b, Qt::NoModifier, centre);
        COMPARE_CALLS(f.fake->calls, expand(f, expected, b, centre));

        // Outside the picture only the keys of the buttons remain, with their releases.
        const QPoint bar = f.at(TitleBar);
        f.hoverTo(bar);
        QTest::mouseDClick(f.handle(), b, Qt::NoModifier, bar);
        QStringList outside;
        for (const QString &token : expected) {
            const bool afterKey = !outside.isEmpty() && outside.last() != QLatin1String("release");
            if (token != QLatin1String("press")
                && (token != QLatin1String("release") || afterKey)) {
                outside.append(token);
            }
        }
        COMPARE_CALLS(f.fake->calls, expand(f, outside, b, bar));
    }

    void dragsEndOnThePicturesBorder()
    {
        InputFixture f;
        QVERIFY(f.start());
        const QPoint centre = f.picture().center();
        const QPoint inside = centre + QPoint(10, 20);
        const QPoint beyond(-30, -40);
        f.hoverTo(centre);
        QTest::mousePress(f.handle(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseMove(f.handle(), inside);
        QTest::mouseMove(f.handle(), beyond);
        QTest::mouseRelease(f.handle(), Qt::LeftButton, Qt::NoModifier, beyond);
        QCOMPARE(
            f.fake->calls,
            (QStringList {
                f.press(Qt::LeftButton, centre),
                f.mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, f.onVideo(inside)),
                f.mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(0, 0))}));

        // Past the far corner: the release lands on the picture's width and height.
        QTest::mousePress(f.handle(), Qt::LeftButton, Qt::NoModifier, centre);
        f.fake->calls.clear();
        const QPoint far = f.picture().bottomRight() + QPoint(300, 300);
        QMouseEvent release(QEvent::MouseButtonRelease, far, f.window->mapToGlobal(far),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f.window.get(), &release);
        COMPARE_CALLS(f.fake->calls,
                      QStringList {f.mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton,
                                           QPoint(f.video()->width(), f.video()->height()))});
    }

    // A drag that began on the title bar or the strip and is let go over the picture sends
    // neither its moves nor its release; the next tap on the picture goes as usual.
    void dragsFromBesideThePictureSendNothing()
    {
        InputFixture f;
        QVERIFY(f.start());
        const QPoint centre = f.picture().center();
        for (Where where : {TitleBar, ToolStrip}) {
            const QPoint from = f.at(where);
            f.hoverTo(from);
            QTest::mousePress(f.handle(), Qt::LeftButton, Qt::NoModifier, from);
            QMouseEvent move(QEvent::MouseMove, centre, f.window->mapToGlobal(centre), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.window.get(), &move);
            QTest::mouseRelease(f.handle(), Qt::LeftButton, Qt::NoModifier, centre);
        }
        QCOMPARE(f.fake->calls, QStringList());
        QTest::mouseClick(f.handle(), Qt::LeftButton, Qt::NoModifier, centre);
        COMPARE_CALLS(
            f.fake->calls,
            (QStringList {f.press(Qt::LeftButton, centre), f.release(Qt::LeftButton, centre)}));
    }

    void movesAndWheelsCountOnlyOnThePicture()
    {
        InputFixture f;
        QVERIFY(f.start());
        WheelRecorder recorder;
        f.fake->registerObserver(&recorder);
        f.fake->calls.clear();
        const QPoint centre = f.picture().center();
        QTest::mouseMove(f.handle(), f.at(TitleBar));
        QTest::mouseMove(f.handle(), f.at(ToolStrip));
        COMPARE_CALLS(f.fake->calls, QStringList());
        QTest::mouseMove(f.handle(), centre);
        COMPARE_CALLS(f.fake->calls,
                      QStringList {f.mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton,
                                           f.onVideo(centre))});

        f.fake->calls.clear();
        auto turn = [&f](const QPoint &at, const QPoint &angle) {
            QWheelEvent wheel(QPointF(at) + QPointF(0.4, 0.4), QPointF(f.window->mapToGlobal(at)),
                              QPoint(0, 15), angle, Qt::NoButton, Qt::ControlModifier,
                              Qt::NoScrollPhase, false, Qt::MouseEventSynthesizedBySystem);
            QApplication::sendEvent(f.window.get(), &wheel);
        };
        turn(f.at(TitleBar), QPoint(0, 120));
        turn(f.at(ToolStrip), QPoint(0, 120));
        COMPARE_CALLS(f.fake->calls, QStringList());
        turn(centre, QPoint(0, -240));
        const QPoint mapped = f.onVideo(centre);
        COMPARE_CALLS(f.fake->calls,
                      QStringList {QStringLiteral("wheelEvent(angle=0,-240 buttons=0 modifiers=%1 "
                                                  "pos=%2,%3 %4)")
                                       .arg(int(Qt::ControlModifier))
                                       .arg(mapped.x())
                                       .arg(mapped.y())
                                       .arg(f.sizes())});
        QCOMPARE(recorder.sources, QList<Qt::MouseEventSource> {Qt::MouseEventNotSynthesized});
        f.fake->unregisterObserver(&recorder);
    }

    void keysCarryBothSizes()
    {
        InputFixture f;
        QVERIFY(f.start());
        QTest::keyClick(f.window.get(), Qt::Key_A, Qt::ShiftModifier);
        QStringList keys = f.fake->callsOf(QStringLiteral("keyEvent("));
        QCOMPARE(keys.size(), 4); // Shift and A, down and up
        for (const QString &call : keys) {
            QVERIFY2(call.endsWith(f.sizes() + QLatin1Char(')')), qPrintable(call));
        }
        QVERIFY(keys.at(1).contains(QStringLiteral("type=6 key=%1").arg(int(Qt::Key_A))));
    }

    void escapeRestoresAnEnlargedWindow()
    {
        InputFixture f;
        QVERIFY(f.start());
        const QRect before = f.window->geometry();
        f.window->toggleEnlarged(true);
        QVERIFY(f.window->isEnlarged());
        QTest::keyPress(f.window.get(), Qt::Key_Escape);
        QVERIFY(!f.window->isEnlarged());
        QCOMPARE(f.window->geometry(), before);
        QCOMPARE(f.fake->callsOf(QStringLiteral("keyEvent(")), QStringList());
        QTest::keyRelease(f.window.get(), Qt::Key_Escape);
        QStringList keys = f.fake->callsOf(QStringLiteral("keyEvent("));
        QCOMPARE(keys.size(), 1);
        QVERIFY(keys.first().contains(QStringLiteral("type=7 key=%1").arg(int(Qt::Key_Escape))));

        // Not enlarged, Escape is a key like any other.
        f.fake->calls.clear();
        QTest::keyClick(f.window.get(), Qt::Key_Escape);
        keys = f.fake->callsOf(QStringLiteral("keyEvent("));
        QCOMPARE(keys.size(), 2);
        QVERIFY(keys.first().contains(QStringLiteral("type=6 key=%1").arg(int(Qt::Key_Escape))));
    }

    void shortcuts_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("repeats");
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        auto row = [](const char *keys, Qt::Key key, int modifiers, const char *call,
                      bool repeats = false) {
            QTest::newRow(keys) << QString::fromLatin1(keys) << int(key) << modifiers
                                << QString::fromLatin1(call) << repeats;
        };
        // In creation order; an empty call is a window action, checked in the test.
        row("Ctrl+H", Qt::Key_H, ctrl, "sendHomeKey()");
        row("Ctrl+B", Qt::Key_B, ctrl, "sendBackKey()");
        row("Ctrl+M", Qt::Key_M, ctrl, "sendAppSwitchKey()");
        row("Ctrl+Shift+M", Qt::Key_M, ctrlShift, "sendMenuKey()");
        row("Ctrl+Up", Qt::Key_Up, ctrl, "sendVolumeUpKey()", true);
        row("Ctrl+Down", Qt::Key_Down, ctrl, "sendVolumeDownKey()", true);
        row("Ctrl+P", Qt::Key_P, ctrl, "sendPowerKey()");
        row("Ctrl+O", Qt::Key_O, ctrl, "setScreenPowerMode(0)");
        row("Ctrl+N", Qt::Key_N, ctrl, "expandNotificationPanel()");
        row("Ctrl+Shift+N", Qt::Key_N, ctrlShift, "collapsePanels()");
        row("Ctrl+C", Qt::Key_C, ctrl, "sendCopyKey()");
        row("Ctrl+X", Qt::Key_X, ctrl, "sendCutKey()");
        row("Ctrl+V", Qt::Key_V, ctrl, "sendClipboard(1)");
        row("Ctrl+Shift+V", Qt::Key_V, ctrlShift, "pasteClipboard()");
        row("Ctrl+F", Qt::Key_F, ctrl, "");
        row("Ctrl+S", Qt::Key_S, ctrl, "screenshot()");
        row("Ctrl+W", Qt::Key_W, ctrl, "");
    }
    void shortcuts()
    {
        QFETCH(QString, keys);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, call);
        QFETCH(bool, repeats);
        InputFixture f;
        QVERIFY(f.start());
        const QList<QShortcut *> all = f.window->findChildren<QShortcut *>();
        QCOMPARE(all.size(), VideoForm::shortcutCount);
        const QKeySequence sequence(keys);
        const auto found = std::find_if(all.begin(), all.end(),
                                        [&](QShortcut *s) { return s->key() == sequence; });
        QVERIFY(found != all.end());
        QCOMPARE((*found)->context(), Qt::WindowShortcut);
        QCOMPARE((*found)->autoRepeat(), repeats);

        QSignalSpy closed(f.window.get(), &VideoForm::formClose);
        QTest::keyClick(f.window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        COMPARE_CALLS(f.nonKeyCalls(), call.isEmpty() ? QStringList() : QStringList {call});
        // The shortcut took the key's press; its release and the modifiers' still go.
        for (const QString &k : f.fake->callsOf(QStringLiteral("keyEvent("))) {
            QVERIFY2(!k.contains(QStringLiteral("type=6 key=%1 ").arg(key)), qPrintable(k));
        }
        QCOMPARE(f.window->isEnlarged(), keys == QLatin1String("Ctrl+F"));
        QCOMPARE(f.window->isVisible(), keys != QLatin1String("Ctrl+W"));
        QCOMPARE(closed.size(), keys == QLatin1String("Ctrl+W") ? 1 : 0);
        if (!closed.isEmpty()) {
            QCOMPARE(closed.first().first().toString(), serialA);
        }
    }

    void shortcutsInCreationOrder()
    {
        InputFixture f;
        QVERIFY(f.start(false));
        QStringList keys;
        for (QShortcut *shortcut : f.window->findChildren<QShortcut *>()) {
            keys.append(shortcut->key().toString(QKeySequence::PortableText));
        }
        QCOMPARE(keys,
                 QStringList({"Ctrl+H", "Ctrl+B", "Ctrl+M", "Ctrl+Shift+M", "Ctrl+Up", "Ctrl+Down",
                              "Ctrl+P", "Ctrl+O", "Ctrl+N", "Ctrl+Shift+N", "Ctrl+C", "Ctrl+X",
                              "Ctrl+V", "Ctrl+Shift+V", "Ctrl+F", "Ctrl+S", "Ctrl+W"}));
    }

    void heldShortcuts()
    {
        InputFixture f;
        QVERIFY(f.start());
        const struct
        {
            Qt::Key key;
            const char *call;
            int expected;
        } cases[] = {{Qt::Key_Up, "sendVolumeUpKey()", 4},
                     {Qt::Key_Down, "sendVolumeDownKey()", 4},
                     {Qt::Key_P, "sendPowerKey()", 1}};
        for (const auto &c : cases) {
            f.fake->calls.clear();
            QTest::keyPress(f.window.get(), Qt::Key_Control);
            QTest::keyPress(f.window.get(), c.key, Qt::ControlModifier);
            for (int i = 0; i < 3; ++i) {
                pressRepeated(f.window.get(), c.key, Qt::ControlModifier);
            }
            QTest::keyRelease(f.window.get(), c.key, Qt::ControlModifier);
            QTest::keyRelease(f.window.get(), Qt::Key_Control);
            COMPARE_CALLS(f.nonKeyCalls(),
                          QVector<QString>(c.expected, QString::fromLatin1(c.call)).toList());
            for (const QString &k : f.fake->callsOf(QStringLiteral("keyEvent("))) {
                QVERIFY2(!k.contains(QStringLiteral("type=6 key=%1 ").arg(int(c.key))),
                         qPrintable(k));
            }
        }
    }

    void shortcutsWithoutAPhone()
    {
        InputFixture f;
        QVERIFY(f.start(false));
        QSignalSpy status(f.window->toolForm(), &ToolForm::statusMessage);
        QTest::keyClick(f.window.get(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(f.window->isEnlarged());
        QTest::keyClick(f.window.get(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!f.window->isEnlarged());
        QTest::keyClick(f.window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(status.size(), 1);
        QCOMPARE(status.first().first().toString(), QStringLiteral("截图失败：设备未连接"));
        QTest::keyClick(f.window.get(), Qt::Key_H, Qt::ControlModifier);
        COMPARE_CALLS(f.fake->calls, QStringList());
        // Unbound, closing hides without telling anybody.
        QSignalSpy closed(f.window.get(), &VideoForm::formClose);
        QTest::keyClick(f.window.get(), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!f.window->isVisible());
        QCOMPARE(closed.size(), 0);
    }

    void inputMethod()
    {
        InputFixture f;
        QVERIFY(f.start());
        const QSize size = f.window->size();
        QCOMPARE(f.window->inputMethodQuery(Qt::ImEnabled).toBool(), true);
        QCOMPARE(f.window->inputMethodQuery(Qt::ImCursorRectangle).toRect(),
                 QRect(0, size.height() / 2, size.width(), VideoForm::imeCursorHeightPx));

        auto send = [&f](const QString &preedit, const QString &commit) {
            QInputMethodEvent event(preedit, {});
            event.setCommitString(commit);
            QApplication::sendEvent(f.window.get(), &event);
        };
        send(QStringLiteral("ni"), QString());
        send(QStringLiteral("nihao"), QString());
        send(QString(), QStringLiteral("你好"));
        send(QStringLiteral("m"), QStringLiteral("，"));
        send(QString(), QString());
        COMPARE_CALLS(
            f.fake->calls,
            QStringList({QStringLiteral("pasteText(你好)"), QStringLiteral("pasteText(，)")}));
    }

    void typingLeavesNoTraceInTheLog()
    {
        InputFixture f;
        QVERIFY(f.start());
        const QPoint centre = f.picture().center();
        QStringList lines;
        {
            LogCapture capture;
            LogCapture::lines().clear();
            QTest::keyClicks(f.window.get(), QStringLiteral("Secret-4711"));
            QInputMethodEvent preedit(QStringLiteral("mima"), {});
            QApplication::sendEvent(f.window.get(), &preedit);
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("密码"));
            QApplication::sendEvent(f.window.get(), &commit);
            // A tap is logged only in its own category, which is off.
            QTest::mouseClick(f.handle(), Qt::LeftButton, Qt::NoModifier, centre);
            lines = LogCapture::lines();
        }
        QCOMPARE(f.fake->callsOf(QStringLiteral("keyEvent(")).size(), 2 * 11);
        QCOMPARE(f.fake->callsOf(QStringLiteral("pasteText(")).size(), 1);
        QStringList codes;
        for (const QChar c : QStringLiteral("SECRET-4711")) {
            codes.append(QString::number(c.unicode()));
            codes.append(QString::number(c.unicode(), 16));
        }
        const QRegularExpression number(QStringLiteral("\\b(?:0x)?([0-9a-fA-F]+)\\b"));
        for (const QString &line : lines) {
            for (const char *secret : {"Secret", "4711", "密码", "mima", "\"pos\""}) {
                QVERIFY2(!line.contains(QString::fromUtf8(secret)), qPrintable(line));
            }
            auto it = number.globalMatch(line);
            while (it.hasNext()) {
                const QString found = it.next().captured(1);
                QVERIFY2(!codes.contains(found, Qt::CaseInsensitive), qPrintable(line));
            }
        }

        // Enabled, the tap's line gives its place on the picture as shares of its sides, and the
        // typed text and key codes are written too.
        QLoggingCategory::setFilterRules(QStringLiteral("vantu.input.*=true"));
        {
            LogCapture capture;
            LogCapture::lines().clear();
            QTest::mouseClick(f.handle(), Qt::LeftButton, Qt::NoModifier, centre);
            QTest::mouseClick(f.handle(), Qt::RightButton, Qt::NoModifier, centre);
            QTest::keyClick(f.window.get(), Qt::Key_Q);
            lines = LogCapture::lines();
        }
        QVERIFY2(lines.contains(QStringLiteral("vantu.input.text: 键盘输入: \"q\"")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY2(lines.contains(QStringLiteral("vantu.input.keys: %1").arg(int(Qt::Key_Q))),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        QLoggingCategory::setFilterRules(QString());
        const QPoint p = f.onVideo(centre);
        const QString expected =
            QStringLiteral("vantu.input.position: \"pos\": {\"x\": %1, \"y\": %2}")
                .arg(QString::number(double(p.x()) / f.video()->width(), 'g',
                                     QLocale::FloatingPointShortest),
                     QString::number(double(p.y()) / f.video()->height(), 'g',
                                     QLocale::FloatingPointShortest));
        QCOMPARE(lines.filter(QStringLiteral("\"pos\"")), QStringList {expected});
    }
};

QTEST_MAIN(TestVideoFormInput)
#include "tst_videoform_input.moc"
