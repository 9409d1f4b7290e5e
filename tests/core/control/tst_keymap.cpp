#include "core/control/keymap.h"

#include <QJsonDocument>
#include <QtTest>

using lmc::KeyMap;

class TestKeyMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The lines checked here are off by default.
        QLoggingCategory::setFilterRules(QStringLiteral("vantu.core.control.info=true"));
    }

    void brokenFiles_data();
    void brokenFiles();
    void switchKey();
    void parsedNodes();
    void speedRatio_data();
    void speedRatio();
    void tapSequenceKeepsFiftyTaps();
    void laterNodeWins();
    void stoppedLoadsKeepLookupsValid();
};

namespace {

const char *const kInfoLine =
    "Script updated, current keymap mode:normal, Press ~ key to switch keymap mode";

QString withNodes(const QString &nodes)
{
    return QStringLiteral(R"({"switchKey":"Key_QuoteLeft","keyMapNodes":[%1]})").arg(nodes);
}

QString withMouseMove(const QString &mouseMoveMap)
{
    return QStringLiteral(R"({"switchKey":"Key_QuoteLeft","mouseMoveMap":%1})").arg(mouseMoveMap);
}

const char *const kSpace =
    R"({"type":"KMT_CLICK","key":"Key_Space","pos":{"x":0.5,"y":0.5},"switchMap":false})";

// Records the warnings and info lines logged while it lives.
class LogRecorder
{
public:
    LogRecorder()
    {
        s_active = this;
        m_previous = qInstallMessageHandler(&LogRecorder::handle);
    }
    ~LogRecorder()
    {
        qInstallMessageHandler(m_previous);
        s_active = nullptr;
    }

    QStringList warnings;
    QStringList infos;

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg)
            s_active->warnings.append(message);
        else if (type == QtInfoMsg)
            s_active->infos.append(message);
    }

    static LogRecorder *s_active;
    QtMessageHandler m_previous = nullptr;
};

LogRecorder *LogRecorder::s_active = nullptr;

// Loads a file and checks that exactly the given warnings were logged (a stopping error is
// logged last).
QString load(KeyMap &map, const QString &json, const QStringList &expectedWarnings)
{
    LogRecorder log;
    const QString error = map.loadKeyMap(json);
    QStringList expected = expectedWarnings;
    if (!error.isEmpty())
        expected.append(error);
    if (log.warnings != expected)
        qCritical() << "warnings" << log.warnings << "expected" << expected;
    if (error.isEmpty() != log.infos.contains(QLatin1String(kInfoLine)))
        qCritical() << "info lines" << log.infos;
    return log.warnings == expected ? error : QStringLiteral("<unexpected log>");
}

} // namespace

