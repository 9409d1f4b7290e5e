#include "roster/devicelistrows.h"

#include "roster/groupnames.h"

bool isInGroupFilter(const QStringList &groups, const QString &groupFilter)
{
    if (groupFilter.isEmpty() || groupFilter == allGroupsKey)
        return true;
    if (groupFilter == ungroupedKey)
        return groups.isEmpty();
    return groups.contains(groupFilter, Qt::CaseSensitive);
}

int listStatusOf(int linkStatus, bool ticked)
{
    switch (linkStatus) {
    case LinkConnecting:
        return DeviceListStatus::Connecting;
    case LinkCasting:
        return ticked ? DeviceListStatus::Casting : DeviceListStatus::Online;
    case LinkOnline:
        return DeviceListStatus::Online;
    case LinkError:
        return DeviceListStatus::Error;
    default:
        return DeviceListStatus::Offline;
    }
}

quint16 portNumber(const QString &text)
{
    bool ok = false;
    const ushort port = text.toUShort(&ok, 10);
    return ok ? port : 0;
}

DeviceListEntry entryFromRecord(const DeviceRecord &record, bool ticked, const QString &nickName)
{
    DeviceListEntry entry;
    entry.serial = record.serial;
    entry.serialReal = record.serialReal;
    entry.ip = record.ip;
    entry.port = portNumber(record.port);
    entry.transport = record.isWiFi ? TransportNetwork : TransportUsb;
    entry.status = listStatusOf(record.linkStatus, ticked);
    entry.alias = nickName.trimmed();
    entry.groups = record.groupname;
    entry.displayIndex = record.number;
    return entry;
}

DeviceListRows buildDeviceListRows(const QVector<DeviceRecord> &records,
                                   const QSet<QString> &tickedSerials, const QString &groupFilter,
                                   const NickNameLookup &nickName)
{
    DeviceListRows result;
    result.rows.reserve(records.size());
    for (const DeviceRecord &record : records) {
        if (isInGroupFilter(record.groupname, groupFilter))
            ++result.inGroupCount;
        const bool ticked = tickedSerials.contains(record.serial);
        if (record.linkStatus == LinkOffline && ticked)
            result.offlineMembers << record.serial;
        const QString alias = nickName ? nickName(record.serial) : QString();
        result.rows << entryFromRecord(record, ticked, alias);
    }
    return result;
}
