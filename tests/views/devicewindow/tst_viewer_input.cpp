// vantu-viewer on Xvfb against fake phones, driven by a user's pointer and keyboard through
// XTEST: what the user types and where they click never reaches the program's stderr with the
// default logging, and does with the input categories turned on; a drag on the device window's
// title bar or a press on its tool strip sends the phone no touch.
#include "support/xtestinput.h"
#include "tests/fakephone/fleet/fakephonefleet.h"

#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr int kShownTimeoutMs = 30000;
constexpr int kControlTimeoutMs = 10000;
constexpr int kRunSeconds = 60;
constexpr int kSettleMs = 1500;
constexpr int kToolStripPx = 36;
constexpr int kTitleBarPx = 32;
constexpr int kDragSteps = 6;
constexpr int kStepPx = 10;

// Typed as lowercase letters and digits, so that no modifier is involved; the phone's key
// codes for them follow.
const char kTyped[] = "secret4711";
const QList<int> kTypedKeycodes {47, 33, 31, 46, 33, 48, 11, 14, 8, 8};

// What must not reach stderr by default: the typed text, the key code lines, the key and
// input-method lines, and positions.
const QStringList kPrivateMarkers {QString::fromLatin1(kTyped), QStringLiteral("inject keycode"),
                                   QStringLiteral("键盘输入"),  QStringLiteral("mouse press"),
                                   QStringLiteral("localPos"),  QStringLiteral("\"pos\"")};

QString viewerProgram()
{
    return qEnvironmentVariable("VANTU_TEST_BINARY_DIR") + QStringLiteral("/bin/vantu-viewer");
}

// The largest mapped top-level window on the screen: the viewer's window (the test shows none).
QRect viewerWindow(xcb_window_t *id = nullptr)
{
    xcb_connection_t *c = xtest::connection();
    QRect best;
    xcb_query_tree_reply_t *tree =
        xcb_query_tree_reply(c, xcb_query_tree(c, xtest::root()), nullptr);
    if (!tree)
        return best;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        xcb_get_window_attributes_reply_t *attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (!viewable)
            continue;
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr);
        if (!geometry)
            continue;
        const QRect rect(geometry->x, geometry->y, geometry->width, geometry->height);
        std::free(geometry);
        if (rect.width() * rect.height() > best.width() * best.height()) {
            best = rect;
            if (id)
                *id = children[i];
        }
    }
    std::free(tree);
    return best;
}

// The window gets the keyboard as a window manager would give it.
void focus(xcb_window_t window)
{
    xcb_set_input_focus(xtest::connection(), XCB_INPUT_FOCUS_POINTER_ROOT, window,
                        XCB_CURRENT_TIME);
    xtest::sync();
}

void pause(int ms = 40)
{
    QTest::qWait(ms);
}

void click(const QPoint &at)
{
    xtest::moveTo(at);
    pause();
    xtest::leftButton(true);
    pause();
    xtest::leftButton(false);
    pause();
}

// A press at a point, a drag by steps, and the release.
void drag(const QPoint &from, const QPoint &step)
{
    xtest::moveTo(from);
    pause();
    xtest::leftButton(true);
    QPoint at = from;
    for (int i = 0; i < kDragSteps; ++i) {
        at += step;
        pause();
        xtest::moveTo(at);
    }
    pause();
    xtest::leftButton(false);
    pause();
}

void type(const char *text)
{
    for (const char *c = text; *c; ++c) {
        const xcb_keycode_t code = xtest::keycodeOf(xcb_keysym_t(uchar(*c)));
        QVERIFY2(code != 0, text);
        xtest::key(code, true);
        pause(20);
        xtest::key(code, false);
        pause(20);
    }
}

// One run of the viewer, its output gathered as it comes.
struct Viewer
{
    QProcess process;
    QString out;

    void start(const QStringList &arguments, const QString &loggingRules)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
        if (!loggingRules.isEmpty())
            environment.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
        process.setProcessEnvironment(environment);
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
                         [this] { out += QString::fromUtf8(process.readAllStandardOutput()); });
        process.start(viewerProgram(), arguments);
    }
    bool waitFor(const QRegularExpression &line, QRegularExpressionMatch *match = nullptr)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kShownTimeoutMs) {
            const QRegularExpressionMatch found = line.match(out);
            if (found.hasMatch()) {
                if (match)
                    *match = found;
                return true;
            }
            if (process.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(50);
        }
        return false;
    }
    // Ends the run by closing the viewer's windows the way a user would not need to: a
    // terminate asks Qt to quit; what was written to stderr is returned.
    QString finish()
    {
        process.terminate();
        if (!process.waitForFinished(15000)) {
            process.kill();
            process.waitForFinished();
        }
        out += QString::fromUtf8(process.readAllStandardOutput());
        return QString::fromUtf8(process.readAllStandardError());
    }
};

QList<QJsonObject> ofType(const QList<QJsonObject> &messages, const QString &type)
{
    QList<QJsonObject> found;
    for (const QJsonObject &message : messages) {
        if (message.value(QStringLiteral("type")).toString() == type)
            found << message;
    }
    return found;
}

QList<int> keyDowns(const QList<QJsonObject> &messages)
{
    QList<int> codes;
    for (const QJsonObject &message : ofType(messages, QStringLiteral("keycode"))) {
        if (message.value(QStringLiteral("action")).toInt() == 0)
            codes << message.value(QStringLiteral("keycode")).toInt();
    }
    return codes;
}

