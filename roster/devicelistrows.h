#pragma once

#include "roster/devicelist.h"
#include "roster/devicelistmodel.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The sidebar rows of one roster snapshot, and what the rebuild learns while making them.
struct DeviceListRows
{
    QVector<DeviceListEntry> rows; // one per record, in roster order
    int inGroupCount = 0; // records of any link state in the group filter
    QStringList offlineMembers; // ticked serials whose record is offline, in roster order
};

// The nickname of a serial (the rows' alias before trimming).
using NickNameLookup = std::function<QString(const QString &serial)>;

// Empty or "全部": every record; "未分组": records without a group; else exact membership.
bool isInGroupFilter(const QStringList &groups, const QString &groupFilter);
// A link state as the list shows it: casting only for a ticked phone, online for an unticked one;
// unknown states show offline.
int listStatusOf(int linkStatus, bool ticked);
// The port text as an unsigned 16-bit decimal number, 0 when it is not one.
quint16 portNumber(const QString &text);

DeviceListEntry entryFromRecord(const DeviceRecord &record, bool ticked, const QString &nickName);
DeviceListRows buildDeviceListRows(const QVector<DeviceRecord> &records,
                                   const QSet<QString> &tickedSerials, const QString &groupFilter,
                                   const NickNameLookup &nickName);
