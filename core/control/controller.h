#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QSize;
class QWheelEvent;

namespace lmc {

class ControlMsg;
class DeviceMsg;
class InputConvertBase;
class Receiver;

// Turns one session's user actions and view input into control messages. Messages are posted
// to the controller as events, so an action returns at once; on delivery each is serialised and
// handed to the send callback, in the order the actions were called. GUI thread only.
class Controller : public QObject
{
    Q_OBJECT
public:
    // Writes serialised control messages to the phone; its result is not used.
    using SendCallback = std::function<qint64(const QByteArray &)>;

    // Starts with the key-map converter for a non-empty script, the plain converter otherwise.
    Controller(SendCallback sendData, const QString &gameScript, QObject *parent = nullptr);

    // Replaces the input converter at once: a key-map converter for a non-empty script, the
    // plain converter otherwise.
    void setKeyMapScript(const QString &script);
    // The current converter's answer; false without one.
    bool isCustomKeymapMode() const;

    // View input, handed to the current converter; nothing happens without one.
    void mouseEvent(const QMouseEvent *event, const QSize &frameSize, const QSize &showSize);
    void wheelEvent(const QWheelEvent *event, const QSize &frameSize, const QSize &showSize);
    void keyEvent(const QKeyEvent *event, const QSize &frameSize, const QSize &showSize);

    // A key press: key down, then key up, repeat 0, meta state 0.
    void postKeyCode(int keycode);
    void sendBackKey();
    void sendHomeKey();
    void sendMenuKey();
    void sendAppSwitchKey();
    void sendPowerKey();
    void sendVolumeUpKey();
    void sendVolumeDownKey();
    void sendCopyKey();
    void sendCutKey();
    void expandNotificationPanel();
    void collapsePanels();
    void sendBackOrScreenOn(bool down);
    // Asks the phone for its clipboard, without pressing copy or cut first.
    void requestDeviceClipboard();
    void setScreenPowerMode(int mode);
    // The three clipboard operations carry the text through the PC clipboard, send it as the
    // phone's clipboard and then press Ctrl+V on the phone.
    void pasteText(const QString &text);
    void sendClipboard(bool paste);
    void pasteClipboard();

    // While on, the phone's clipboard messages are dropped instead of reaching the PC clipboard.
    void setDeviceClipboardIgnored(bool ignored);
    bool isDeviceClipboardIgnored() const;

    // Queues a message for sending and takes it; a null message is ignored.
    void postControlMsg(ControlMsg *msg);

public slots:
    // Applies a device message and deletes it later; takes ownership.
    void recvDeviceMsg(lmc::DeviceMsg *msg);

signals:
    // Relayed from the current converter.
    void grabCursor(bool grab);

protected:
    bool event(QEvent *event) override;

private:
    // Key down, then key up, repeat 0.
    void postKeyPress(int keycode, int metaState);
    void postSetClipboard(QString text, bool paste);
    void postPasteChord();

    QPointer<Receiver> m_receiver;
    QPointer<InputConvertBase> m_inputConvert;
    SendCallback m_sendData;
};

} // namespace lmc
