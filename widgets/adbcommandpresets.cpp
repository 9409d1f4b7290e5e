#include "widgets/adbcommandpresets.h"

#include <QCoreApplication>

namespace {

struct Preset
{
    const char *name;
    const char *command;
};

const Preset presets[] = {
    {QT_TRANSLATE_NOOP("AdbCommandPresets", "截图"), "shell screencap -p /sdcard/screenshot.png"},
    {QT_TRANSLATE_NOOP("AdbCommandPresets", "亮屏"), "shell input keyevent 224"},
    {QT_TRANSLATE_NOOP("AdbCommandPresets", "息屏"), "shell input keyevent 223"},
    {QT_TRANSLATE_NOOP("AdbCommandPresets", "电源"), "shell input keyevent 26"},
    {QT_TRANSLATE_NOOP("AdbCommandPresets", "关机"), "shell reboot -p"},
    {QT_TRANSLATE_NOOP("AdbCommandPresets", "重启"), "shell reboot"},
    {QT_TRANSLATE_NOOP("AdbCommandPresets", "开启无线"), "tcpip 5555"},
    // The console runs it as "adb disconnect <serial>", for network phones only.
    {QT_TRANSLATE_NOOP("AdbCommandPresets", "关闭无线"), "disconnect"},
};

} // namespace

namespace AdbCommandPresets {

QStringList names()
{
    QStringList result;
    for (const Preset &preset : presets) {
        result.append(QString::fromUtf8(preset.name));
    }
    return result;
}

QStringList commands()
{
    QStringList result;
    for (const Preset &preset : presets) {
        result.append(QString::fromLatin1(preset.command));
    }
    return result;
}

bool isPresetName(const QString &name)
{
    for (const Preset &preset : presets) {
        if (name == QString::fromUtf8(preset.name)) {
            return true;
        }
    }
    return false;
}

QString label(const QString &name)
{
    for (const Preset &preset : presets) {
        if (name == QString::fromUtf8(preset.name)) {
            return QCoreApplication::translate("AdbCommandPresets", preset.name);
        }
    }
    return name;
}

} // namespace AdbCommandPresets
