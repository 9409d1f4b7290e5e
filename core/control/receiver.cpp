#include "core/control/receiver.h"

#include "core/control/controllog.h"
#include "core/control/devicemsg.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>

namespace lmc {

Receiver::Receiver(QObject *parent)
    : QObject(parent)
{ }

void Receiver::onDeviceMsg(DeviceMsg *msg)
{
    if (!msg || msg->type() != DeviceMsg::Clipboard)
        return;
    if (clipboardIgnored) {
        qCDebug(lcControl, "Device clipboard ignored");
        return;
    }
    qCInfo(lcControl, "Device clipboard copied");
    QString text;
    msg->getClipboardText(text);
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard->text(QClipboard::Clipboard) == text) {
        qCDebug(lcControl, "Computer clipboard unchanged");
        return;
    }
    clipboard->setText(text, QClipboard::Clipboard);
}

} // namespace lmc
