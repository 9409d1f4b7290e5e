#pragma once

// Helpers of the session tests against fake phones: session options, an observer that reads
// the fake phone's test pattern from every frame, and counts of the process's open files,
// threads and adb children.

#include "core/session/deviceobserver.h"
#include "core/session/idevice.h"
#include "core/session/sessionoptions.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "tests/fakephone/pattern/framepattern.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <unistd.h>

// A stand-in server file and the options of one phone's session.
class SessionTestSetup
{
public:
    SessionTestSetup() { FakePhoneFleet::writeStandInServer(serverFile()); }

    QString serverFile() const { return dir.filePath(QStringLiteral("scrcpy-server")); }
    QString captureFolder() const { return dir.path(); }

    lmc::SessionOptions options(const QString &serial, bool reverse = true) const
    {
        lmc::SessionOptions params;
        params.serial = serial;
        params.serverLocalPath = serverFile();
        params.reverseConnect = reverse;
        params.recordPath = captureFolder();
        return params;
    }

private:
    QTemporaryDir dir;
};

// Accepts frames at a fixed interval and reads the pattern code of each one.
class PatternObserver : public lmc::DeviceObserver
{
public:
    explicit PatternObserver(int intervalMs = 100, lmc::IDevice *session = nullptr)
        : intervalMs(intervalMs)
        , session(session)
    {
        clock.start();
    }

    bool acceptsFrames() const override { return accepting; }
    int frameIntervalMs() const override { return intervalMs; }
    void frameArrived(int width, int height, uint8_t *dataY, uint8_t *, uint8_t *, int linesizeY,
                      int, int) override
    {
        arrivalsMs.append(clock.elapsed());
        lastSize = QSize(width, height);
        // The session's frame size must already be the new one while observers are called.
        if (session && session->frameSize() != lastSize)
            ++sizeMismatches;
        fakephone::FramePatternCode code;
        if (fakephone::FramePattern::read(dataY, linesizeY, width, height, &code))
            codes.append(code);
        else
            ++unreadable;
    }

    int frames() const { return arrivalsMs.size(); }
    // The shortest gap between two deliveries from the given one on.
    qint64 shortestGap(int from = 0) const
    {
        qint64 shortest = -1;
        for (int i = qMax(1, from + 1); i < arrivalsMs.size(); ++i) {
            const qint64 gap = arrivalsMs.at(i) - arrivalsMs.at(i - 1);
            if (shortest < 0 || gap < shortest)
                shortest = gap;
        }
        return shortest;
    }
    // Every picture read was made after the one before (across the wrap of a shared loop).
    bool numbersIncrease() const
    {
        for (int i = 1; i < codes.size(); ++i) {
            if (!fakephone::FramePattern::follows(codes.at(i - 1), codes.at(i)))
                return false;
        }
        return !codes.isEmpty();
    }

    bool accepting = true;
    int intervalMs;
    QPointer<lmc::IDevice> session;
    QElapsedTimer clock;
    QList<qint64> arrivalsMs;
    QList<fakephone::FramePatternCode> codes;
    QSize lastSize;
    int unreadable = 0;
    int sizeMismatches = 0;
};

// Keeps an observer registered while it lives; the session may go first.
class ObserverRegistration
{
public:
    ObserverRegistration(lmc::IDevice *session, lmc::DeviceObserver *observer)
        : session(session)
        , observer(observer)
    {
        if (session)
            session->registerObserver(observer);
    }
    ~ObserverRegistration()
    {
        if (session)
            session->unregisterObserver(observer);
    }
    ObserverRegistration(const ObserverRegistration &) = delete;
    ObserverRegistration &operator=(const ObserverRegistration &) = delete;

private:
    QPointer<lmc::IDevice> session;
    lmc::DeviceObserver *observer;
};

namespace processcount {

inline int entries(const QString &path, const QStringList &skipNames = {})
{
    int count = 0;
    const QStringList names = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (!skipNames.isEmpty()) {
            QFile comm(path + QLatin1Char('/') + name + QStringLiteral("/comm"));
            if (comm.open(QIODevice::ReadOnly)
                && skipNames.contains(QString::fromUtf8(comm.readAll()).trimmed()))
                continue;
        }
        ++count;
    }
    return count;
}

inline int openFiles()
{
    return entries(QStringLiteral("/proc/self/fd"));
}

// Threads of the process, leaving out the workers of thread pools, which come and go with
// their idle time-out.
inline int threads()
{
    return entries(QStringLiteral("/proc/self/task"), {QStringLiteral("Thread (pooled)")});
}

// Running child processes of this process whose program is adb.
inline QStringList adbChildren()
{
    QStringList found;
    const QString self = QString::number(getpid());
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : pids) {
        bool numeric = false;
        pid.toInt(&numeric);
        if (!numeric)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(stat.readAll());
        // pid (comm) state ppid ...
        const int close = text.lastIndexOf(QLatin1Char(')'));
        const QString comm = text.mid(text.indexOf(QLatin1Char('(')) + 1,
                                      close - text.indexOf(QLatin1Char('(')) - 1);
        const QStringList rest = text.mid(close + 2).split(QLatin1Char(' '));
        if (rest.value(1) == self && comm == QLatin1String("adb") && rest.value(0) != "Z")
            found.append(pid);
    }
    return found;
}

} // namespace processcount

// How many entries of a phone's log have the field equal to the value.
inline int countLog(const QList<QJsonObject> &entries, const QString &field, const QString &value)
{
    int count = 0;
    for (const QJsonObject &entry : entries) {
        if (entry.value(field).toString() == value)
            ++count;
    }
    return count;
}
