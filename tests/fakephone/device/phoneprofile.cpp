#include "tests/fakephone/device/phoneprofile.h"

#include "tests/fakephone/pattern/framepattern.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QRegularExpression>

namespace fakephone {

PhoneProfile PhoneProfile::defaults(int index)
{
    PhoneProfile profile;
    const int number = index + 1;
    profile.name = QStringLiteral("phone-%1").arg(number, 2, 10, QLatin1Char('0'));
    profile.model = QStringLiteral("Fake Phone %1").arg(number);
    profile.device = QStringLiteral("fake%1").arg(number);
    profile.serialNo = QStringLiteral("FAKE%1").arg(number, 8, 10, QLatin1Char('0'));
    profile.look = index % FramePattern::kLooks;
    return profile;
}

static bool toInt(const QString &value, int minimum, int maximum, int *out)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < minimum || number > maximum) {
        return false;
    }
    *out = number;
    return true;
}

bool PhoneProfile::set(const QString &key, const QString &value, QString *error)
{
    const auto bad = [&] {
        *error = QStringLiteral("bad value for %1: %2").arg(key, value);
        return false;
    };
    int number = 0;
    if (key == QLatin1String("name")) {
        if (!QRegularExpression(QStringLiteral("^[A-Za-z0-9_.-]+$")).match(value).hasMatch()) {
            return bad();
        }
        name = value;
    } else if (key == QLatin1String("listen")) {
        const QHostAddress address(value);
        if (address.protocol() != QAbstractSocket::IPv4Protocol || !address.isLoopback()) {
            return bad();
        }
        listen = address.toString();
    } else if (key == QLatin1String("port")) {
        if (!toInt(value, 0, 65535, &number)) {
            return bad();
        }
        // The adb server probes 5555-5585 for emulators on its own.
        if (number >= 5555 && number <= 5585) {
            *error = QStringLiteral("port %1 lies in the emulator range 5555-5585").arg(number);
            return false;
        }
        port = static_cast<quint16>(number);
    } else if (key == QLatin1String("product")) {
        product = value;
    } else if (key == QLatin1String("model")) {
        model = value;
    } else if (key == QLatin1String("device")) {
        device = value;
    } else if (key == QLatin1String("manufacturer")) {
        manufacturer = value;
    } else if (key == QLatin1String("brand")) {
        brand = value;
    } else if (key == QLatin1String("release")) {
        release = value;
    } else if (key == QLatin1String("sdk")) {
        if (!toInt(value, 1, 1000, &sdk)) {
            return bad();
        }
    } else if (key == QLatin1String("serialno")) {
        serialNo = value;
    } else if (key == QLatin1String("screen")) {
        const QStringList parts = value.split(QLatin1Char('x'));
        int width = 0;
        int height = 0;
        if (parts.size() != 2 || !toInt(parts[0], 16, 8192, &width)
            || !toInt(parts[1], 16, 8192, &height)) {
            return bad();
        }
        screen = QSize(width, height);
    } else if (key == QLatin1String("density")) {
        if (!toInt(value, 1, 2000, &density)) {
            return bad();
        }
    } else if (key == QLatin1String("wifi_ip")) {
        wifiIp = value;
    } else if (key == QLatin1String("battery")) {
        if (!toInt(value, 0, 100, &batteryLevel)) {
            return bad();
        }
    } else if (key == QLatin1String("clipboard")) {
        clipboard = value;
    } else if (key == QLatin1String("look")) {
        if (!toInt(value, 0, FramePattern::kLooks - 1, &look)) {
            return bad();
        }
    } else if (key == QLatin1String("stream")) {
        if (value != QLatin1String("shared") && value != QLatin1String("live")) {
            return bad();
        }
        liveStream = value == QLatin1String("live");
    } else if (key == QLatin1String("shell_v2")) {
        int on = 0;
        if (!toInt(value, 0, 1, &on)) {
            return bad();
        }
        shellV2 = on == 1;
    } else if (key == QLatin1String("third_party_packages")) {
        if (!toInt(value, 0, kMaxThirdPartyPackages, &thirdPartyPackages)) {
            return bad();
        }
    } else if (key.startsWith(QLatin1String("prop.")) && key.size() > 5) {
        extraProperties.insert(key.mid(5), value);
    } else {
        *error = QStringLiteral("unknown phone key %1").arg(key);
        return false;
    }
    return true;
}

bool PhoneProfile::apply(const QString &spec, QString *error)
{
    const QStringList items = spec.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const int equals = item.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            *error = QStringLiteral("expected key=value, got %1").arg(item);
            return false;
        }
        if (!set(item.left(equals).trimmed(), item.mid(equals + 1), error)) {
            return false;
        }
    }
    return true;
}

QMap<QString, QString> PhoneProfile::properties() const
{
    QMap<QString, QString> props;
    props.insert(QStringLiteral("ro.product.model"), model);
    props.insert(QStringLiteral("ro.product.name"), product);
    props.insert(QStringLiteral("ro.product.device"), device);
    props.insert(QStringLiteral("ro.product.manufacturer"), manufacturer);
    props.insert(QStringLiteral("ro.product.brand"), brand);
    props.insert(QStringLiteral("ro.product.cpu.abi"), QStringLiteral("arm64-v8a"));
    props.insert(QStringLiteral("ro.build.version.release"), release);
    props.insert(QStringLiteral("ro.build.version.sdk"), QString::number(sdk));
    props.insert(QStringLiteral("ro.build.type"), QStringLiteral("user"));
    props.insert(QStringLiteral("ro.build.fingerprint"),
                 QStringLiteral("%1/%2/%3:%4/FAKE.1/1:user/release-keys")
                     .arg(brand, product, device, release));
    props.insert(QStringLiteral("ro.serialno"), serialNo);
    props.insert(QStringLiteral("ro.boot.serialno"), serialNo);
    props.insert(QStringLiteral("ro.sf.lcd_density"), QString::number(density));
    props.insert(QStringLiteral("sys.boot_completed"), QStringLiteral("1"));
    for (auto it = extraProperties.cbegin(); it != extraProperties.cend(); ++it) {
        props.insert(it.key(), it.value());
    }
    return props;
}

QByteArray PhoneProfile::banner() const
{
    // No other features: the adb client then uses STAT v1 and pm install, and the legacy shell
    // unless shell_v2 is offered. The final ';' keeps the NUL the transport adds out of the
    // last value.
    return QStringLiteral("device::ro.product.name=%1;ro.product.model=%2;ro.product.device=%3;"
                          "features=%4;")
        .arg(product, model, device, shellV2 ? QStringLiteral("shell_v2") : QString())
        .toUtf8();
}

QJsonObject PhoneProfile::toJson() const
{
    QJsonObject props;
    const auto all = properties();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        props.insert(it.key(), it.value());
    }
    return QJsonObject {
        {QStringLiteral("name"), name},
        {QStringLiteral("port"), port},
        {QStringLiteral("listen"), listen},
        {QStringLiteral("screen"),
         QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height())},
        {QStringLiteral("density"), density},
        {QStringLiteral("wifiIp"), wifiIp},
        {QStringLiteral("battery"), batteryLevel},
        {QStringLiteral("clipboard"), clipboard},
        {QStringLiteral("look"), look},
        {QStringLiteral("stream"), liveStream ? QStringLiteral("live") : QStringLiteral("shared")},
        {QStringLiteral("properties"), props}};
}

} // namespace fakephone
