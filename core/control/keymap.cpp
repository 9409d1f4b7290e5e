#include "core/control/keymap.h"

#include "core/control/controllog.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {

// A JSON number as an int: a value outside int's range is cut to it (converting it would be
// undefined), a fraction is dropped.
int jsonInt(const QJsonValue &value)
{
    const double number = value.toDouble();
    if (std::isnan(number))
        return 0;
    if (number >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (number <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(number);
}

} // namespace

namespace lmc {

namespace {

bool isPos(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    return value.isObject() && object.value(QLatin1String("x")).isDouble()
        && object.value(QLatin1String("y")).isDouble();
}

QPointF toPos(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    return QPointF(object.value(QLatin1String("x")).toDouble(),
                   object.value(QLatin1String("y")).toDouble());
}

bool isString(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).isString();
}

bool isNumber(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).isDouble();
}

bool isPosField(const QJsonObject &object, const char *key)
{
    return isPos(object.value(QLatin1String(key)));
}

bool checkClick(const QJsonObject &object)
{
    return isString(object, "key") && isPosField(object, "pos")
        && object.value(QLatin1String("switchMap")).isBool();
}

bool checkClickTwice(const QJsonObject &object)
{
    return isString(object, "key") && isPosField(object, "pos");
}

bool checkClickMulti(const QJsonObject &object)
{
    const QJsonValue nodes = object.value(QLatin1String("clickNodes"));
    if (nodes.isUndefined()) {
        qWarning("json error: no find clickNodes");
        return false;
    }
    const QJsonArray array = nodes.toArray();
    if (!nodes.isArray() || array.isEmpty()) {
        qWarning("json error: clickNodes is empty");
        return false;
    }
    for (const QJsonValue &node : array) {
        if (!node.isObject()) {
            qWarning("json error: clickNodes node must be json object");
            return false;
        }
        if (!isPosField(node.toObject(), "pos") || !isNumber(node.toObject(), "delay"))
            return false;
    }
    return true;
}

bool checkSteerWheel(const QJsonObject &object)
{
    return isString(object, "leftKey") && isString(object, "rightKey") && isString(object, "upKey")
        && isString(object, "downKey") && isNumber(object, "leftOffset")
        && isNumber(object, "rightOffset") && isNumber(object, "upOffset")
        && isNumber(object, "downOffset") && isPosField(object, "centerPos");
}

bool checkDrag(const QJsonObject &object)
{
    return isString(object, "key") && isPosField(object, "startPos")
        && isPosField(object, "endPos");
}

bool checkAndroidKey(const QJsonObject &object)
{
    return isString(object, "key") && isNumber(object, "androidKey");
}

bool checkFormat(KeyMap::KeyMapType type, const QJsonObject &object)
{
    switch (type) {
    case KeyMap::KMT_CLICK:
        return checkClick(object);
    case KeyMap::KMT_CLICK_TWICE:
        return checkClickTwice(object);
    case KeyMap::KMT_CLICK_MULTI:
        return checkClickMulti(object);
    case KeyMap::KMT_STEER_WHEEL:
        return checkSteerWheel(object);
    case KeyMap::KMT_DRAG:
        return checkDrag(object);
    case KeyMap::KMT_ANDROID_KEY:
        return checkAndroidKey(object);
    default:
        return false;
    }
}

} // namespace

KeyMap::KeyMap(QObject *parent)
    : QObject(parent)
    , m_metaKey(QMetaEnum::fromType<Qt::Key>())
    , m_metaMouseButtons(QMetaEnum::fromType<Qt::MouseButtons>())
    , m_metaKeyMapType(QMetaEnum::fromType<KeyMap::KeyMapType>())
{
    m_switchKey.type = AT_KEY;
    m_switchKey.key = Qt::Key_QuoteLeft;
}

QString KeyMap::loadKeyMap(const QString &json)
{
    const QString error = loadInto(json);
    // Rebuilt whatever the outcome: appending nodes may have moved them in memory.
    rebuildLookup();
    if (error.isEmpty())
        qCInfo(lcControl,
               "Script updated, current keymap mode:normal, Press ~ key to switch keymap mode");
    else
        qWarning().noquote() << error;
    return error;
}

