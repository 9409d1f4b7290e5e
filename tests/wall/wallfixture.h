#pragma once

// A roster in a temporary folder and a membership whose calls check that the roster's lock is
// free, for the tests of the wall object.

#include "roster/devicelist.h"
#include "wall/wallmembership.h"

#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class TestRoster
{
public:
    TestRoster()
        : list(dir.filePath(QStringLiteral("dlist.db")))
    { }

    // Adds the serials in order (numbers 0, 1, ...) in the given state.
    void add(const QStringList &serials, int status = LinkOnline)
    {
        for (const QString &serial : serials) {
            list.addRecord(serial);
            list.setLinkStatus(serial, status);
        }
    }

    QTemporaryDir dir;
    DeviceList list;
};

class TestMembership : public WallMembership
{
public:
    explicit TestMembership(DeviceList *roster = nullptr)
        : roster(roster)
    { }

    QStringList memberSerials() const override
    {
        noteLock();
        return members;
    }
    void setTargetSerials(const QStringList &serials) override
    {
        noteLock();
        targets = serials;
        ++targetCalls;
    }

    QStringList members;
    QStringList targets;
    int targetCalls = 0;
    mutable int lockedCalls = 0; // calls made while the roster's lock was held

private:
    void noteLock() const
    {
        if (!roster)
            return;
        if (roster->mutex().tryLock())
            roster->mutex().unlock();
        else
            ++lockedCalls;
    }

    DeviceList *roster;
};
