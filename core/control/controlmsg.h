#pragma once

#include "core/control/lumacastevent.h"

#include <QByteArray>
#include <QRect>
#include <QString>

namespace lmc {

// One control message for the phone, posted as an event to the controller and serialised when
// the event loop delivers it. The wire form is the type byte followed by the fields of the type,
// big-endian, without length prefix or padding.
class ControlMsg : public LumacastEvent
{
public:
    enum MsgType {
        InjectKeycode = 0,
        InjectText = 1,
        InjectTouch = 2,
        InjectScroll = 3,
        BackOrScreenOn = 4,
        ExpandNotificationPanel = 5,
        // Known to the device server; this system never sends it.
        ReservedType6 = 6,
        CollapsePanels = 7,
        GetClipboard = 8,
        SetClipboard = 9,
        SetScreenPowerMode = 10,
        // Known to the device server; this system never sends it.
        ReservedType11 = 11,
    };

    enum TouchAction { TouchDown = 0, TouchUp = 1, TouchMove = 2 };
    enum ScreenPowerMode { ScreenPowerOff = 0, ScreenPowerNormal = 2 };
    // What the phone does before it reports its clipboard.
    enum CopyKey { CopyKeyNone = 0, CopyKeyCopy = 1, CopyKeyCut = 2 };

    // The device server takes control messages of at most this many bytes.
    static constexpr int kMaxMessageBytes = 1 << 18;
    // Bytes in front of the text of a set-clipboard message.
    static constexpr int kSetClipboardHeaderBytes = 14;
    // The longest set-clipboard text in UTF-8 bytes, so the message fits the limit.
    static constexpr int kMaxClipboardTextBytes = kMaxMessageBytes - kSetClipboardHeaderBytes;

    explicit ControlMsg(int msgType);

    int msgType() const { return m_msgType; }

    void setInjectKeycodeData(int action, int keycode, int repeat, int metaState);
    void setInjectTextData(const QString &text);
    // position: left and top are the point in frame pixels, width and height the frame size.
    void setInjectTouchData(quint64 pointerId, int action, int actionButton, int buttons,
                            const QRect &position, float pressure);
    // Each amount is limited to -1 .. 1.
    void setInjectScrollData(const QRect &position, int hScroll, int vScroll, int buttons);
    void setBackOrScreenOnData(bool down);
    void setGetClipboardData(int copyKey);
    // Cuts the text to at most kMaxClipboardTextBytes of UTF-8, at a character boundary; the
    // caller's string is cut the same way, so it holds exactly what is sent.
    void setSetClipboardData(QString &text, bool paste);
    void setSetScreenPowerModeData(int mode);

    QByteArray serialize() const;

private:
    int m_msgType;
    int m_action = 0;
    int m_keycode = 0;
    int m_repeat = 0;
    int m_metaState = 0;
    quint64 m_pointerId = 0;
    int m_actionButton = 0;
    int m_buttons = 0;
    QRect m_position;
    float m_pressure = 0.0f;
    int m_hScroll = 0;
    int m_vScroll = 0;
    int m_copyKey = CopyKeyNone;
    quint64 m_sequence = 0;
    bool m_paste = false;
    int m_screenPowerMode = ScreenPowerOff;
    // UTF-8 text of an inject-text or set-clipboard message.
    QByteArray m_text;
};

} // namespace lmc
