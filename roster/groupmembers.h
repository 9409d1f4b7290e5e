#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

// The part of group control the device list reads and changes: the phones ticked in the sidebar
// (the members, which the wall shows). Group control lives above the roster, so the roster sees
// it only through this interface; groupMembersOf() adapts the process's controller. GUI thread.
class GroupMembers
{
public:
    virtual ~GroupMembers() = default;

    // The members in the order they were added.
    virtual QStringList memberSerials() const = 0;
    virtual int memberCount() const = 0;
    virtual bool containsDevice(const QString &serial) const = 0;
    // Adds the serials that are not members yet, announcing the change once.
    virtual void addDevices(const QStringList &serials) = 0;
    // Removes the members among the serials, announcing the change once.
    virtual void removeDevices(const QStringList &serials) = 0;
    // Removes every serial of removed, then adds every serial of added, announcing the change
    // once.
    virtual void updateDevices(const QStringList &added, const QStringList &removed) = 0;
};

// Adapts any group controller with these member operations (GroupController does). A controller
// that is gone has no members and ignores changes.
template<class Controller> class GroupMembersOf : public GroupMembers
{
public:
    explicit GroupMembersOf(Controller *controller)
        : m_controller(controller)
    { }

    QStringList memberSerials() const override
    {
        return m_controller ? m_controller->memberSerials() : QStringList();
    }
    int memberCount() const override { return m_controller ? m_controller->memberCount() : 0; }
    bool containsDevice(const QString &serial) const override
    {
        return m_controller && m_controller->containsDevice(serial);
    }
    void addDevices(const QStringList &serials) override
    {
        if (m_controller)
            m_controller->addDevices(serials);
    }
    void removeDevices(const QStringList &serials) override
    {
        if (m_controller)
            m_controller->removeDevices(serials);
    }
    void updateDevices(const QStringList &added, const QStringList &removed) override
    {
        if (m_controller)
            m_controller->updateDevices(added, removed);
    }

private:
    QPointer<Controller> m_controller;
};

template<class Controller> std::unique_ptr<GroupMembers> groupMembersOf(Controller *controller)
{
    return std::make_unique<GroupMembersOf<Controller>>(controller);
}
