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
    <name>TaskCenter</name>
    <message>
        <source>用户取消</source>
        <translation>User cancelled</translation>
    </message>
    <message>
        <source>等待重试失败设备</source>
        <translation>Waiting to retry failed devices</translation>
    </message>
    <message>
        <source>等待中</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>执行中</source>
        <translation>Executing</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>部分失败</source>
        <translation>Partial failure</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>上次客户端退出时任务尚未完成，可重试失败设备</source>
        <translation>The task was not completed when the client last exited; the failed devices can be retried</translation>
    </message>
    <message>
        <source>客户端退出导致任务中断</source>
        <translation>The task was interrupted because the client exited</translation>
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
