#pragma once

#include "wall/groupcontroller.h"
#include "wall/wallmembership.h"

#include <QPointer>

// The wall's membership over group control: its members and its targets. Once the controller
// is gone the wall has no members and hands its selection nowhere.
class GroupMembership : public WallMembership
{
public:
    explicit GroupMembership(GroupController *group)
        : group(group)
    { }

    QStringList memberSerials() const override
    {
        return group ? group->memberSerials() : QStringList();
    }
    void setTargetSerials(const QStringList &serials) override
    {
        if (group)
            group->setTargetSerials(serials);
    }

private:
    QPointer<GroupController> group;
};
