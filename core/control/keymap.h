#pragma once

#include <QMetaEnum>
#include <QMultiHash>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVector>

class QJsonArray;
class QJsonObject;
class QJsonValue;

namespace lmc {

// One key map: PC keys and mouse buttons bound to touches on the phone's screen, parsed from a
// JSON text. Positions are fractions of the video frame, measured from its top-left corner.
class KeyMap : public QObject
{
    Q_OBJECT
public:
    enum KeyMapType {
        KMT_INVALID = -1,
        KMT_CLICK = 0,
        KMT_CLICK_TWICE,
        KMT_CLICK_MULTI,
        KMT_STEER_WHEEL,
        KMT_DRAG,
        KMT_MOUSE_MOVE,
        KMT_ANDROID_KEY,
    };
    Q_ENUM(KeyMapType)

    enum ActionType {
        AT_INVALID = -1,
        // A keyboard key (a Qt::Key value).
        AT_KEY = 0,
        // A mouse button (a Qt::MouseButton value).
        AT_MOUSE = 1,
    };
    Q_ENUM(ActionType)

    // A tap sequence keeps at most this many taps.
    static constexpr int kMaxClickNodes = 50;
    // The smallest horizontal mouse speed ratio a file may give.
    static constexpr float kMinSpeedRatio = 0.001f;
    // speedRatio alone gives the vertical ratio as the horizontal one divided by this.
    static constexpr float kVerticalSpeedDivisor = 2.25f;

    struct ClickNode
    {
        int delay = 0;
        QPointF pos;
    };

    struct KeyBinding
    {
        ActionType type = AT_INVALID;
        int key = Qt::Key_unknown;
        QPointF pos;
        QPointF secondPos;
        double offset = 0.0;
        // At most kMaxClickNodes, in file order.
        QVector<ClickNode> clickNodes;
        int androidKey = 0;
    };

    struct KeyMapNode
    {
        KeyMapType type = KMT_INVALID;
        // Click, double click, tap sequence, drag (pos = start, secondPos = end), Android key.
        KeyBinding binding;
        bool switchMap = false;
        // Steer wheel.
        QPointF centerPos;
        KeyBinding left;
        KeyBinding right;
        KeyBinding up;
        KeyBinding down;
        // Mouse move; smallEyes has type AT_INVALID when the file gives none.
        QPointF startPos;
        QPointF speedRatio;
        KeyBinding smallEyes;
    };

    explicit KeyMap(QObject *parent = nullptr);

    // Adds the key map of a JSON text to what is loaded. Returns the error that stopped the
    // load (also logged as a warning), empty when it went through; elements that are skipped
    // are only logged. The lookups reflect every node appended, whatever the outcome.
    QString loadKeyMap(const QString &json);

    // The node bound to a keyboard key (the last in the file wins), else an invalid node.
    const KeyMapNode &nodeForKey(int key) const;
    // The node bound to a mouse button (the last in the file wins), else an invalid node.
    const KeyMapNode &nodeForMouseButton(int button) const;
    bool switchKeyIsKeyboard() const { return m_switchKey.type == AT_KEY; }
    int switchKeyCode() const { return m_switchKey.key; }
    bool hasMouseMoveMap() const { return m_mouseMoveIndex >= 0; }
    // The mouse-move node, or an invalid node when there is none.
    const KeyMapNode &mouseMoveNode() const;
    int nodeCount() const { return m_nodes.size(); }

    void rebuildLookup();

private:
    QString loadInto(const QString &json);
    QString parseMouseMoveMap(const QJsonObject &object);
    // Returns false when the element is skipped.
    bool parseNode(const QJsonObject &object, KeyMapNode &node);
    bool parseKey(const QJsonValue &value, KeyBinding &binding) const;
    bool parseClickNodes(const QJsonArray &array, KeyBinding &binding) const;

    QVector<KeyMapNode> m_nodes;
    KeyBinding m_switchKey;
    KeyMapNode m_invalidNode;
    int m_mouseMoveIndex = -1;
    QMetaEnum m_metaKey;
    QMetaEnum m_metaMouseButtons;
    QMetaEnum m_metaKeyMapType;
    QMultiHash<int, KeyMapNode *> m_keyLookup;
    QMultiHash<int, KeyMapNode *> m_mouseLookup;
};

} // namespace lmc
