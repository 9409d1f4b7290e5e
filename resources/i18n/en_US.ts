<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>DeviceList</name>
    <message>
        <source>请先勾选设备并选择有效分组。</source>
        <translation>Select devices first, then choose a valid group.</translation>
    </message>
    <message>
        <source>勾选设备已变化，请重新操作。</source>
        <translation>The checked device has changed, please try again.</translation>
    </message>
</context>
<context>
    <name>GroupManager</name>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>全部(%1台)</source>
        <translation>All (%1 devices)</translation>
    </message>
    <message>
        <source>未分组</source>
        <translation>Not grouped</translation>
    </message>
    <message>
        <source>未分组(%1台)</source>
        <translation>Not grouped (%1 devices)</translation>
    </message>
    <message>
        <source>%1(%2台)</source>
        <translation>%1 (%2 units)</translation>
    </message>
</context>
<context>
    <name>VantuLanguage</name>
    <message>
        <source>跟随系统</source>
        <translation>Follow system</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>Simplified Chinese</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Tiếng Việt</source>
        <translation>Vietnamese</translation>
    </message>
</context>
<context>
    <name>WorkbenchTheme</name>
    <message>
        <source>深色</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>主题已切换，但无法写入配置文件；重新启动后可能恢复为上一次主题。</source>
        <translation>Theme switched, but the configuration file could not be written. It may revert after restart.</translation>
    </message>
</context>
</TS>
