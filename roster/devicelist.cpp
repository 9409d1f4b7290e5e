#include "roster/devicelist.h"

#include "platform/damagedfile.h"
#include "roster/adbdevicelisting.h"
#include "roster/groupnames.h"
#include "roster/rosterlog.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QtDebug>

namespace {

const QString keyGroups = QStringLiteral("groupname");
const QString keyIp = QStringLiteral("ip");
const QString keyIsWiFi = QStringLiteral("isWiFi");
const QString keyLinkStatus = QStringLiteral("linkStatus");
const QString keyPort = QStringLiteral("port");
const QString keySerial = QStringLiteral("serial");
const QString keySerialReal = QStringLiteral("serialReal");

QString stripBrackets(const QString &host)
{
    if (host.size() >= 2 && host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        return host.mid(1, host.size() - 2);
    return host;
}

DeviceRecord recordFromJson(const QJsonObject &object, const QString &serial)
{
    DeviceRecord record;
    record.serial = serial;
    record.serialReal = object.value(keySerialReal).toString();
    record.ip = object.value(keyIp).toString();
    record.port = object.value(keyPort).toString();
    record.groupname = object.value(keyGroups).toVariant().toStringList();
    if (object.contains(keyIsWiFi))
        record.isWiFi = object.value(keyIsWiFi).toBool(false);
    else
        record.isWiFi = classifyAdbConnection(serial, {}) == TransportNetwork;
    record.linkStatus = LinkOffline;
    if (record.isWiFi && record.ip.isEmpty()) {
        const int colon = serial.lastIndexOf(QLatin1Char(':'));
        if (colon > 0) {
            record.ip = stripBrackets(serial.left(colon));
            record.port = serial.mid(colon + 1);
        }
    }
    return record;
}

QJsonObject recordToJson(const DeviceRecord &record)
{
    QJsonObject object;
    object.insert(keyGroups, QJsonArray::fromStringList(record.groupname));
    object.insert(keyIp, record.ip);
    object.insert(keyIsWiFi, record.isWiFi);
    object.insert(keyLinkStatus, 0);
    object.insert(keyPort, record.port);
    object.insert(keySerial, record.serial);
    object.insert(keySerialReal, record.serialReal);
    return object;
}

QString translated(const char *text)
{
    return QCoreApplication::translate("DeviceList", text);
}

} // namespace

DeviceList::DeviceList(const QString &path)
    : m_path(path)
{ }

void DeviceList::load()
{
    QMutexLocker locker(&m_mutex);
    QFile file(m_path);
    if (!file.exists())
        return;
    QJsonArray array;
    bool damaged = true;
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        file.close();
        if (document.isArray()) {
            array = document.array();
            damaged = false;
        }
    }
    m_records.clear();
    m_index.clear();
    if (damaged) {
        m_damagedFileInPlace = true;
        QString error;
        if (!moveDamagedFileAsideLocked(&error))
            qWarning().noquote() << "Device list file is damaged and could not be moved aside;"
                                 << "saves are refused until it can be:" << m_path << error;
        return;
    }
    for (const QJsonValue &value : qAsConst(array)) {
        const QJsonObject object = value.toObject();
        const QString serial = object.value(keySerial).toString();
        if (serial.isEmpty() || m_index.contains(serial))
            continue;
        DeviceRecord record = recordFromJson(object, serial);
        record.number = m_records.size();
        m_index.insert(serial, record.number);
        m_records.append(std::move(record));
    }
}

bool DeviceList::moveDamagedFileAsideLocked(QString *error)
{
    const DamagedFile::Result aside = DamagedFile::moveAside(m_path);
    if (!aside.moved) {
        *error = aside.error;
        return false;
    }
    m_damagedFileInPlace = false;
    qWarning().noquote() << "Device list file is damaged; moved aside:" << m_path << "->"
                         << aside.asidePath;
    return true;
}

