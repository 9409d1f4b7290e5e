#include "batch/taskhistoryfile.h"

#include "batch/jsonarrayfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace TaskHistoryFile {

namespace {

constexpr int maxIsoYear = 9999;

// The form Qt::ISODateWithMs reads ("2026-03-01T08:05:09.042"), built from the fields: the last
// save runs at process exit, after Qt's calendar registry, which QDateTime::toString needs, may
// be gone. An invalid time, or one outside years 0..9999, gives "".
QString timeText(const QDateTime &time)
{
    if (!time.isValid()) {
        return QString();
    }
    const QDate date = time.date();
    const QTime clock = time.time();
    if (date.year() < 0 || date.year() > maxIsoYear) {
        return QString();
    }
    const QLatin1Char zero('0');
    return QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
        .arg(date.year(), 4, 10, zero)
        .arg(date.month(), 2, 10, zero)
        .arg(date.day(), 2, 10, zero)
        .arg(clock.hour(), 2, 10, zero)
        .arg(clock.minute(), 2, 10, zero)
        .arg(clock.second(), 2, 10, zero)
        .arg(clock.msec(), 3, 10, zero);
}

QDateTime timeOf(const QJsonValue &value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

// A JSON number truncated toward zero and kept inside the target type's range.
template<typename Int> Int truncatedNumber(const QJsonValue &value, Int defaultValue)
{
    if (!value.isDouble()) {
        return defaultValue;
    }
    const double number = value.toDouble();
    constexpr double lowest = double(std::numeric_limits<Int>::min());
    constexpr double highest = double(std::numeric_limits<Int>::max());
    if (number <= lowest) {
        return std::numeric_limits<Int>::min();
    }
    if (number >= highest) {
        return std::numeric_limits<Int>::max();
    }
    return Int(number);
}

QJsonObject deviceObject(const TaskDeviceResult &device)
{
    QJsonObject object;
    object.insert(QStringLiteral("serial"), device.serial);
    object.insert(QStringLiteral("displayName"), device.displayName);
    object.insert(QStringLiteral("state"), device.state);
    object.insert(QStringLiteral("progress"), device.progress);
    object.insert(QStringLiteral("message"), device.message);
    object.insert(QStringLiteral("elapsedMs"), double(device.elapsedMs));
    return object;
}

QJsonObject taskObject(const TaskRecord &task)
{
    QJsonArray devices;
    for (const TaskDeviceResult &device : task.devices) {
        devices.append(deviceObject(device));
    }
    QJsonObject object;
    object.insert(QStringLiteral("id"), task.id);
    object.insert(QStringLiteral("type"), task.type);
    object.insert(QStringLiteral("title"), task.title);
    object.insert(QStringLiteral("detail"), task.detail);
    object.insert(QStringLiteral("state"), task.state);
    object.insert(QStringLiteral("createdAt"), timeText(task.createdAt));
    object.insert(QStringLiteral("updatedAt"), timeText(task.updatedAt));
    object.insert(QStringLiteral("devices"), devices);
    return object;
}

TaskDeviceResult deviceFrom(const QJsonObject &object)
{
    TaskDeviceResult device;
    device.serial = object.value(QStringLiteral("serial")).toString();
    const QJsonValue name = object.value(QStringLiteral("displayName"));
    device.displayName = name.isUndefined() ? device.serial : name.toString();
    device.state = truncatedNumber<int>(object.value(QStringLiteral("state")), 0);
    device.progress = truncatedNumber<int>(object.value(QStringLiteral("progress")), 0);
    device.message = object.value(QStringLiteral("message")).toString();
    device.elapsedMs = truncatedNumber<qint64>(object.value(QStringLiteral("elapsedMs")), 0);
    return device;
}

TaskRecord taskFrom(const QJsonObject &object)
{
    TaskRecord task;
    task.id = object.value(QStringLiteral("id")).toString();
    task.type = object.value(QStringLiteral("type")).toString();
    task.title = object.value(QStringLiteral("title")).toString();
    task.detail = object.value(QStringLiteral("detail")).toString();
    task.state = truncatedNumber<int>(object.value(QStringLiteral("state")), 0);
    task.createdAt = timeOf(object.value(QStringLiteral("createdAt")));
    task.updatedAt = timeOf(object.value(QStringLiteral("updatedAt")));
    const QJsonArray devices = object.value(QStringLiteral("devices")).toArray();
    for (const QJsonValue &device : devices) {
        if (device.isObject()) {
            task.devices.append(deviceFrom(device.toObject()));
        }
    }
    task.reindex();
    return task;
}

QVector<TaskRecord> fromArray(const QJsonArray &array)
{
    QVector<TaskRecord> tasks;
    tasks.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (!element.isObject()) {
            continue;
        }
        TaskRecord task = taskFrom(element.toObject());
        if (!task.id.isEmpty()) {
            tasks.append(task);
        }
    }
    return tasks;
}

} // namespace

QByteArray toJson(const QVector<TaskRecord> &tasks)
{
    QJsonArray array;
    for (const TaskRecord &task : tasks) {
        array.append(taskObject(task));
    }
    return JsonArrayFile::toJson(array);
}

bool fromJson(const QByteArray &content, QVector<TaskRecord> *tasks)
{
    const QJsonDocument document = QJsonDocument::fromJson(content);
    if (!document.isArray()) {
        tasks->clear();
        return false;
    }
    *tasks = fromArray(document.array());
    return true;
}

QVector<TaskRecord> read(const QString &path)
{
    return fromArray(JsonArrayFile::read(path));
}

} // namespace TaskHistoryFile