QString KeyMap::loadInto(const QString &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return QStringLiteral("json error: %1").arg(parseError.errorString());
    const QJsonObject root = document.object();

    const QJsonValue switchKey = root.value(QLatin1String("switchKey"));
    if (!switchKey.isString())
        return QStringLiteral("json error: no find switchKey");
    KeyBinding binding;
    if (!parseKey(switchKey, binding))
        return QStringLiteral("json error: switchKey invalid");
    m_switchKey = binding;

    const QJsonValue mouseMoveMap = root.value(QLatin1String("mouseMoveMap"));
    if (mouseMoveMap.isObject()) {
        const QString error = parseMouseMoveMap(mouseMoveMap.toObject());
        if (!error.isEmpty())
            return error;
    }

    const QJsonValue nodes = root.value(QLatin1String("keyMapNodes"));
    if (!nodes.isArray())
        return QString();
    for (const QJsonValue &element : nodes.toArray()) {
        if (!element.isObject())
            return QStringLiteral("json error: keyMapNodes node must be json object");
        const QJsonObject object = element.toObject();
        if (!isString(object, "type"))
            return QStringLiteral("json error: keyMapNodes no find node type");
        KeyMapNode node;
        if (parseNode(object, node))
            m_nodes.append(node);
    }
    return QString();
}

QString KeyMap::parseMouseMoveMap(const QJsonObject &object)
{
    KeyMapNode node;
    node.type = KMT_MOUSE_MOVE;

    const QJsonValue ratio = object.value(QLatin1String("speedRatio"));
    const QJsonValue ratioX = object.value(QLatin1String("speedRatioX"));
    const QJsonValue ratioY = object.value(QLatin1String("speedRatioY"));
    if (!ratio.isDouble() && !ratioX.isDouble() && !ratioY.isDouble())
        return QStringLiteral("json error: speedRatio setting is missing in mouseMoveMap!");
    // Without the common ratio both axes must be given.
    if (!ratio.isDouble() && !ratioX.isDouble())
        return QStringLiteral("json error: speedRatioX setting is missing in mouseMoveMap!");
    if (!ratio.isDouble() && !ratioY.isDouble())
        return QStringLiteral("json error: speedRatioY setting is missing in mouseMoveMap!");
    float x = 0.0f;
    float y = 0.0f;
    if (ratio.isDouble()) {
        x = float(ratio.toDouble());
        y = x / kVerticalSpeedDivisor;
    }
    if (ratioX.isDouble())
        x = float(ratioX.toDouble());
    if (ratioY.isDouble())
        y = float(ratioY.toDouble());
    if (x < kMinSpeedRatio)
        return QStringLiteral("json error: Minimum speedRatio is 0.001");
    // Mouse movement is divided by the ratio.
    if (y <= 0.0f)
        return QStringLiteral("json error: speedRatioY must be above 0");
    node.speedRatio = QPointF(x, y);

    const QJsonValue startPos = object.value(QLatin1String("startPos"));
    if (!startPos.isObject())
        return QStringLiteral("json error: mouseMoveMap on find startPos");
    const QJsonObject start = startPos.toObject();
    if (!isNumber(start, "x"))
        return QStringLiteral("json error: mouseMoveMap startPos no find x");
    if (!isNumber(start, "y"))
        return QStringLiteral("json error: mouseMoveMap startPos no find y");
    node.startPos = toPos(startPos);

    const QJsonValue smallEyes = object.value(QLatin1String("smallEyes"));
    if (smallEyes.isObject()) {
        const QJsonObject eyes = smallEyes.toObject();
        if (!isString(eyes, "type"))
            return QStringLiteral("json error: smallEyes no find node type");
        bool ok = false;
        const int type = m_metaKeyMapType.keyToValue(
            eyes.value(QLatin1String("type")).toString().toUtf8().constData(), &ok);
        if (!ok || type != KMT_CLICK)
            return QStringLiteral("json error: smallEyes just support KMT_CLICK");
        if (!checkClick(eyes))
            return QStringLiteral("json error: smallEyes node format error");
        const QJsonValue key = eyes.value(QLatin1String("key"));
        if (!parseKey(key, node.smallEyes))
            return QStringLiteral("json error: keyMapNodes node invalid key: %1")
                .arg(key.toString());
        node.smallEyes.pos = toPos(eyes.value(QLatin1String("pos")));
    }

    m_mouseMoveIndex = m_nodes.size();
    m_nodes.append(node);
    return QString();
}