void TestKeyMap::brokenFiles_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("skipWarnings");
    QTest::addColumn<int>("nodeCount");

    const QString formatError = QStringLiteral("json error: keyMapNodes node format error");
    const auto stop = [](const char *name, const QString &json, const char *error, int count) {
        QTest::newRow(name) << json << QString::fromUtf8(error) << QStringList() << count;
    };
    const auto skip = [](const char *name, const QString &json, const QStringList &warnings,
                         int count) {
        QTest::newRow(name) << json << QString() << warnings << count;
    };

    skip("only the switch key", QStringLiteral(R"({"switchKey":"Key_QuoteLeft"})"), {}, 0);
    {
        const QByteArray broken = R"({"switchKey":)";
        QJsonParseError parseError;
        QJsonDocument::fromJson(broken, &parseError);
        QTest::newRow("not json") << QString::fromUtf8(broken)
                                  << QStringLiteral("json error: ") + parseError.errorString()
                                  << QStringList() << 0;
    }
    stop("no switch key", QStringLiteral(R"({"keyMapNodes":[]})"), "json error: no find switchKey",
         0);
    stop("switch key not a string", QStringLiteral(R"({"switchKey":5})"),
         "json error: no find switchKey", 0);
    stop("document not an object", QStringLiteral("[1,2]"), "json error: no find switchKey", 0);
    stop("switch key names nothing", QStringLiteral(R"({"switchKey":"Key_Nope"})"),
         "json error: switchKey invalid", 0);

    stop("mouse move without speed ratio", withMouseMove(R"({"startPos":{"x":0.5,"y":0.5}})"),
         "json error: speedRatio setting is missing in mouseMoveMap!", 0);
    stop("speed ratio below the minimum",
         withMouseMove(R"({"speedRatio":0.0005,"startPos":{"x":0.5,"y":0.5}})"),
         "json error: Minimum speedRatio is 0.001", 0);
    stop("speed ratio not a number",
         withMouseMove(R"({"speedRatio":"fast","startPos":{"x":0.5,"y":0.5}})"),
         "json error: speedRatio setting is missing in mouseMoveMap!", 0);
    stop("only the horizontal speed ratio",
         withMouseMove(R"({"speedRatioX":1,"startPos":{"x":0.5,"y":0.5}})"),
         "json error: speedRatioY setting is missing in mouseMoveMap!", 0);
    stop("only the vertical speed ratio",
         withMouseMove(R"({"speedRatioY":1,"startPos":{"x":0.5,"y":0.5}})"),
         "json error: speedRatioX setting is missing in mouseMoveMap!", 0);
    stop("vertical speed ratio zero",
         withMouseMove(R"({"speedRatio":1,"speedRatioY":0,"startPos":{"x":0.5,"y":0.5}})"),
         "json error: speedRatioY must be above 0", 0);
    stop("mouse move without start", withMouseMove(R"({"speedRatio":1})"),
         "json error: mouseMoveMap on find startPos", 0);
    stop("start without x", withMouseMove(R"({"speedRatio":1,"startPos":{"y":0.5}})"),
         "json error: mouseMoveMap startPos no find x", 0);
    stop("start with a text y", withMouseMove(R"({"speedRatio":1,"startPos":{"x":0.5,"y":"top"}})"),
         "json error: mouseMoveMap startPos no find y", 0);
    stop("small eyes without type",
         withMouseMove(
             R"({"speedRatio":1,"startPos":{"x":0.5,"y":0.5},"smallEyes":{"key":"Key_F"}})"),
         "json error: smallEyes no find node type", 0);
    stop("small eyes of another type",
         withMouseMove(
             R"({"speedRatio":1,"startPos":{"x":0.5,"y":0.5},"smallEyes":{"type":"KMT_DRAG"}})"),
         "json error: smallEyes just support KMT_CLICK", 0);
    stop(
        "small eyes without switchMap",
        withMouseMove(
            R"({"speedRatio":1,"startPos":{"x":0.5,"y":0.5},"smallEyes":{"type":"KMT_CLICK","key":"Key_F","pos":{"x":0.5,"y":0.5}}})"),
        "json error: smallEyes node format error", 0);
    stop(
        "small eyes with an invalid key",
        withMouseMove(
            R"({"speedRatio":1,"startPos":{"x":0.5,"y":0.5},"smallEyes":{"type":"KMT_CLICK","key":"Key_Nope","pos":{"x":0.5,"y":0.5},"switchMap":false}})"),
        "json error: keyMapNodes node invalid key: Key_Nope", 0);

    stop("node not an object", withNodes(QString::fromUtf8(kSpace) + QStringLiteral(",3")),
         "json error: keyMapNodes node must be json object", 1);
    stop("node without type", withNodes(R"({"key":"Key_A"})"),
         "json error: keyMapNodes no find node type", 0);
    skip("unknown node type", withNodes(R"({"type":"KMT_TAP","key":"Key_A"})"),
         {QStringLiteral("json error: keyMapNodes invalid node type: KMT_TAP")}, 0);
    skip("mouse move as a node", withNodes(R"({"type":"KMT_MOUSE_MOVE"})"),
         {QStringLiteral("json error: keyMapNodes invalid node type: KMT_MOUSE_MOVE")}, 0);
    skip("click without switchMap",
         withNodes(R"({"type":"KMT_CLICK","key":"Key_A","pos":{"x":0.5,"y":0.5}})"), {formatError},
         0);
    skip("click with a half position",
         withNodes(R"({"type":"KMT_CLICK","key":"Key_A","pos":{"x":0.5},"switchMap":true})"),
         {formatError}, 0);
    skip("click with an invalid key",
         withNodes(
             R"({"type":"KMT_CLICK","key":"Key_Nope","pos":{"x":0.5,"y":0.5},"switchMap":true})"),
         {QStringLiteral("json error: keyMapNodes node invalid key: Key_Nope")}, 0);
    skip("double click without switchMap loads",
         withNodes(R"({"type":"KMT_CLICK_TWICE","key":"Key_A","pos":{"x":0.5,"y":0.5}})"), {}, 1);
    skip("tap sequence without taps", withNodes(R"({"type":"KMT_CLICK_MULTI","key":"Key_A"})"),
         {QStringLiteral("json error: no find clickNodes"), formatError}, 0);
    skip("tap sequence with no taps",
         withNodes(R"({"type":"KMT_CLICK_MULTI","key":"Key_A","clickNodes":[]})"),
         {QStringLiteral("json error: clickNodes is empty"), formatError}, 0);
    skip("tap sequence with a number tap",
         withNodes(R"({"type":"KMT_CLICK_MULTI","key":"Key_A","clickNodes":[7]})"),
         {QStringLiteral("json error: clickNodes node must be json object"), formatError}, 0);
    skip(
        "tap without delay",
        withNodes(
            R"({"type":"KMT_CLICK_MULTI","key":"Key_A","clickNodes":[{"pos":{"x":0.5,"y":0.5}}]})"),
        {formatError}, 0);
    skip("tap sequence without key",
         withNodes(
             R"({"type":"KMT_CLICK_MULTI","clickNodes":[{"delay":5,"pos":{"x":0.5,"y":0.5}}]})"),
         {QStringLiteral("json error: keyMapNodes node invalid key: ")}, 0);
    const QString wheel = QStringLiteral(
        R"({"type":"KMT_STEER_WHEEL","centerPos":{"x":0.2,"y":0.7},"leftOffset":0.1,"rightOffset":0.1,"upOffset":0.1,%1"leftKey":"%2","rightKey":"Key_D","upKey":"%3","downKey":"Key_S"})");
    skip("joystick with two invalid keys",
         withNodes(wheel.arg(QStringLiteral(R"("downOffset":0.1,)"), QStringLiteral("Key_Left1"),
                             QStringLiteral("Key_Up1"))),
         {QStringLiteral("json error: keyMapNodes node invalid key: Key_Left1"),
          QStringLiteral("json error: keyMapNodes node invalid key: Key_Up1")},
         0);
    skip("joystick without an offset",
         withNodes(wheel.arg(QString(), QStringLiteral("Key_A"), QStringLiteral("Key_W"))),
         {formatError}, 0);
    skip("drag without end",
         withNodes(R"({"type":"KMT_DRAG","key":"Key_G","startPos":{"x":0.5,"y":0.5}})"),
         {formatError}, 0);
    skip("android key without key code", withNodes(R"({"type":"KMT_ANDROID_KEY","key":"Key_B"})"),
         {formatError}, 0);
    skip("skipped nodes do not stop the rest",
         withNodes(QStringLiteral(R"({"type":"KMT_TAP"},)") + QString::fromUtf8(kSpace)),
         {QStringLiteral("json error: keyMapNodes invalid node type: KMT_TAP")}, 1);
}

