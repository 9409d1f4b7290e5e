#pragma once

#include <QObject>

namespace lmc {

class DeviceMsg;

// Applies the phone's device messages on the PC: the device clipboard goes to the PC clipboard.
class Receiver : public QObject
{
    Q_OBJECT
public:
    explicit Receiver(QObject *parent = nullptr);

    // Sets the PC clipboard to a clipboard message's text unless it already holds that text;
    // other messages are ignored. Does not take ownership.
    void onDeviceMsg(DeviceMsg *msg);

    // While on, clipboard messages are read and dropped; off at the start.
    void setClipboardIgnored(bool ignored) { clipboardIgnored = ignored; }
    bool isClipboardIgnored() const { return clipboardIgnored; }

private:
    bool clipboardIgnored = false;
};

} // namespace lmc
