#include "core/control/controller.h"

#include "core/control/androidkeycodes.h"
#include "core/control/controlmsg.h"
#include "core/control/devicemsg.h"
#include "core/control/inputconvertgame.h"
#include "core/control/inputlog.h"
#include "core/control/receiver.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QMouseEvent>

namespace lmc {

namespace {

QString pcClipboardText()
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

void setPcClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace

Controller::Controller(SendCallback sendData, const QString &gameScript, QObject *parent)
    : QObject(parent)
    , m_sendData(std::move(sendData))
{
    m_receiver = new Receiver(this);
    setKeyMapScript(gameScript);
}

void Controller::setKeyMapScript(const QString &script)
{
    delete m_inputConvert.data();
    if (script.isEmpty()) {
        m_inputConvert = new InputConvertNormal(this);
    } else {
        auto *game = new InputConvertGame(this);
        game->loadKeyMap(script);
        m_inputConvert = game;
    }
    connect(m_inputConvert, &InputConvertBase::grabCursor, this, &Controller::grabCursor);
}

bool Controller::isCustomKeymapMode() const
{
    return m_inputConvert && m_inputConvert->isCustomKeymapMode();
}

void Controller::mouseEvent(const QMouseEvent *event, const QSize &frameSize, const QSize &showSize)
{
    if (!m_inputConvert)
        return;
    if (event && event->type() == QEvent::MouseButtonPress)
        qCDebug(lcInputPosition) << "mouse press" << event << "frame size" << frameSize
                                 << "show size" << showSize;
    m_inputConvert->mouseEvent(event, frameSize, showSize);
}

void Controller::wheelEvent(const QWheelEvent *event, const QSize &frameSize, const QSize &showSize)
{
    if (m_inputConvert)
        m_inputConvert->wheelEvent(event, frameSize, showSize);
}

void Controller::keyEvent(const QKeyEvent *event, const QSize &frameSize, const QSize &showSize)
{
    if (m_inputConvert)
        m_inputConvert->keyEvent(event, frameSize, showSize);
}

void Controller::postKeyCode(int keycode)
{
    postKeyPress(keycode, 0);
}

void Controller::postKeyPress(int keycode, int metaState)
{
    for (int action : {android::ACTION_DOWN, android::ACTION_UP}) {
        auto *msg = new ControlMsg(ControlMsg::InjectKeycode);
        msg->setInjectKeycodeData(action, keycode, 0, metaState);
        postControlMsg(msg);
    }
}

void Controller::sendBackKey()
{
    postKeyCode(android::KEYCODE_BACK);
}

void Controller::sendHomeKey()
{
    postKeyCode(android::KEYCODE_HOME);
}

void Controller::sendMenuKey()
{
    postKeyCode(android::KEYCODE_MENU);
}

void Controller::sendAppSwitchKey()
{
    postKeyCode(android::KEYCODE_APP_SWITCH);
}

void Controller::sendPowerKey()
{
    postKeyCode(android::KEYCODE_POWER);
}

void Controller::sendVolumeUpKey()
{
    postKeyCode(android::KEYCODE_VOLUME_UP);
}

void Controller::sendVolumeDownKey()
{
    postKeyCode(android::KEYCODE_VOLUME_DOWN);
}

void Controller::sendCopyKey()
{
    postKeyCode(android::KEYCODE_COPY);
}

void Controller::sendCutKey()
{
    postKeyCode(android::KEYCODE_CUT);
}

void Controller::expandNotificationPanel()
{
    postControlMsg(new ControlMsg(ControlMsg::ExpandNotificationPanel));
}

void Controller::collapsePanels()
{
    postControlMsg(new ControlMsg(ControlMsg::CollapsePanels));
}

void Controller::sendBackOrScreenOn(bool down)
{
    auto *msg = new ControlMsg(ControlMsg::BackOrScreenOn);
    msg->setBackOrScreenOnData(down);
    postControlMsg(msg);
}

void Controller::requestDeviceClipboard()
{
    auto *msg = new ControlMsg(ControlMsg::GetClipboard);
    msg->setGetClipboardData(ControlMsg::CopyKeyNone);
    postControlMsg(msg);
}

void Controller::setScreenPowerMode(int mode)
{
    auto *msg = new ControlMsg(ControlMsg::SetScreenPowerMode);
    msg->setSetScreenPowerModeData(mode);
    postControlMsg(msg);
}

void Controller::pasteText(const QString &text)
{
    setPcClipboardText(text);
    postSetClipboard(pcClipboardText(), false);
    postPasteChord();
}

void Controller::sendClipboard(bool paste)
{
    postSetClipboard(pcClipboardText(), paste);
    postPasteChord();
}

void Controller::pasteClipboard()
{
    setPcClipboardText(pcClipboardText());
    postSetClipboard(pcClipboardText(), false);
    postPasteChord();
}

void Controller::postSetClipboard(QString text, bool paste)
{
    auto *msg = new ControlMsg(ControlMsg::SetClipboard);
    msg->setSetClipboardData(text, paste);
    postControlMsg(msg);
}

void Controller::postPasteChord()
{
    postKeyPress(android::KEYCODE_V, android::META_CTRL_ON);
}

void Controller::postControlMsg(ControlMsg *msg)
{
    if (msg)
        QCoreApplication::postEvent(this, msg);
}

bool Controller::event(QEvent *event)
{
    if (event->type() != QEvent::Type(LumacastEvent::Control))
        return QObject::event(event);
    if (auto *msg = dynamic_cast<ControlMsg *>(event)) {
        const QByteArray bytes = msg->serialize();
        if (!bytes.isEmpty() && m_sendData)
            m_sendData(bytes);
    }
    return true;
}

void Controller::setDeviceClipboardIgnored(bool ignored)
{
    if (m_receiver)
        m_receiver->setClipboardIgnored(ignored);
}

bool Controller::isDeviceClipboardIgnored() const
{
    return m_receiver && m_receiver->isClipboardIgnored();
}

void Controller::recvDeviceMsg(DeviceMsg *msg)
{
    if (!msg)
        return;
    if (m_receiver)
        m_receiver->onDeviceMsg(msg);
    msg->deleteLater();
}

} // namespace lmc
