#include "batch/scheduledtasklist.h"

#include "batch/jsonarrayfile.h"
#include "core/session/settingsstore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QUuid>

namespace {

const char *const translationContext = "ScheduledTaskDialog";
const QString fileName = QStringLiteral("scheduled-tasks.json");
const QString statePending = QStringLiteral("pending");
const QString stateSubmitted = QStringLiteral("submitted");
const QString stateInvalid = QStringLiteral("invalid");
const QString repeatDaily = QStringLiteral("daily");
const QString repeatWeekly = QStringLiteral("weekly");
constexpr int daysPerWeek = 7;

QString text(const char *source)
{
    return QCoreApplication::translate(translationContext, source);
}

QString timeText(const QDateTime &time)
{
    return time.toString(Qt::ISODateWithMs);
}

QDateTime timeOf(const QJsonValue &value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

} // namespace

QDateTime nextScheduledRun(const QDateTime &base, const QString &repeat, const QDateTime &now)
{
    if (!base.isValid() || !now.isValid() || (repeat != repeatDaily && repeat != repeatWeekly)) {
        return QDateTime();
    }
    const qint64 stepDays = repeat == repeatDaily ? 1 : daysPerWeek;
    // Every candidate is counted from the base, so a step moved by a gap does not drag the
    // later ones along; the count starts just before today to skip a long absence at once.
    qint64 steps = qMax<qint64>(1, base.date().daysTo(now.date()) / stepDays - 1);
    for (;; ++steps) {
        const QDate day = base.date().addDays(steps * stepDays);
        if (!day.isValid()) {
            return QDateTime();
        }
        QDateTime candidate = base; // keeps the clock time and the time spec
        candidate.setDate(day);
        if (!candidate.isValid() || candidate.time() != base.time()) {
            continue; // in a gap of the local time
        }
        if (candidate > now) {
            return candidate;
        }
    }
}

QString ScheduledTaskList::defaultFilePath()
{
    const lmc::SettingsStore *store = lmc::settingsStore();
    const QString folder = store ? store->dataFolderPath() : QString();
    if (folder.isEmpty()) {
        qWarning() << "No data folder for the scheduled tasks; they are kept in memory only";
        return QString();
    }
    return QDir(folder).filePath(fileName);
}

ScheduledTaskList::ScheduledTaskList(const QString &filePath, Clock clock)
    : m_filePath(filePath)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
    if (!m_filePath.isEmpty()) {
        m_entries = JsonArrayFile::read(m_filePath);
    }
}

QJsonObject ScheduledTaskList::entry(int row) const
{
    return row >= 0 && row < count() ? m_entries.at(row).toObject() : QJsonObject();
}

QString ScheduledTaskList::create(const QString &name, const QString &type, const QString &payload,
                                  const QString &repeat, const QDateTime &time,
                                  const QStringList &serials)
{
    const QString trimmedName = name.trimmed();
    const QString trimmedPayload = payload.trimmed();
    if (trimmedName.isEmpty() || trimmedPayload.isEmpty() || serials.isEmpty()) {
        return text(QT_TRANSLATE_NOOP("ScheduledTaskDialog", "请填写名称、执行内容并选择设备。"));
    }
    if (!time.isValid() || time <= m_clock()) {
        return text(QT_TRANSLATE_NOOP("ScheduledTaskDialog", "执行时间必须晚于当前时间。"));
    }
    QJsonObject entry;
    entry.insert(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
    entry.insert(QStringLiteral("name"), trimmedName);
    entry.insert(QStringLiteral("type"), type);
    entry.insert(QStringLiteral("payload"), trimmedPayload);
    entry.insert(QStringLiteral("time"), timeText(time));
    entry.insert(QStringLiteral("repeat"), repeat);
    entry.insert(QStringLiteral("state"), statePending);
    entry.insert(QStringLiteral("devices"), QJsonArray::fromStringList(serials));
    m_entries.append(entry);
    save();
    return QString();
}

bool ScheduledTaskList::remove(int row)
{
    if (row < 0 || row >= count()) {
        return false;
    }
    m_entries.removeAt(row);
    save();
    return true;
}

std::optional<ScheduledRun> ScheduledTaskList::runOf(int row) const
{
    if (row < 0 || row >= count()) {
        return std::nullopt;
    }
    ScheduledRun run = runFrom(entry(row));
    if (run.serials.isEmpty()) {
        return std::nullopt;
    }
    return run;
}

bool ScheduledTaskList::checkDue(const std::function<void(const ScheduledRun &)> &start)
{
    const QDateTime now = m_clock();
    bool changed = false;
    for (int row = 0; row < count(); ++row) {
        QJsonObject entry = m_entries.at(row).toObject();
        if (entry.value(QStringLiteral("state")).toString() != statePending) {
            continue;
        }
        const QDateTime time = timeOf(entry.value(QStringLiteral("time")));
        if (!time.isValid()) {
            entry.insert(QStringLiteral("state"), stateInvalid);
            entry.insert(QStringLiteral("error"),
                         text(QT_TRANSLATE_NOOP("ScheduledTaskDialog", "执行时间无效")));
        } else if (now < time) {
            continue;
        } else {
            const ScheduledRun run = runFrom(entry);
            // A hand-made entry without phones would make a task without rows that never ends.
            if (!run.serials.isEmpty()) {
                start(run);
            }
            const QString repeat = entry.value(QStringLiteral("repeat")).toString();
            const QDateTime next = nextScheduledRun(time, repeat, now);
            if (next.isValid()) {
                entry.insert(QStringLiteral("time"), timeText(next));
            } else {
                entry.insert(QStringLiteral("state"), stateSubmitted);
            }
        }
        m_entries.replace(row, entry);
        changed = true;
    }
    if (changed) {
        save();
    }
    return changed;
}

bool ScheduledTaskList::save() const
{
    if (m_filePath.isEmpty()) {
        return false;
    }
    QString error;
    if (!JsonArrayFile::write(m_filePath, JsonArrayFile::toJson(m_entries), &error)) {
        qWarning() << "Failed to save the scheduled tasks" << m_filePath << ":" << error;
        return false;
    }
    return true;
}

ScheduledRun ScheduledTaskList::runFrom(const QJsonObject &entry)
{
    ScheduledRun run;
    run.type = entry.value(QStringLiteral("type")).toString();
    run.payload = entry.value(QStringLiteral("payload")).toString();
    const QJsonArray devices = entry.value(QStringLiteral("devices")).toArray();
    for (const QJsonValue &device : devices) {
        const QString serial = device.toString();
        if (!serial.isEmpty()) {
            run.serials.append(serial);
        }
    }
    run.title = text(QT_TRANSLATE_NOOP("ScheduledTaskDialog", "定时任务：%1"))
                    .arg(entry.value(QStringLiteral("name")).toString());
    return run;
}
