#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class vxAdbCmd;
class QWidget;

// What the device-control handlers need of the main window: its widget (the parent of their
// message boxes), the ticked phones of the device list, the wall selection and a phone's network
// address from its roster record.
struct DeviceCommandHost
{
    QWidget *window = nullptr;
    std::function<QStringList()> tickedSerials;
    std::function<QStringList()> wallSelection;
    std::function<QString(const QString &serial)> networkAddress;
};

// The main window's device-control commands: the quick-command window's buttons (the ticked
// phones, asking first for power off and restart), the "常用命令" menu of the ticked phones (at
// once) and the toolbar's quick actions (the wall selection, asking first for a command with the
// prefix "confirm:"). Each hands one run to the console, which checks the rest. GUI thread.
class DeviceControlCommands : public QObject
{
    Q_OBJECT

public:
    DeviceControlCommands(vxAdbCmd *console, DeviceCommandHost host, QObject *parent = nullptr);

public Q_SLOTS:
    // vxBtnBox2::btnClick (a preset) and btnClick2 (a favourite).
    void runDeviceCommand(const QString &key, const QVariant &command);
    // An action of the "常用命令" menu.
    void runPresetCommand(const QString &key, const QString &command);
    // The toolbar's quick-action menu and its restart button ("confirm:shell reboot").
    void runCanvasQuickAction(const QString &command);

private:
    // The ticked phones' addresses joined with "," for "开启无线", else empty.
    QString addressesFor(const QString &key, const QStringList &serials) const;

    QPointer<vxAdbCmd> m_console;
    DeviceCommandHost m_host;
};
