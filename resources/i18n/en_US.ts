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
    <name>LocalNetworkPolicy</name>
    <message>
        <source>本地出口：%1</source>
        <translation>Local egress: %1</translation>
    </message>
    <message>
        <source>当前平台尚不支持本地直连出口校验</source>
        <translation>This platform does not support the local egress check yet</translation>
    </message>
    <message>
        <source>无法读取本地路由，未启动扫描</source>
        <translation>Cannot read the local routes; the scan was not started</translation>
    </message>
    <message>
        <source>无法读取本地网卡，未启动扫描</source>
        <translation>Cannot read the local network adapters; the scan was not started</translation>
    </message>
    <message>
        <source>多个同优先级网卡</source>
        <translation>several adapters of the same priority</translation>
    </message>
    <message>
        <source>不可用网络</source>
        <translation>unavailable network</translation>
    </message>
    <message>
        <source>%1 的网络出口为 %2，未确认本地直连。为避免 VPN 误报，扫描已停止；请配置该设备范围的本地直连路由后重试。</source>
        <translation>%1 leaves through %2, not confirmed as a direct local connection. To avoid false results through a VPN the scan was stopped; set up a direct local route for this device range and try again.</translation>
    </message>
</context>
<context>
    <name>ScanRangeValidator</name>
    <message>
        <source>端口必须在 1 到 65535 之间。</source>
        <translation>The port must be between 1 and 65535.</translation>
    </message>
    <message>
        <source>开始端口不能大于结束端口。</source>
        <translation>The start port cannot be greater than the end port.</translation>
    </message>
    <message>
        <source>请输入有效的 IPv4 地址。</source>
        <translation>Please enter a valid IPv4 address.</translation>
    </message>
    <message>
        <source>开始 IP 不能大于结束 IP。</source>
        <translation>The start IP cannot be greater than the end IP.</translation>
    </message>
    <message>
        <source>该范围包含 %1 个目标，超过上限 %2。</source>
        <translation>This range holds %1 targets, more than the limit of %2.</translation>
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
    <name>WifiScanPlanBuilder</name>
    <message>
        <source>请至少勾选一个扫描范围。</source>
        <translation>Tick at least one scan range.</translation>
    </message>
    <message>
        <source>扫描目标上限配置无效。</source>
        <translation>The configured limit of scan targets is invalid.</translation>
    </message>
    <message>
        <source>第 %1 行请输入有效的 IPv4 地址。</source>
        <translation>Row %1: please enter a valid IPv4 address.</translation>
    </message>
    <message>
        <source>第 %1 行端口必须在 1 到 65535 之间。</source>
        <translation>Row %1: the port must be between 1 and 65535.</translation>
    </message>
    <message>
        <source>第 %1 行开始 IP 不能大于结束 IP。</source>
        <translation>Row %1: the start IP cannot be greater than the end IP.</translation>
    </message>
    <message>
        <source>第 %1 行开始端口不能大于结束端口。</source>
        <translation>Row %1: the start port cannot be greater than the end port.</translation>
    </message>
    <message>
        <source>第 %1 行包含 %2 个目标，超过上限 %3。</source>
        <translation>Row %1 holds %2 targets, more than the limit of %3.</translation>
    </message>
    <message>
        <source>去重后扫描目标超过上限 %1。</source>
        <translation>After removing duplicates the scan targets exceed the limit of %1.</translation>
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
