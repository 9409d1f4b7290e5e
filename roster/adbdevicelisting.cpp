#include "roster/adbdevicelisting.h"

#include <QRegularExpression>

namespace {

const QString listHeader = QStringLiteral("List of devices");

// Every state word in the order of its value, from 1.
const QStringList &stateWords()
{
    static const QStringList words {
        QStringLiteral("device"),         QStringLiteral("offline"),
        QStringLiteral("unauthorized"),   QStringLiteral("recovery"),
        QStringLiteral("sideload"),       QStringLiteral("bootloader"),
        QStringLiteral("no permissions"),
    };
    return words;
}

} // namespace

int parseAdbDeviceState(const QString &word)
{
    const QString normalized = word.trimmed().toLower();
    const int position = stateWords().indexOf(normalized);
    return position < 0 ? AdbStateUnknown : position + 1;
}

bool isIpv4Endpoint(const QString &text)
{
    static const QRegularExpression endpoint(QStringLiteral(
        "^((?:25[0-5]|2[0-4]\\d|1?\\d?\\d)(?:\\.(?:25[0-5]|2[0-4]\\d|1?\\d?\\d)){3}):(\\d{1,5})$"));
    const QRegularExpressionMatch match = endpoint.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    bool ok = false;
    const uint port = match.captured(2).toUInt(&ok, 10);
    return ok && port >= 1 && port <= 65535;
}

int classifyAdbConnection(const QString &serial, const QHash<QString, QString> &attributes)
{
    const QString trimmed = serial.trimmed();
    if (trimmed.startsWith(QLatin1String("emulator-"), Qt::CaseInsensitive))
        return TransportEmulator;
    if (isIpv4Endpoint(trimmed) || trimmed.startsWith(QLatin1Char('[')))
        return TransportNetwork;
    if (attributes.contains(QStringLiteral("usb")) || !trimmed.isEmpty())
        return TransportUsb;
    return TransportUnknown;
}

AdbDeviceEntry parseAdbDeviceLine(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(listHeader, Qt::CaseInsensitive))
        return {};
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList tokens = trimmed.split(blanks, Qt::SkipEmptyParts);
    if (tokens.size() < 2)
        return {};
    const QString serial = tokens.at(0).trimmed();
    if (serial.isEmpty())
        return {};

    QString stateWord = tokens.at(1);
    int firstAttribute = 2;
    if (tokens.size() >= 3 && tokens.at(1).compare(QLatin1String("no"), Qt::CaseInsensitive) == 0
        && tokens.at(2).compare(QLatin1String("permissions"), Qt::CaseInsensitive) == 0) {
        stateWord = QStringLiteral("no permissions");
        firstAttribute = 3;
    }
    const int state = parseAdbDeviceState(stateWord);
    if (state == AdbStateUnknown)
        return {};

    AdbDeviceEntry entry;
    for (int i = firstAttribute; i < tokens.size(); ++i) {
        const QString &token = tokens.at(i);
        const int colon = token.indexOf(QLatin1Char(':'));
        if (colon < 1)
            continue;
        const QString key = token.left(colon).trimmed();
        if (!key.isEmpty())
            entry.attributes.insert(key, token.mid(colon + 1).trimmed());
    }
    entry.serial = serial;
    entry.state = state;
    entry.transportId = entry.attributes.value(QStringLiteral("transport_id"));
    entry.model = entry.attributes.value(QStringLiteral("model"));
    entry.product = entry.attributes.value(QStringLiteral("product"));
    entry.device = entry.attributes.value(QStringLiteral("device"));
    entry.usb = entry.attributes.value(QStringLiteral("usb"));
    entry.connectionKind = classifyAdbConnection(serial, entry.attributes);
    entry.valid = true;
    return entry;
}

QVector<AdbDeviceEntry> parseAdbDeviceList(const QStringList &lines)
{
    QVector<AdbDeviceEntry> entries;
    entries.reserve(lines.size());
    for (const QString &line : lines) {
        AdbDeviceEntry entry = parseAdbDeviceLine(line);
        if (entry.valid)
            entries.append(std::move(entry));
    }
    return entries;
}