void TestKeyMap::brokenFiles()
{
    QFETCH(QString, json);
    QFETCH(QString, error);
    QFETCH(QStringList, skipWarnings);
    QFETCH(int, nodeCount);

    KeyMap map;
    QCOMPARE(load(map, json, skipWarnings), error);
    QCOMPARE(map.nodeCount(), nodeCount);
}

void TestKeyMap::switchKey()
{
    KeyMap map;
    QVERIFY(map.switchKeyIsKeyboard());
    QCOMPARE(map.switchKeyCode(), int(Qt::Key_QuoteLeft));

    QCOMPARE(load(map, QStringLiteral(R"({"switchKey":"NotAKey"})"), {}),
             QStringLiteral("json error: switchKey invalid"));
    QVERIFY(map.switchKeyIsKeyboard());
    QCOMPARE(map.switchKeyCode(), int(Qt::Key_QuoteLeft));

    QCOMPARE(load(map, QStringLiteral(R"({"switchKey":"MiddleButton"})"), {}), QString());
    QVERIFY(!map.switchKeyIsKeyboard());
    QCOMPARE(map.switchKeyCode(), int(Qt::MiddleButton));

    QCOMPARE(load(map, QStringLiteral(R"({"switchKey":"Key_F12"})"), {}), QString());
    QVERIFY(map.switchKeyIsKeyboard());
    QCOMPARE(map.switchKeyCode(), int(Qt::Key_F12));
}

