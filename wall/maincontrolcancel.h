#pragma once

#include <QString>

#include <functional>

class GroupController;

// The main window's answer to the device window's main-control cancel. It is handed the main
// window's remembered main-control serial and the main window's switch of the main-control
// phone, which takes an empty serial to leave no phone main control. GUI thread only.
class MainControlCancel
{
public:
    using SerialQuery = std::function<QString()>;
    using MainControlSwitch = std::function<void(const QString &serial)>;

    MainControlCancel(GroupController *group, SerialQuery mainControlSerial,
                      MainControlSwitch setMainControlDevice);

    // Clears main control for every phone when the serial is the remembered main-control phone
    // or its session is flagged main control; otherwise only switches the device window's
    // button off when the window shows that serial. An empty serial does nothing.
    void onMainControlCancelled(const QString &serial) const;

private:
    GroupController *group;
    SerialQuery mainControlSerial;
    MainControlSwitch setMainControlDevice;
};