bool KeyMap::parseNode(const QJsonObject &object, KeyMapNode &node)
{
    const QString typeText = object.value(QLatin1String("type")).toString();
    bool ok = false;
    const int type = m_metaKeyMapType.keyToValue(typeText.toUtf8().constData(), &ok);
    switch (ok ? type : KMT_INVALID) {
    case KMT_CLICK:
    case KMT_CLICK_TWICE:
    case KMT_CLICK_MULTI:
    case KMT_STEER_WHEEL:
    case KMT_DRAG:
    case KMT_ANDROID_KEY:
        break;
    default:
        qWarning().noquote() << "json error: keyMapNodes invalid node type:" << typeText;
        return false;
    }
    node.type = KeyMapType(type);
    if (!checkFormat(node.type, object)) {
        qWarning("json error: keyMapNodes node format error");
        return false;
    }

    const auto keyOf = [&](const char *field, KeyBinding &binding) {
        const QJsonValue key = object.value(QLatin1String(field));
        if (parseKey(key, binding))
            return true;
        qWarning().noquote() << "json error: keyMapNodes node invalid key:" << key.toString();
        return false;
    };

    switch (node.type) {
    case KMT_CLICK:
    case KMT_CLICK_TWICE:
        if (!keyOf("key", node.binding))
            return false;
        node.binding.pos = toPos(object.value(QLatin1String("pos")));
        node.binding.androidKey = object.value(QLatin1String("androidKey")).toInt();
        node.switchMap = object.value(QLatin1String("switchMap")).toBool(false);
        return true;
    case KMT_CLICK_MULTI:
        if (!keyOf("key", node.binding))
            return false;
        return parseClickNodes(object.value(QLatin1String("clickNodes")).toArray(), node.binding);
    case KMT_STEER_WHEEL: {
        // One warning for each invalid key.
        bool valid = keyOf("leftKey", node.left);
        valid = keyOf("rightKey", node.right) && valid;
        valid = keyOf("upKey", node.up) && valid;
        valid = keyOf("downKey", node.down) && valid;
        if (!valid)
            return false;
        node.left.offset = object.value(QLatin1String("leftOffset")).toDouble();
        node.right.offset = object.value(QLatin1String("rightOffset")).toDouble();
        node.up.offset = object.value(QLatin1String("upOffset")).toDouble();
        node.down.offset = object.value(QLatin1String("downOffset")).toDouble();
        node.centerPos = toPos(object.value(QLatin1String("centerPos")));
        return true;
    }
    case KMT_DRAG:
        if (!keyOf("key", node.binding))
            return false;
        node.binding.pos = toPos(object.value(QLatin1String("startPos")));
        node.binding.secondPos = toPos(object.value(QLatin1String("endPos")));
        return true;
    case KMT_ANDROID_KEY:
        if (!keyOf("key", node.binding))
            return false;
        node.binding.androidKey = jsonInt(object.value(QLatin1String("androidKey")));
        return true;
    default:
        return false;
    }
}

bool KeyMap::parseClickNodes(const QJsonArray &array, KeyBinding &binding) const
{
    for (const QJsonValue &value : array) {
        if (binding.clickNodes.size() >= kMaxClickNodes) {
            qInfo("clickNodes too much, up to %d", kMaxClickNodes);
            break;
        }
        const QJsonObject object = value.toObject();
        ClickNode click;
        click.delay = jsonInt(object.value(QLatin1String("delay")));
        click.pos = toPos(object.value(QLatin1String("pos")));
        binding.clickNodes.append(click);
    }
    return true;
}

bool KeyMap::parseKey(const QJsonValue &value, KeyBinding &binding) const
{
    const QByteArray name = value.toString().toUtf8();
    if (name.isEmpty())
        return false;
    bool ok = false;
    int key = m_metaKey.keyToValue(name.constData(), &ok);
    if (ok) {
        binding.type = AT_KEY;
        binding.key = key;
        return true;
    }
    key = m_metaMouseButtons.keyToValue(name.constData(), &ok);
    if (ok) {
        binding.type = AT_MOUSE;
        binding.key = key;
        return true;
    }
    return false;
}

const KeyMap::KeyMapNode &KeyMap::nodeForKey(int key) const
{
    KeyMapNode *node = m_keyLookup.value(key, nullptr);
    return node ? *node : m_invalidNode;
}

const KeyMap::KeyMapNode &KeyMap::nodeForMouseButton(int button) const
{
    KeyMapNode *node = m_mouseLookup.value(button, nullptr);
    return node ? *node : m_invalidNode;
}

const KeyMap::KeyMapNode &KeyMap::mouseMoveNode() const
{
    if (m_mouseMoveIndex < 0 || m_mouseMoveIndex >= m_nodes.size())
        return m_invalidNode;
    return m_nodes.at(m_mouseMoveIndex);
}

void KeyMap::rebuildLookup()
{
    m_keyLookup.clear();
    m_mouseLookup.clear();
    const auto enter = [this](const KeyBinding &binding, KeyMapNode *node) {
        if (binding.type == AT_KEY)
            m_keyLookup.insert(binding.key, node);
        else if (binding.type == AT_MOUSE)
            m_mouseLookup.insert(binding.key, node);
    };
    for (KeyMapNode &node : m_nodes) {
        switch (node.type) {
        case KMT_MOUSE_MOVE:
        case KMT_INVALID:
            break;
        case KMT_STEER_WHEEL:
            enter(node.left, &node);
            enter(node.right, &node);
            enter(node.up, &node);
            enter(node.down, &node);
            break;
        default:
            enter(node.binding, &node);
            break;
        }
    }
}

} // namespace lmc
