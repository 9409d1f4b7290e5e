#pragma once

#include <QJsonObject>
#include <QMap>
#include <QSize>
#include <QString>

namespace fakephone {

// What one fake phone claims to be: its properties, its screen and the port it listens on.
struct PhoneProfile
{
    QString name; // label of the phone's state folder
    quint16 port = 0; // 0: the system chooses
    QString listen = QStringLiteral("127.0.0.1"); // the loopback address the phone listens on
    QString product = QStringLiteral("vantu_fake");
    QString model;
    QString device;
    QString manufacturer = QStringLiteral("Vantu");
    QString brand = QStringLiteral("vantu");
    QString release = QStringLiteral("13");
    int sdk = 33;
    QString serialNo; // the hardware serial (ro.serialno)
    QSize screen {1080, 2400};
    int density = 420;
    QString wifiIp; // empty: the phone has no wlan0
    int batteryLevel = 87;
    QString clipboard; // the phone's clipboard at the start
    int look = 0; // the tint of its screen (FramePattern::kLooks)
    // Encode every picture live, carrying its send time, instead of sending the process's
    // shared pre-encoded loop for its size and look.
    bool liveStream = false;
    // Offers the shell protocol v2 ("shell_v2" in the banner): stdout, stderr and the exit
    // status in framed packets, so the adb client reports the command's status.
    bool shellV2 = false;
    QMap<QString, QString> extraProperties;
    int thirdPartyPackages = 0; // extra installed packages "com.fake.appN", N from 0
    static constexpr int kMaxThirdPartyPackages = 100000;

    // The profile of the index-th phone of a fleet when nothing else is given.
    static PhoneProfile defaults(int index);

    // Sets one field from its key (port, listen (a 127.x.y.z address), product, model, device,
    // manufacturer, brand, release, sdk, serialno, screen=WxH, density, wifi_ip, battery,
    // clipboard, look, stream=shared|live, prop.NAME).
    bool set(const QString &key, const QString &value, QString *error);
    // Applies "key=value,key=value"; values cannot hold commas.
    bool apply(const QString &spec, QString *error);

    // Every property getprop answers.
    QMap<QString, QString> properties() const;
    // The banner of the phone's CNXN message.
    QByteArray banner() const;
    QJsonObject toJson() const;
};

} // namespace fakephone
