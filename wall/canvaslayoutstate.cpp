#include "wall/canvaslayoutstate.h"

#include <algorithm>

QVector<CanvasEntry> buildDeviceOrder(const QStringList &members,
                                      const QHash<QString, int> &numbers,
                                      const QSet<QString> &castingSerials)
{
    QVector<CanvasEntry> order;
    order.reserve(members.size());
    for (const QString &serial : members) {
        if (serial.isEmpty())
            continue;
        const auto number = numbers.constFind(serial);
        if (number == numbers.constEnd())
            continue;
        order.append({serial, number.value(), castingSerials.contains(serial)});
    }
    std::stable_sort(order.begin(), order.end(), [](const CanvasEntry &a, const CanvasEntry &b) {
        if (a.number != b.number)
            return a.number < b.number;
        return a.serial < b.serial;
    });
    return order;
}

QVector<CanvasEntry> buildDeviceOrder(const QStringList &members,
                                      const QVector<DeviceRecord> &records)
{
    QHash<QString, int> numbers;
    QSet<QString> castingSerials;
    numbers.reserve(records.size());
    for (const DeviceRecord &record : records) {
        numbers.insert(record.serial, record.number);
        if (record.linkStatus == LinkCasting)
            castingSerials.insert(record.serial);
    }
    return buildDeviceOrder(members, numbers, castingSerials);
}

void CanvasLayoutState::merge(const QVector<CanvasEntry> &newEntries)
{
    QHash<QString, CanvasEntry> bySerial;
    QStringList newSerials;
    bySerial.reserve(newEntries.size());
    for (const CanvasEntry &entry : newEntries) {
        if (entry.serial.isEmpty() || bySerial.contains(entry.serial))
            continue;
        bySerial.insert(entry.serial, entry);
        newSerials.append(entry.serial);
    }

    QStringList order;
    QSet<QString> placed;
    if (customOrder) {
        for (const QString &serial : qAsConst(canvasSerials)) {
            if (bySerial.contains(serial)) {
                order.append(serial);
                placed.insert(serial);
            }
        }
    }
    for (const QString &serial : qAsConst(newSerials)) {
        if (!placed.contains(serial)) {
            order.append(serial);
            placed.insert(serial);
        }
    }

    canvasSerials = order;
    entries.clear();
    entries.reserve(order.size());
    for (const QString &serial : qAsConst(order))
        entries.append(bySerial.value(serial));
    reindex();

    QStringList kept;
    for (const QString &serial : qAsConst(selection)) {
        if (positionIndex.contains(serial))
            kept.append(serial);
    }
    selection = kept;
    if (!positionIndex.contains(anchor))
        anchor.clear();
    if (canvasSerials.isEmpty())
        customOrder = false;
}

bool CanvasLayoutState::move(const QString &source, const QString &target)
{
    const auto sourceAt = positionIndex.constFind(source);
    const auto targetAt = positionIndex.constFind(target);
    if (sourceAt == positionIndex.constEnd() || targetAt == positionIndex.constEnd())
        return false;
    const int from = sourceAt.value();
    int to = targetAt.value();
    if (from == to)
        return false;
    if (from < to)
        --to; // the target's place once the source is taken out
    if (from == to)
        return false;
    canvasSerials.move(from, to);
    const CanvasEntry entry = entries.at(from);
    entries.remove(from);
    entries.insert(to, entry);
    customOrder = true;
    reindex();
    return true;
}

int CanvasLayoutState::reindex()
{
    positionIndex.clear();
    positionIndex.reserve(std::max(1, int(canvasSerials.size())));
    for (int i = 0; i < canvasSerials.size(); ++i)
        positionIndex.insert(canvasSerials.at(i), i);
    return canvasSerials.size();
}
