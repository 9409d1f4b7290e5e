#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The next run of a repeating entry: base moved on by whole steps of 1 ("daily") or 7
// ("weekly") local calendar days at the same clock time until it is later than now. A step that
// lands in a gap of the local time (a spring change of daylight saving) is skipped, so the entry
// keeps its clock time. Invalid when base or now is invalid or repeat is neither rule.
QDateTime nextScheduledRun(const QDateTime &base, const QString &repeat, const QDateTime &now);

// One run an entry asks for: started by the main window as an ADB command run, a text
// distribution or a script run.
struct ScheduledRun
{
    QString type; // "adb", "text" or "script"
    QString payload;
    QStringList serials;
    QString title; // "定时任务：<name>"
};

// The list of scheduled jobs in "scheduled-tasks.json", one entry object per job (keys "id",
// "name", "type", "payload", "time", "repeat", "state", "devices" and, on entries the due check
// made invalid, "error"). The whole list is held in memory and the whole file written after
// every change, indented by four spaces with alphabetical keys. GUI-free; the scheduled-task
// window shows it and runs checkDue every second.
class ScheduledTaskList
{
public:
    using Clock = std::function<QDateTime()>;

    // "scheduled-tasks.json" in the data folder of the settings hook; empty (the list is then
    // kept in memory only) when the hook gives none.
    static QString defaultFilePath();

    // Loads the file; a missing or damaged one gives an empty list (a damaged one is kept aside
    // as "<file>.corrupt-<yyyyMMdd-hhmmss>"). The clock gives the current local time (the
    // system's when not given).
    explicit ScheduledTaskList(const QString &filePath, Clock clock = Clock());

    QString filePath() const { return m_filePath; }
    QJsonArray entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    QJsonObject entry(int row) const;

    // Appends a pending entry and saves. Refused, with the message to show, when name, payload
    // (both trimmed) or serials are missing, or when time is not later than now; "" on success.
    QString create(const QString &name, const QString &type, const QString &payload,
                   const QString &repeat, const QDateTime &time, const QStringList &serials);

    // Removes the entry and saves; false, and nothing changes, for a row outside the list.
    bool remove(int row);

    // The run of the entry whatever its state, the entry and the file left as they are ("execute
    // now"); none for a row outside the list or an entry without devices.
    std::optional<ScheduledRun> runOf(int row) const;

    // The due check: in list order, each pending entry whose time has come is handed to start
    // (unless it has no devices) and then becomes "submitted", or, when it repeats, moves to its
    // next run; a pending entry with an unreadable time becomes "invalid" with "error"
    // "执行时间无效". Saves when anything changed, and returns whether it did.
    bool checkDue(const std::function<void(const ScheduledRun &)> &start);

    // Writes the whole list; false (with a warning) when it could not be written.
    bool save() const;

private:
    static ScheduledRun runFrom(const QJsonObject &entry);

    const QString m_filePath;
    const Clock m_clock;
    QJsonArray m_entries;
};
