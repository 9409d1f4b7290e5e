#include "wall/devicewindowtargeting.h"

#include "core/session/idevice.h"
#include "core/session/idevicemanage.h"
#include "core/session/settingsstore.h"
#include "roster/devicelist.h"
#include "roster/sidebarlist.h"
#include "views/videoform.h"
#include "wall/groupcontroller.h"

#include <QMutexLocker>

namespace {

struct PhoneFacts
{
    int number = 0;
    bool wireless = false;
};

PhoneFacts factsOf(DeviceList *roster, const QString &serial)
{
    PhoneFacts facts;
    if (!roster)
        return facts;
    QMutexLocker lock(&roster->mutex());
    const DeviceRecord &record = roster->record(serial);
    facts.number = record.number;
    facts.wireless = record.isWiFi;
    return facts;
}

void showAndActivate(VideoForm *window)
{
    window->setVisible(true);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

int castingStepRow(const QVector<DeviceListEntry> &rows, const QString &current, CastingStep step)
{
    int from = -1;
    for (int row = 0; row < rows.size() && from < 0; ++row) {
        if (rows.at(row).serial == current)
            from = row;
    }
    const bool forward = step == CastingStep::Next;
    if (from < 0)
        from = forward ? -1 : rows.size();
    for (int row = forward ? from + 1 : from - 1; row >= 0 && row < rows.size();
         row += forward ? 1 : -1) {
        if (rows.at(row).status == DeviceListStatus::Casting)
            return row;
    }
    return -1;
}

DeviceWindowTargeting::DeviceWindowTargeting(GroupController *group, DeviceList *roster,
                                             lmc::IDeviceManage *sessions, QObject *parent)
    : QObject(parent)
    , m_group(group)
    , m_roster(roster)
    , m_fixedSessions(sessions)
    , m_followsInstance(sessions == nullptr)
{ }

lmc::IDeviceManage *DeviceWindowTargeting::sessions() const
{
    return m_followsInstance ? lmc::IDeviceManage::instance() : m_fixedSessions.data();
}

void DeviceWindowTargeting::setRows(RowCount count, RowAt rowAt)
{
    m_rowCount = std::move(count);
    m_rowAt = std::move(rowAt);
}

void DeviceWindowTargeting::followSidebar(SidebarList *list)
{
    QPointer<SidebarList> guarded(list);
    setRows([guarded] { return guarded ? guarded->proxy()->rowCount() : 0; },
            [guarded](int row) { return guarded ? guarded->deviceRowAt(row) : DeviceListEntry(); });
}

void DeviceWindowTargeting::openDeviceWindow(const QString &serial)
{
    VideoForm *window = m_group ? m_group->deviceForm() : nullptr;
    if (!window || serial.isEmpty())
        return;
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);

    const PhoneFacts facts = factsOf(m_roster, serial);
    if (window->serial() == serial) {
        window->setDeviceIndex(QString::number(facts.number));
        showAndActivate(window);
        return;
    }

    lmc::IDeviceManage *manager = sessions();
    if (manager && !window->serial().isEmpty()) {
        if (QPointer<lmc::IDevice> previous = manager->device(window->serial())) {
            previous->unregisterObserver(window);
            previous->setUserData(nullptr);
        }
    }
    window->setSerial(serial);
    window->setDeviceIndex(QString::number(facts.number));
    window->setDeviceName(lmc::storedDeviceNickName(serial), serial);
    window->setFpsVisible(false);
    window->setWireless(facts.wireless);
    showAndActivate(window);
    QPointer<lmc::IDevice> session;
    if (manager)
        session = manager->device(serial);
    if (session) {
        session->setUserData(window);
        session->registerObserver(window);
        session->requestFrameRefresh();
    }
}

void DeviceWindowTargeting::previousCastingDevice(const QString &serialCurrent)
{
    step(serialCurrent, CastingStep::Previous);
}

void DeviceWindowTargeting::nextCastingDevice(const QString &serialCurrent)
{
    step(serialCurrent, CastingStep::Next);
}

void DeviceWindowTargeting::step(const QString &current, CastingStep direction)
{
    if (!m_rowCount || !m_rowAt)
        return;
    QVector<DeviceListEntry> rows;
    const int count = m_rowCount();
    rows.reserve(count);
    for (int row = 0; row < count; ++row)
        rows.append(m_rowAt(row));
    const int target = castingStepRow(rows, current, direction);
    if (target < 0)
        return;
    const QString serial = rows.at(target).serial;
    if (m_opener)
        m_opener(serial);
    else
        openDeviceWindow(serial);
}