void TestKeyMap::parsedNodes()
{
    const QString json = QStringLiteral(R"({
        "switchKey": "Key_QuoteLeft",
        "mouseMoveMap": {"speedRatio": 2, "startPos": {"x": 0.55, "y": 0.45},
                         "smallEyes": {"type": "KMT_CLICK", "key": "Key_Alt",
                                       "pos": {"x": 0.8, "y": 0.2}, "switchMap": false}},
        "keyMapNodes": [
            {"type": "KMT_CLICK", "key": "Key_Space", "pos": {"x": 0.5, "y": 0.25},
             "switchMap": true, "androidKey": 62},
            {"type": "KMT_CLICK_TWICE", "key": "Key_Q", "pos": {"x": 0.1, "y": 0.2}},
            {"type": "KMT_CLICK_MULTI", "key": "Key_M", "clickNodes": [
                {"delay": 100.7, "pos": {"x": 0.3, "y": 0.3}},
                {"delay": 50, "pos": {"x": 0.4, "y": 0.4}}]},
            {"type": "KMT_STEER_WHEEL", "centerPos": {"x": 0.2, "y": 0.7},
             "leftOffset": 0.1, "rightOffset": 0.2, "upOffset": 0.3, "downOffset": 0.4,
             "leftKey": "Key_A", "rightKey": "Key_D", "upKey": "Key_W", "downKey": "Key_S"},
            {"type": "KMT_DRAG", "key": "Key_G", "startPos": {"x": 0.6, "y": 0.5},
             "endPos": {"x": 0.7, "y": 0.3}},
            {"type": "KMT_ANDROID_KEY", "key": "Key_B", "androidKey": 4.9},
            {"type": "KMT_CLICK", "key": "RightButton", "pos": {"x": 0.9, "y": 0.8},
             "switchMap": false}
        ]})");
    KeyMap map;
    QCOMPARE(load(map, json, {}), QString());
    QCOMPARE(map.nodeCount(), 8);

    QVERIFY(map.hasMouseMoveMap());
    const KeyMap::KeyMapNode &mouseMove = map.mouseMoveNode();
    QCOMPARE(mouseMove.type, KeyMap::KMT_MOUSE_MOVE);
    QCOMPARE(mouseMove.startPos, QPointF(0.55, 0.45));
    QCOMPARE(mouseMove.smallEyes.type, KeyMap::AT_KEY);
    QCOMPARE(mouseMove.smallEyes.key, int(Qt::Key_Alt));
    QCOMPARE(mouseMove.smallEyes.pos, QPointF(0.8, 0.2));
    // The mouse-move node is found only as such, never through a key.
    QCOMPARE(map.nodeForKey(Qt::Key_Alt).type, KeyMap::KMT_INVALID);

    const KeyMap::KeyMapNode &click = map.nodeForKey(Qt::Key_Space);
    QCOMPARE(click.type, KeyMap::KMT_CLICK);
    QCOMPARE(click.binding.pos, QPointF(0.5, 0.25));
    QVERIFY(click.switchMap);
    QCOMPARE(click.binding.androidKey, 62);

    const KeyMap::KeyMapNode &twice = map.nodeForKey(Qt::Key_Q);
    QCOMPARE(twice.type, KeyMap::KMT_CLICK_TWICE);
    QVERIFY(!twice.switchMap);

    const KeyMap::KeyMapNode &multi = map.nodeForKey(Qt::Key_M);
    QCOMPARE(multi.type, KeyMap::KMT_CLICK_MULTI);
    QCOMPARE(multi.binding.clickNodes.size(), 2);
    QCOMPARE(multi.binding.clickNodes.at(0).delay, 100);
    QCOMPARE(multi.binding.clickNodes.at(1).pos, QPointF(0.4, 0.4));

    for (int key : {Qt::Key_A, Qt::Key_D, Qt::Key_W, Qt::Key_S})
        QCOMPARE(map.nodeForKey(key).type, KeyMap::KMT_STEER_WHEEL);
    const KeyMap::KeyMapNode &wheel = map.nodeForKey(Qt::Key_W);
    QCOMPARE(wheel.centerPos, QPointF(0.2, 0.7));
    QCOMPARE(wheel.left.offset, 0.1);
    QCOMPARE(wheel.right.offset, 0.2);
    QCOMPARE(wheel.up.offset, 0.3);
    QCOMPARE(wheel.down.offset, 0.4);
    QCOMPARE(wheel.up.key, int(Qt::Key_W));

    const KeyMap::KeyMapNode &drag = map.nodeForKey(Qt::Key_G);
    QCOMPARE(drag.type, KeyMap::KMT_DRAG);
    QCOMPARE(drag.binding.pos, QPointF(0.6, 0.5));
    QCOMPARE(drag.binding.secondPos, QPointF(0.7, 0.3));

    QCOMPARE(map.nodeForKey(Qt::Key_B).binding.androidKey, 4);

    const KeyMap::KeyMapNode &right = map.nodeForMouseButton(Qt::RightButton);
    QCOMPARE(right.type, KeyMap::KMT_CLICK);
    QCOMPARE(right.binding.type, KeyMap::AT_MOUSE);
    QCOMPARE(right.binding.pos, QPointF(0.9, 0.8));
    QCOMPARE(map.nodeForKey(Qt::RightButton).type, KeyMap::KMT_INVALID);
    QCOMPARE(map.nodeForMouseButton(Qt::LeftButton).type, KeyMap::KMT_INVALID);
}