QList<int> touchActions(const QList<QJsonObject> &messages)
{
    QList<int> actions;
    for (const QJsonObject &message : ofType(messages, QStringLiteral("touch")))
        actions << message.value(QStringLiteral("action")).toInt();
    return actions;
}

} // namespace

class TestViewerInput : public QObject
{
    Q_OBJECT

    QTemporaryDir scratch;
    FakePhoneFleet fleet;
    QString serverFile;

    void checkStderr(const QString &err, const QString &rules)
    {
        if (rules.isEmpty()) {
            for (const QString &marker : kPrivateMarkers)
                QVERIFY2(!err.contains(marker), qPrintable(marker + QStringLiteral(":\n") + err));
        } else {
            for (const QString &marker : {QStringLiteral("inject keycode: 47"),
                                          QStringLiteral("键盘输入"), QStringLiteral("\"pos\"")})
                QVERIFY2(err.contains(marker), qPrintable(marker + QStringLiteral(":\n") + err));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QX11Info::isPlatformX11());
        QVERIFY2(fleet.start(2), qPrintable(fleet.errorString()));
        serverFile = scratch.filePath(QStringLiteral("scrcpy-server"));
        QVERIFY(FakePhoneFleet::writeStandInServer(serverFile));
    }

    void deviceWindow_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::newRow("default logging") << QString();
        QTest::newRow("input categories on") << QStringLiteral("vantu.input.*=true");
    }
    // A click on the picture, a drag on the title bar, a press and drag from the tool strip's
    // edge into the picture, then typing: the phone gets one tap and the keys; stderr carries
    // none of it by default.
    void deviceWindow()
    {
        QFETCH(QString, rules);
        const int phone = 0;
        const int before = fleet.controlMessages(phone).size();
        Viewer viewer;
        viewer.start({"--window", fleet.serial(phone), "--seconds", QString::number(kRunSeconds),
                      "--server-file", serverFile},
                     rules);
        QVERIFY2(viewer.waitFor(QRegularExpression(QStringLiteral("window shown serial="))),
                 qPrintable(viewer.out));
        // The picture's first frame gives the window its final shape.
        pause(kSettleMs);
        xcb_window_t id = 0;
        QRect window = viewerWindow(&id);
        QVERIFY(window.height() > window.width());
        focus(id);

        const QRect picture(window.left(), window.top() + kTitleBarPx,
                            window.width() - kToolStripPx, window.height() - kTitleBarPx);
        click(picture.center());
        QTRY_COMPARE_WITH_TIMEOUT(touchActions(fleet.controlMessages(phone).mid(before)),
                                  (QList<int> {0, 1}), kControlTimeoutMs);

        drag(QPoint(window.left() + window.width() / 3, window.top() + kTitleBarPx / 2),
             QPoint(kStepPx, kStepPx));
        window = viewerWindow();
        const QPoint stripEdge(window.right() - 1, window.bottom() - kToolStripPx / 2);
        drag(stripEdge, QPoint(-kStepPx, -kStepPx));

        focus(id);
        type(kTyped);
        // The keys come after anything the drags sent, so once they are in, the log is whole.
        QTRY_COMPARE_WITH_TIMEOUT(keyDowns(fleet.controlMessages(phone).mid(before)),
                                  kTypedKeycodes, kControlTimeoutMs);
        QCOMPARE(touchActions(fleet.controlMessages(phone).mid(before)), (QList<int> {0, 1}));

        checkStderr(viewer.finish(), rules);
    }

    void card_data() { deviceWindow_data(); }
    // A click on a card taking input, then typing on it.
    void card()
    {
        QFETCH(QString, rules);
        const int phone = 1;
        const int before = fleet.controlMessages(phone).size();
        Viewer viewer;
        viewer.start({"--cards", fleet.serial(phone), "--small-window-control", "--seconds",
                      QString::number(kRunSeconds), "--server-file", serverFile, "--screenshot",
                      scratch.filePath(QStringLiteral("cards.png"))},
                     rules);
        QRegularExpressionMatch placed;
        QVERIFY2(viewer.waitFor(QRegularExpression(QStringLiteral(
                                    "card serial=\\S+ screen=(\\d+),(\\d+),(\\d+),(\\d+)")),
                                &placed),
                 qPrintable(viewer.out));
        QVERIFY2(viewer.waitFor(QRegularExpression(
                     QStringLiteral("deviceConnected serial=\\S+ success=1"))),
                 qPrintable(viewer.out));
        pause(kSettleMs);
        const QRect card(placed.captured(1).toInt(), placed.captured(2).toInt(),
                         placed.captured(3).toInt(), placed.captured(4).toInt());
        xcb_window_t id = 0;
        viewerWindow(&id);
        focus(id);
        // Below the header, in the middle of the picture.
        click(card.center());
        QTRY_COMPARE_WITH_TIMEOUT(touchActions(fleet.controlMessages(phone).mid(before)),
                                  (QList<int> {0, 1}), kControlTimeoutMs);
        type(kTyped);
        QTRY_COMPARE_WITH_TIMEOUT(keyDowns(fleet.controlMessages(phone).mid(before)),
                                  kTypedKeycodes, kControlTimeoutMs);

        checkStderr(viewer.finish(), rules);
    }
};

QTEST_MAIN(TestViewerInput)
#include "tst_viewer_input.moc"
