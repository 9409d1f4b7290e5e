#pragma once

#include <QByteArray>

// `adb devices -l` of Debian's adb 29.0.6 with four fake phones: one attached with `adb connect`
// (port 7007) and three attached emulator-style (ports 7001, 7003, 7005, in this order) in the
// modes device, unauthorized and offline; each phone's product "pp", model "My_Model", device
// "dd". The device tests record it again from the fake phones.
inline QByteArray capturedFourModeListing()
{
    return "List of devices attached\n"
           "127.0.0.1:7007         device product:pp model:My_Model device:dd transport_id:4\n"
           "emulator-7000          device product:pp model:My_Model device:dd transport_id:1\n"
           "emulator-7002          unauthorized transport_id:2\n"
           "emulator-7004          offline transport_id:3\n"
           "\n";
}