void TestKeyMap::speedRatio_data()
{
    QTest::addColumn<QString>("ratios");
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("common ratio") << QStringLiteral(R"("speedRatio":1.5)")
                                  << QPointF(1.5, double(1.5f / 2.25f));
    QTest::newRow("horizontal replaced") << QStringLiteral(R"("speedRatio":1.5,"speedRatioX":2)")
                                         << QPointF(2.0, double(1.5f / 2.25f));
    QTest::newRow("vertical replaced")
        << QStringLiteral(R"("speedRatio":1.5,"speedRatioY":3)") << QPointF(1.5, 3.0);
    QTest::newRow("both axes") << QStringLiteral(R"("speedRatioX":0.25,"speedRatioY":0.5)")
                               << QPointF(0.25, 0.5);
    QTest::newRow("single precision")
        << QStringLiteral(R"("speedRatio":0.1)") << QPointF(double(0.1f), double(0.1f / 2.25f));
}

void TestKeyMap::speedRatio()
{
    QFETCH(QString, ratios);
    QFETCH(QPointF, expected);

    KeyMap map;
    QCOMPARE(load(map,
                  withMouseMove(QStringLiteral(R"({%1,"startPos":{"x":0.5,"y":0.5}})").arg(ratios)),
                  {}),
             QString());
    QCOMPARE(map.mouseMoveNode().speedRatio.x(), expected.x());
    QCOMPARE(map.mouseMoveNode().speedRatio.y(), expected.y());
}