bool DeviceList::writeFileLocked(QString *error) const
{
    QJsonArray array;
    for (const DeviceRecord &record : m_records)
        array.append(recordToJson(record));
    const QByteArray bytes = QJsonDocument(array).toJson(QJsonDocument::Indented);

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

void DeviceList::reportSaveFailureLocked(const QString &error)
{
    m_lastError = error;
    qWarning().noquote() << "Device list save failed; previous file retained, retry pending:"
                         << m_path << error;
}

bool DeviceList::save()
{
    m_savePending = true;
    if (m_batchDepth > 0)
        return true;
    QString error;
    if (m_damagedFileInPlace && !moveDamagedFileAsideLocked(&error)) {
        reportSaveFailureLocked(
            QStringLiteral("the damaged file could not be moved aside: %1").arg(error));
        return false;
    }
    if (!writeFileLocked(&error)) {
        reportSaveFailureLocked(error);
        return false;
    }
    m_savePending = false;
    m_lastError.clear();
    return true;
}

bool DeviceList::saveIfPending()
{
    QMutexLocker locker(&m_mutex);
    return !m_savePending || save();
}

QString DeviceList::lastError() const
{
    QMutexLocker locker(&m_mutex);
    return m_lastError;
}

void DeviceList::beginBatch()
{
    QMutexLocker locker(&m_mutex);
    ++m_batchDepth;
}

void DeviceList::endBatch()
{
    QMutexLocker locker(&m_mutex);
    if (m_batchDepth > 0)
        --m_batchDepth;
    if (m_batchDepth == 0 && m_savePending)
        save();
}

DeviceRecord *DeviceList::findLocked(const QString &serial)
{
    const auto it = m_index.constFind(serial);
    return it == m_index.constEnd() ? nullptr : &m_records[it.value()];
}

bool DeviceList::contains(const QString &serial) const
{
    QMutexLocker locker(&m_mutex);
    return m_index.contains(serial);
}

const DeviceRecord &DeviceList::record(const QString &serial) const
{
    static const DeviceRecord empty;
    const auto it = m_index.constFind(serial);
    return it == m_index.constEnd() ? empty : m_records.at(it.value());
}

QVector<DeviceRecord> DeviceList::snapshot() const
{
    QMutexLocker locker(&m_mutex);
    return m_records;
}

int DeviceList::count() const
{
    QMutexLocker locker(&m_mutex);
    return m_records.size();
}

int DeviceList::linkStatus(const QString &serial) const
{
    QMutexLocker locker(&m_mutex);
    return record(serial).linkStatus;
}

void DeviceList::setLinkStatus(const QString &serial, int status)
{
    QMutexLocker locker(&m_mutex);
    if (DeviceRecord *record = findLocked(serial))
        record->linkStatus = status;
}

bool DeviceList::setStoredField(const QString &serial, QString DeviceRecord::*field,
                                const QString &value)
{
    QMutexLocker locker(&m_mutex);
    DeviceRecord *record = findLocked(serial);
    if (!record || record->*field == value)
        return false;
    record->*field = value;
    m_savePending = true;
    return true;
}

bool DeviceList::setSerialReal(const QString &serial, const QString &serialReal)
{
    return setStoredField(serial, &DeviceRecord::serialReal, serialReal);
}

bool DeviceList::setIp(const QString &serial, const QString &ip)
{
    return setStoredField(serial, &DeviceRecord::ip, ip);
}

void DeviceList::setTransportId(const QString &serial, const QString &transportId)
{
    QMutexLocker locker(&m_mutex);
    if (DeviceRecord *record = findLocked(serial))
        record->transportId = transportId;
}

void DeviceList::addRecord(const QString &serial)
{
    QMutexLocker locker(&m_mutex);
    if (serial.isEmpty() || m_index.contains(serial))
        return;
    DeviceRecord record;
    record.serial = serial;
    record.number = m_records.size();
    m_index.insert(serial, record.number);
    m_records.append(record);
    save();
}

void DeviceList::setNetworkInfo(const QString &serial, bool isWiFi, const QString &ip,
                                const QString &port)
{
    QMutexLocker locker(&m_mutex);
    DeviceRecord *record = findLocked(serial);
    if (!record)
        return;
    record->isWiFi = isWiFi;
    record->ip = ip;
    record->port = port;
    save();
}

QStringList DeviceList::markOfflineExcept(const QStringList &onlineSerials)
{
    QMutexLocker locker(&m_mutex);
    const QSet<QString> online(onlineSerials.cbegin(), onlineSerials.cend());
    QStringList wentOffline;
    for (DeviceRecord &record : m_records) {
        if (record.linkStatus == LinkOffline || online.contains(record.serial))
            continue;
        record.linkStatus = LinkOffline;
        record.transportId = QStringLiteral("0");
        wentOffline.append(record.serial);
    }
    return wentOffline;
}

int DeviceList::purgeOffline()
{
    QMutexLocker locker(&m_mutex);
    const int before = m_records.size();
    m_records.erase(
        std::remove_if(m_records.begin(), m_records.end(),
                       [](const DeviceRecord &record) { return record.linkStatus == LinkOffline; }),
        m_records.end());
    const int removed = before - m_records.size();
    if (removed > 0) {
        rebuildIndex();
        save();
    }
    return removed;
}

void DeviceList::rebuildIndex()
{
    m_index.clear();
    for (int i = 0; i < m_records.size(); ++i) {
        m_records[i].number = i;
        m_index.insert(m_records.at(i).serial, i);
    }
}

int DeviceList::onlineCountInGroup(const QString &name) const
{
    QMutexLocker locker(&m_mutex);
    int count = 0;
    for (const DeviceRecord &record : m_records) {
        if (record.linkStatus != LinkOffline && record.groupname.contains(name))
            ++count;
    }
    return count;
}

bool DeviceList::renameGroup(const QString &oldName, const QString &newName)
{
    if (oldName.trimmed().isEmpty() || newName.trimmed().isEmpty())
        return false;
    QMutexLocker locker(&m_mutex);
    for (DeviceRecord &record : m_records) {
        if (!record.groupname.contains(oldName))
            continue;
        qCDebug(lcRoster) << "群名修改以前:" << record.groupname << record.serial;
        replaceInList(record.groupname, oldName, newName);
        qCDebug(lcRoster) << "群名修改完成:" << record.groupname << record.serial;
    }
    save();
    return true;
}

void DeviceList::removeGroup(const QString &name)
{
    QMutexLocker locker(&m_mutex);
    for (DeviceRecord &record : m_records)
        record.groupname.removeAll(name);
    save();
}

bool DeviceList::moveToGroup(const QStringList &serials, const QString &group, QString *errorText,
                             bool *saved)
{
    if (errorText)
        errorText->clear();
    if (saved)
        *saved = false;
    QMutexLocker locker(&m_mutex);
    if (serials.isEmpty() || group.trimmed().isEmpty() || m_batchDepth > 0) {
        if (errorText)
            *errorText =
                translated(QT_TRANSLATE_NOOP("DeviceList", "请先勾选设备并选择有效分组。"));
        return false;
    }
    const QStringList target {group};
    QHash<int, QStringList> previous; // position -> groups before the move
    for (const QString &serial : serials) {
        const auto it = m_index.constFind(serial);
        if (it == m_index.constEnd()) {
            if (errorText)
                *errorText =
                    translated(QT_TRANSLATE_NOOP("DeviceList", "勾选设备已变化，请重新操作。"));
            return false;
        }
        const DeviceRecord &record = m_records.at(it.value());
        if (record.groupname != target && !previous.contains(it.value()))
            previous.insert(it.value(), record.groupname);
    }
    if (previous.isEmpty())
        return true;

    const bool pendingBefore = m_savePending;
    for (auto it = previous.cbegin(); it != previous.cend(); ++it)
        m_records[it.key()].groupname = target;
    if (save()) {
        if (saved)
            *saved = true;
        return true;
    }
    for (auto it = previous.cbegin(); it != previous.cend(); ++it)
        m_records[it.key()].groupname = it.value();
    m_savePending = pendingBefore;
    if (errorText)
        *errorText = m_lastError;
    return false;
}
