#include "roster/devicelistmodel.h"

#include <QCoreApplication>

namespace {

constexpr int checkColumn = 0;
constexpr int numberColumn = 1;
constexpr int serialColumn = 2;
constexpr int statusColumn = 3;
constexpr int transportColumn = 4;
constexpr int lastColumn = DeviceListModel::columns - 1;
constexpr int checkedState = Qt::Checked; // 2
constexpr int uncheckedState = Qt::Unchecked; // 0
constexpr quint32 maxPort = 65535;

QString translated(const char *text)
{
    return QCoreApplication::translate("DeviceListModel", text);
}

const QString metaSeparator = QStringLiteral(" · ");

bool isTickable(int status)
{
    return status == DeviceListStatus::Online || status == DeviceListStatus::Casting;
}

// The host of "[host]..." when the first "]" stands at index 2 or later.
QString bracketedHost(const QString &serial)
{
    if (!serial.startsWith(QLatin1Char('[')))
        return QString();
    const int close = serial.indexOf(QLatin1Char(']'));
    return close >= 2 ? serial.mid(1, close - 1) : QString();
}

// The host of "host:port" with exactly one colon after the first character and a port from 1
// to 65535 in decimal digits.
QString hostBeforePort(const QString &serial)
{
    if (serial.count(QLatin1Char(':')) != 1)
        return QString();
    const int colon = serial.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return QString();
    const QString portText = serial.mid(colon + 1);
    if (portText.isEmpty())
        return QString();
    for (const QChar c : portText) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    }
    bool ok = false;
    const quint32 port = portText.toUInt(&ok, 10);
    return ok && port >= 1 && port <= maxPort ? serial.left(colon) : QString();
}

const QVector<int> checkRoles {Qt::CheckStateRole, DeviceSelectedRole};
const QVector<int> currentControlRoles {DeviceCurrentControlRole};
const QVector<int> allRowRoles {
    Qt::DisplayRole,    Qt::CheckStateRole,     DeviceSerialRole,  DeviceDisplayNameRole,
    DeviceMetaTextRole, DeviceTransportRole,    DeviceStatusRole,  DeviceGroupsRole,
    DeviceSelectedRole, DeviceDisplayIndexRole, DeviceOfflineRole, DeviceCurrentControlRole};

} // namespace

bool DeviceListEntry::operator==(const DeviceListEntry &other) const
{
    return serial == other.serial && serialReal == other.serialReal && ip == other.ip
        && port == other.port && transport == other.transport && status == other.status
        && model == other.model && alias == other.alias && groups == other.groups
        && displayIndex == other.displayIndex;
}

DeviceListModel::DeviceListModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

int DeviceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int DeviceListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant DeviceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    const DeviceListEntry &e = m_rows.at(index.row());
    const bool checked = m_checked.contains(e.serial);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case checkColumn:
            return QString();
        case numberColumn:
            return e.displayIndex;
        case serialColumn:
            return e.serial;
        case statusColumn:
            return statusText(e.status);
        case transportColumn:
            return transportText(e);
        default:
            return QVariant();
        }
    case Qt::CheckStateRole:
        if (index.column() != checkColumn)
            return QVariant();
        return checked ? checkedState : uncheckedState;
    case DeviceSerialRole:
        return e.serial;
    case DeviceDisplayNameRole:
        return displayName(e);
    case DeviceMetaTextRole:
        return metaText(e);
    case DeviceTransportRole:
        return e.transport;
    case DeviceStatusRole:
        return e.status;
    case DeviceGroupsRole:
        return e.groups;
    case DeviceSelectedRole:
        return checked;
    case DeviceDisplayIndexRole:
        return e.displayIndex;
    case DeviceOfflineRole:
        return e.status == DeviceListStatus::Offline;
    case DeviceCurrentControlRole:
        return e.serial == m_currentControl;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> DeviceListModel::roleNames() const
{
    return {
        {DeviceSerialRole, "serial"},     {DeviceDisplayNameRole, "displayName"},
        {DeviceMetaTextRole, "metaText"}, {DeviceTransportRole, "transport"},
        {DeviceStatusRole, "status"},     {DeviceGroupsRole, "groups"},
        {DeviceSelectedRole, "selected"}, {DeviceDisplayIndexRole, "displayIndex"},
        {DeviceOfflineRole, "offline"},   {DeviceCurrentControlRole, "currentControl"},
    };
}