void TestKeyMap::tapSequenceKeepsFiftyTaps()
{
    QStringList taps;
    for (int i = 0; i < 60; ++i)
        taps.append(QStringLiteral(R"({"delay":%1,"pos":{"x":0.5,"y":0.5}})").arg(i));
    KeyMap map;
    QTest::ignoreMessage(QtInfoMsg, "clickNodes too much, up to 50");
    QTest::ignoreMessage(QtInfoMsg, kInfoLine);
    QVERIFY(map
                .loadKeyMap(withNodes(
                    QStringLiteral(R"({"type":"KMT_CLICK_MULTI","key":"Key_M","clickNodes":[%1]})")
                        .arg(taps.join(QLatin1Char(',')))))
                .isEmpty());
    const KeyMap::KeyBinding &binding = map.nodeForKey(Qt::Key_M).binding;
    QCOMPARE(binding.clickNodes.size(), KeyMap::kMaxClickNodes);
    QCOMPARE(binding.clickNodes.last().delay, 49);
}

void TestKeyMap::laterNodeWins()
{
    KeyMap map;
    QTest::ignoreMessage(QtInfoMsg, kInfoLine);
    map.loadKeyMap(
        withNodes(QString::fromUtf8(kSpace)
                  + QStringLiteral(
                      R"(,{"type":"KMT_CLICK_TWICE","key":"Key_Space","pos":{"x":0.1,"y":0.9}})")));
    QCOMPARE(map.nodeForKey(Qt::Key_Space).type, KeyMap::KMT_CLICK_TWICE);
    QCOMPARE(map.nodeForKey(Qt::Key_Space).binding.pos, QPointF(0.1, 0.9));
}

void TestKeyMap::stoppedLoadsKeepLookupsValid()
{
    const auto clickAt = [](const char *key, double x) {
        return QStringLiteral(
                   R"({"type":"KMT_CLICK","key":"%1","pos":{"x":%2,"y":0.5},"switchMap":false})")
            .arg(QLatin1String(key))
            .arg(x);
    };

    // A load that stops at its third element keeps and finds the two nodes before it.
    KeyMap map;
    QCOMPARE(load(map,
                  withNodes(clickAt("Key_A", 0.1) + QLatin1Char(',') + clickAt("Key_B", 0.2)
                            + QStringLiteral(",3")),
                  {}),
             QStringLiteral("json error: keyMapNodes node must be json object"));
    QCOMPARE(map.nodeCount(), 2);
    QCOMPARE(map.nodeForKey(Qt::Key_A).binding.pos.x(), 0.1);
    QCOMPARE(map.nodeForKey(Qt::Key_B).binding.pos.x(), 0.2);

    // A second load that appends many nodes (moving the node list) and then stops: every
    // lookup still answers with the right node.
    QStringList nodes;
    for (int key = Qt::Key_0; key <= Qt::Key_9; ++key) {
        const QByteArray name = QMetaEnum::fromType<Qt::Key>().valueToKey(key);
        nodes.append(clickAt(name.constData(), 0.01 * (key - Qt::Key_0 + 1)));
    }
    nodes.append(QStringLiteral("\"stop\""));
    QCOMPARE(load(map, withNodes(nodes.join(QLatin1Char(','))), {}),
             QStringLiteral("json error: keyMapNodes node must be json object"));
    QCOMPARE(map.nodeCount(), 12);
    QCOMPARE(map.nodeForKey(Qt::Key_A).binding.pos.x(), 0.1);
    QCOMPARE(map.nodeForKey(Qt::Key_B).type, KeyMap::KMT_CLICK);
    QCOMPARE(map.nodeForKey(Qt::Key_0).binding.pos.x(), 0.01);
    QCOMPARE(map.nodeForKey(Qt::Key_9).binding.pos.x(), 0.1);
}

QTEST_GUILESS_MAIN(TestKeyMap)
#include "tst_keymap.moc"
