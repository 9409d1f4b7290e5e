#include "wall/castactions.h"

#include "roster/devicelist.h"

int castActionCode(int linkStatus)
{
    switch (linkStatus) {
    case LinkConnecting:
        return CastActionCode::Connecting;
    case LinkCasting:
        return CastActionCode::Casting;
    case LinkOnline:
        return CastActionCode::Startable;
    default:
        return CastActionCode::None;
    }
}

CastActionSerials splitCastActionSerials(const QList<CastActionCode> &serials)
{
    CastActionSerials split;
    for (const CastActionCode &entry : serials) {
        const QString serial = entry.serial.trimmed();
        if (serial.isEmpty())
            continue;
        if (entry.code == CastActionCode::Startable)
            split.startable.append(serial);
        else if (entry.code == CastActionCode::Connecting || entry.code == CastActionCode::Casting)
            split.stoppable.append(serial);
    }
    return split;
}
