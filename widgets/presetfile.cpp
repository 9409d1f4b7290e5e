#include "widgets/presetfile.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr quint32 nullStringLength = 0xFFFFFFFFu;
constexpr quint32 stringVariantType = 10; // QMetaType::QString
constexpr int countBytes = 4;
// The least a hash entry takes: an empty name, then type, null flag and an empty string.
constexpr int minimumEntryBytes = 4 + 4 + 1 + 4;
constexpr int minimumOrderEntryBytes = 4;

void putU32(QByteArray &out, quint32 value)
{
    char bytes[countBytes];
    qToBigEndian(value, bytes);
    out.append(bytes, countBytes);
}

void putString(QByteArray &out, const QString &text)
{
    if (text.isNull()) {
        putU32(out, nullStringLength);
        return;
    }
    putU32(out, quint32(text.size()) * 2);
    for (const QChar unit : text) {
        char bytes[2];
        qToBigEndian(unit.unicode(), bytes);
        out.append(bytes, 2);
    }
}

class Reader
{
public:
    explicit Reader(const QByteArray &bytes)
        : m_bytes(bytes)
    { }

    qint64 left() const { return m_bytes.size() - m_pos; }

    bool readU32(quint32 *value)
    {
        if (left() < countBytes) {
            return false;
        }
        *value = qFromBigEndian<quint32>(m_bytes.constData() + m_pos);
        m_pos += countBytes;
        return true;
    }

    bool readU8(quint8 *value)
    {
        if (left() < 1) {
            return false;
        }
        *value = quint8(m_bytes.at(int(m_pos)));
        m_pos += 1;
        return true;
    }

    // Fails on a cut or odd length, before allocating.
    bool readString(QString *text)
    {
        quint32 length = 0;
        if (!readU32(&length)) {
            return false;
        }
        if (length == nullStringLength) {
            *text = QString();
            return true;
        }
        if ((length & 1u) != 0 || length > quint64(left())) {
            return false;
        }
        const int units = int(length / 2);
        QString result(units, Qt::Uninitialized);
        QChar *out = result.data();
        const char *in = m_bytes.constData() + m_pos;
        for (int i = 0; i < units; ++i) {
            out[i] = QChar(qFromBigEndian<quint16>(in + 2 * i));
        }
        m_pos += length;
        *text = result.isEmpty() ? QStringLiteral("") : result;
        return true;
    }

private:
    const QByteArray &m_bytes;
    qint64 m_pos = 0;
};

PresetFile::Decoded failure(const QString &why)
{
    PresetFile::Decoded decoded;
    decoded.error = why;
    return decoded;
}

} // namespace

namespace PresetFile {

QByteArray encode(const QHash<QString, QVariant> &values, const QStringList &order)
{
    QStringList names = values.keys();
    std::sort(names.begin(), names.end());
    QByteArray out;
    putU32(out, quint32(names.size()));
    for (const QString &name : qAsConst(names)) {
        putString(out, name);
        putU32(out, stringVariantType);
        out.append('\0');
        putString(out, values.value(name).toString());
    }
    putU32(out, quint32(order.size()));
    for (const QString &name : order) {
        putString(out, name);
    }
    return out;
}

Decoded decode(const QByteArray &bytes)
{
    Decoded decoded;
    if (bytes.isEmpty()) {
        decoded.ok = true;
        return decoded;
    }
    Reader reader(bytes);
    quint32 entries = 0;
    if (!reader.readU32(&entries)) {
        return failure(QStringLiteral("cut before the command count"));
    }
    if (quint64(entries) * minimumEntryBytes > quint64(reader.left())) {
        return failure(QStringLiteral("command count %1 exceeds the file").arg(entries));
    }
    for (quint32 i = 0; i < entries; ++i) {
        QString name;
        quint32 type = 0;
        quint8 nullFlag = 0;
        QString value;
        if (!reader.readString(&name)) {
            return failure(QStringLiteral("command name %1 is cut or malformed").arg(i));
        }
        if (!reader.readU32(&type) || !reader.readU8(&nullFlag)) {
            return failure(QStringLiteral("command value %1 is cut").arg(i));
        }
        if (type != stringVariantType || nullFlag > 1) {
            return failure(
                QStringLiteral("command value %1 is not a string (type %2)").arg(i).arg(type));
        }
        if (!reader.readString(&value)) {
            return failure(QStringLiteral("command value %1 is cut or malformed").arg(i));
        }
        decoded.values.insert(name, value);
    }
    quint32 names = 0;
    if (!reader.readU32(&names)) {
        return failure(QStringLiteral("cut before the order count"));
    }
    if (quint64(names) * minimumOrderEntryBytes > quint64(reader.left())) {
        return failure(QStringLiteral("order count %1 exceeds the file").arg(names));
    }
    for (quint32 i = 0; i < names; ++i) {
        QString name;
        if (!reader.readString(&name)) {
            return failure(QStringLiteral("order entry %1 is cut or malformed").arg(i));
        }
        decoded.order.append(name);
    }
    decoded.ok = true;
    return decoded;
}

} // namespace PresetFile
