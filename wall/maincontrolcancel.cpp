#include "wall/maincontrolcancel.h"

#include "core/session/idevice.h"
#include "wall/groupcontroller.h"

MainControlCancel::MainControlCancel(GroupController *group, SerialQuery mainControlSerial,
                                     MainControlSwitch setMainControlDevice)
    : group(group)
    , mainControlSerial(std::move(mainControlSerial))
    , setMainControlDevice(std::move(setMainControlDevice))
{ }

void MainControlCancel::onMainControlCancelled(const QString &serial) const
{
    const QString trimmed = serial.trimmed();
    if (trimmed.isEmpty() || !group)
        return;
    const bool remembered = mainControlSerial && mainControlSerial() == trimmed;
    const QPointer<lmc::IDevice> device = group->session(trimmed);
    if (remembered || (device && device->isMainControl())) {
        if (setMainControlDevice)
            setMainControlDevice(QString());
        return;
    }
    group->clearWindowMark(trimmed);
}