Qt::ItemFlags DeviceListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return Qt::NoItemFlags;
    if (index.column() == checkColumn && isTickable(m_rows.at(index.row()).status))
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool DeviceListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size()
        || index.column() != checkColumn
        || (role != Qt::CheckStateRole && role != DeviceSelectedRole)) {
        return false;
    }
    const bool wanted = role == Qt::CheckStateRole ? value.toInt() == checkedState : value.toBool();
    const QString &serial = m_rows.at(index.row()).serial;
    if (m_checked.contains(serial) == wanted)
        return true;
    if (wanted)
        m_checked.insert(serial);
    else
        m_checked.remove(serial);
    emitRowChanged(index.row(), checkRoles);
    return true;
}

DeviceListEntry DeviceListModel::entryAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : DeviceListEntry();
}

void DeviceListModel::setDevices(const QVector<DeviceListEntry> &rows)
{
    bool sameSerials = rows.size() == m_rows.size();
    for (int i = 0; sameSerials && i < rows.size(); ++i)
        sameSerials = rows.at(i).serial == m_rows.at(i).serial;

    if (sameSerials) {
        int first = -1;
        int last = -1;
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i) == m_rows.at(i))
                continue;
            m_rows[i] = rows.at(i);
            if (first < 0)
                first = i;
            last = i;
        }
        if (first >= 0)
            emit dataChanged(index(first, 0), index(last, lastColumn), allRowRoles);
        return;
    }

    beginResetModel();
    m_rows = rows;
    QSet<QString> present;
    present.reserve(m_rows.size());
    for (const DeviceListEntry &entry : qAsConst(m_rows))
        present.insert(entry.serial);
    m_checked.intersect(present);
    endResetModel();
}

void DeviceListModel::setSelectedSerials(const QSet<QString> &serials)
{
    if (serials == m_checked)
        return;
    m_checked = serials;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows.size() - 1, lastColumn), checkRoles);
}

void DeviceListModel::setCurrentControlSerial(const QString &serial)
{
    if (serial == m_currentControl)
        return;
    const QString old = m_currentControl;
    m_currentControl = serial;
    for (int row = 0; row < m_rows.size(); ++row) {
        const QString &rowSerial = m_rows.at(row).serial;
        if (rowSerial == old || rowSerial == serial)
            emitRowChanged(row, currentControlRoles);
    }
}

QString DeviceListModel::displayName(const DeviceListEntry &entry)
{
    const QString alias = entry.alias.trimmed();
    if (!alias.isEmpty())
        return alias;
    const QString serial = entry.serial.trimmed();
    if (entry.transport == TransportNetwork) {
        const QString ip = entry.ip.trimmed();
        if (!ip.isEmpty())
            return ip;
        QString host = bracketedHost(serial);
        if (host.isEmpty())
            host = hostBeforePort(serial);
        if (!host.isEmpty())
            return host;
    }
    if (entry.transport == TransportUsb) {
        const QString serialReal = entry.serialReal.trimmed();
        if (!serialReal.isEmpty())
            return serialReal;
    }
    if (!serial.isEmpty())
        return serial;
    return translated(QT_TRANSLATE_NOOP("DeviceListModel", "Android 设备"));
}

QString DeviceListModel::transportText(const DeviceListEntry &entry)
{
    switch (entry.transport) {
    case TransportUsb:
        return QStringLiteral("USB");
    case TransportNetwork:
        return QStringLiteral("OTG");
    case TransportEmulator:
        return translated(QT_TRANSLATE_NOOP("DeviceListModel", "模拟器"));
    default:
        return translated(QT_TRANSLATE_NOOP("DeviceListModel", "未知"));
    }
}

QString DeviceListModel::statusText(int status)
{
    switch (status) {
    case DeviceListStatus::Offline:
        return translated(QT_TRANSLATE_NOOP("DeviceListModel", "离线"));
    case DeviceListStatus::Connecting:
        return translated(QT_TRANSLATE_NOOP("DeviceListModel", "连接中"));
    case DeviceListStatus::Online:
        return translated(QT_TRANSLATE_NOOP("DeviceListModel", "在线"));
    case DeviceListStatus::Casting:
        return translated(QT_TRANSLATE_NOOP("DeviceListModel", "投屏中"));
    case DeviceListStatus::Error:
        return translated(QT_TRANSLATE_NOOP("DeviceListModel", "异常"));
    case DeviceListStatus::Unauthorized:
        return translated(QT_TRANSLATE_NOOP("DeviceListModel", "未授权"));
    default:
        return QString();
    }
}

QString DeviceListModel::metaText(const DeviceListEntry &entry)
{
    return transportText(entry) + metaSeparator + entry.serial;
}

void DeviceListModel::emitRowChanged(int row, const QVector<int> &roles)
{
    emit dataChanged(index(row, 0), index(row, lastColumn), roles);
}
