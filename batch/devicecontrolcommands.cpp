#include "batch/devicecontrolcommands.h"

#include "batch/vxadbcmd.h"
#include "widgets/adbcommandpresets.h"
#include "widgets/vxmsgbox.h"

#include <QCoreApplication>

namespace {

const QString confirmPrefix = QStringLiteral("confirm:");
const QString powerOffKey = QStringLiteral("关机");
const QString restartKey = QStringLiteral("重启");
const QString wirelessOnKey = QStringLiteral("开启无线");

QString mainwinText(const char *text)
{
    return QCoreApplication::translate("mainwin", text);
}

} // namespace

DeviceControlCommands::DeviceControlCommands(vxAdbCmd *console, DeviceCommandHost host,
                                             QObject *parent)
    : QObject(parent)
    , m_console(console)
    , m_host(std::move(host))
{ }

QString DeviceControlCommands::addressesFor(const QString &key, const QStringList &serials) const
{
    if (key != wirelessOnKey || !m_host.networkAddress) {
        return QString();
    }
    QStringList addresses;
    for (const QString &serial : serials) {
        addresses.append(m_host.networkAddress(serial));
    }
    return addresses.join(QLatin1Char(','));
}

void DeviceControlCommands::runDeviceCommand(const QString &key, const QVariant &command)
{
    const QStringList serials = m_host.tickedSerials ? m_host.tickedSerials() : QStringList();
    if (serials.isEmpty()) {
        vxMsgBox::inform(
            m_host.window, mainwinText(QT_TRANSLATE_NOOP("mainwin", "ADB 工具")),
            mainwinText(QT_TRANSLATE_NOOP("mainwin", "请先在左侧勾选至少一台在线设备。")),
            QCoreApplication::translate("vxMsgBox", "知道了"));
        return;
    }
    if (key == powerOffKey || key == restartKey) {
        const QString label = key == powerOffKey
            ? mainwinText(QT_TRANSLATE_NOOP("mainwin", "关机"))
            : mainwinText(QT_TRANSLATE_NOOP("mainwin", "重启"));
        if (!vxMsgBox::confirm(
                m_host.window, mainwinText(QT_TRANSLATE_NOOP("mainwin", "确认%1")).arg(label),
                QCoreApplication::translate("mainwin",
                                            "将对当前选中的 %n 台设备执行“%1”，是否继续？", nullptr,
                                            int(serials.size()))
                    .arg(label),
                label, mainwinText(QT_TRANSLATE_NOOP("mainwin", "取消")), true)) {
            return;
        }
    }
    if (m_console) {
        m_console->runCommand(serials, AdbCommandPresets::label(key), command.toString(),
                              addressesFor(key, serials));
    }
}

void DeviceControlCommands::runPresetCommand(const QString &key, const QString &command)
{
    const QStringList serials = m_host.tickedSerials ? m_host.tickedSerials() : QStringList();
    if (serials.isEmpty() || !m_console) {
        return;
    }
    m_console->runCommand(serials, AdbCommandPresets::label(key), command,
                          addressesFor(key, serials));
}

void DeviceControlCommands::runCanvasQuickAction(const QString &command)
{
    QString text = command;
    const bool confirm = text.startsWith(confirmPrefix);
    if (confirm) {
        text = text.mid(confirmPrefix.size());
    }
    const QStringList serials = m_host.wallSelection ? m_host.wallSelection() : QStringList();
    if (serials.isEmpty()) {
        vxMsgBox::inform(m_host.window, mainwinText(QT_TRANSLATE_NOOP("mainwin", "快捷操作")),
                         mainwinText(QT_TRANSLATE_NOOP("mainwin", "请先在画布框选至少一台设备。")),
                         QCoreApplication::translate("vxMsgBox", "知道了"));
        return;
    }
    if (confirm
        && !vxMsgBox::confirm(m_host.window, mainwinText(QT_TRANSLATE_NOOP("mainwin", "确认重启")),
                              QCoreApplication::translate("mainwin",
                                                          "将重启当前选中的 %n 台设备，是否继续？",
                                                          nullptr, int(serials.size())),
                              mainwinText(QT_TRANSLATE_NOOP("mainwin", "重启设备")),
                              mainwinText(QT_TRANSLATE_NOOP("mainwin", "取消")), true)) {
        return;
    }
    if (m_console) {
        m_console->runCommand(serials, mainwinText(QT_TRANSLATE_NOOP("mainwin", "快捷操作")), text,
                              QString());
    }
}
