#pragma once

#include <QString>
#include <QStringList>

// The eight built-in device-control presets. Their names are Chinese in every language and are
// shown through the translation context "AdbCommandPresets".
namespace AdbCommandPresets {

// The names, in display order: 截图 亮屏 息屏 电源 关机 重启 开启无线 关闭无线.
QStringList names();
// The adb argument lines of the names, in the same order.
QStringList commands();
// True for one of the eight names.
bool isPresetName(const QString &name);
// The translated label of a preset name; any other text unchanged.
QString label(const QString &name);

} // namespace AdbCommandPresets
