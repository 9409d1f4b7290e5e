#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Phones split by what a casting action can do with them, each list in the given order.
struct CastActionSerials
{
    QStringList startable; // online: casting can be started
    QStringList stoppable; // connecting or casting: casting can be stopped
};

// A serial with the code of its device-list state for the split.
struct CastActionCode
{
    enum Code : int {
        None = 0, // offline, error or no record: neither
        Startable = 1, // online
        Connecting = 2,
        Casting = 3,
    };
    QString serial;
    int code = None;
};

// The code of a device-list link state.
int castActionCode(int linkStatus);
// Trims each serial and drops blank ones; code 1 is startable, 2 and 3 stoppable.
CastActionSerials splitCastActionSerials(const QList<CastActionCode> &serials);
