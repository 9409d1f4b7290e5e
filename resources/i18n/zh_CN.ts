<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>DeviceList</name>
    <message>
        <source>请先勾选设备并选择有效分组。</source>
        <translation>请先勾选设备并选择有效分组。</translation>
    </message>
    <message>
        <source>勾选设备已变化，请重新操作。</source>
        <translation>勾选设备已变化，请重新操作。</translation>
    </message>
</context>
<context>
    <name>GroupManager</name>
    <message>
        <source>全部</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>全部(%1台)</source>
        <translation>全部(%1台)</translation>
    </message>
    <message>
        <source>未分组</source>
        <translation>未分组</translation>
    </message>
    <message>
        <source>未分组(%1台)</source>
        <translation>未分组(%1台)</translation>
    </message>
    <message>
        <source>%1(%2台)</source>
        <translation>%1(%2台)</translation>
    </message>
</context>
<context>
    <name>LocalNetworkPolicy</name>
    <message>
        <source>本地出口：%1</source>
        <translation>本地出口：%1</translation>
    </message>
    <message>
        <source>当前平台尚不支持本地直连出口校验</source>
        <translation>当前平台尚不支持本地直连出口校验</translation>
    </message>
    <message>
        <source>无法读取本地路由，未启动扫描</source>
        <translation>无法读取本地路由，未启动扫描</translation>
    </message>
    <message>
        <source>无法读取本地网卡，未启动扫描</source>
        <translation>无法读取本地网卡，未启动扫描</translation>
    </message>
    <message>
        <source>多个同优先级网卡</source>
        <translation>多个同优先级网卡</translation>
    </message>
    <message>
        <source>不可用网络</source>
        <translation>不可用网络</translation>
    </message>
    <message>
        <source>%1 的网络出口为 %2，未确认本地直连。为避免 VPN 误报，扫描已停止；请配置该设备范围的本地直连路由后重试。</source>
        <translation>%1 的网络出口为 %2，未确认本地直连。为避免 VPN 误报，扫描已停止；请配置该设备范围的本地直连路由后重试。</translation>
    </message>
</context>
<context>
    <name>ScanRangeValidator</name>
    <message>
        <source>端口必须在 1 到 65535 之间。</source>
        <translation>端口必须在 1 到 65535 之间。</translation>
    </message>
    <message>
        <source>开始端口不能大于结束端口。</source>
        <translation>开始端口不能大于结束端口。</translation>
    </message>
    <message>
        <source>请输入有效的 IPv4 地址。</source>
        <translation>请输入有效的 IPv4 地址。</translation>
    </message>
    <message>
        <source>开始 IP 不能大于结束 IP。</source>
        <translation>开始 IP 不能大于结束 IP。</translation>
    </message>
    <message>
        <source>该范围包含 %1 个目标，超过上限 %2。</source>
        <translation>该范围包含 %1 个目标，超过上限 %2。</translation>
    </message>
</context>
<context>
    <name>TaskCenter</name>
    <message>
        <source>用户取消</source>
        <translation>用户取消</translation>
    </message>
    <message>
        <source>等待重试失败设备</source>
        <translation>等待重试失败设备</translation>
    </message>
    <message>
        <source>等待中</source>
        <translation>等待中</translation>
    </message>
    <message>
        <source>执行中</source>
        <translation>执行中</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>部分失败</source>
        <translation>部分失败</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>上次客户端退出时任务尚未完成，可重试失败设备</source>
        <translation>上次客户端退出时任务尚未完成，可重试失败设备</translation>
    </message>
    <message>
        <source>客户端退出导致任务中断</source>
        <translation>客户端退出导致任务中断</translation>
    </message>
</context>
<context>
    <name>VantuLanguage</name>
    <message>
        <source>跟随系统</source>
        <translation>跟随系统</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Tiếng Việt</source>
        <translation>Tiếng Việt</translation>
    </message>
</context>
<context>
    <name>WifiScanPlanBuilder</name>
    <message>
        <source>请至少勾选一个扫描范围。</source>
        <translation>请至少勾选一个扫描范围。</translation>
    </message>
    <message>
        <source>扫描目标上限配置无效。</source>
        <translation>扫描目标上限配置无效。</translation>
    </message>
    <message>
        <source>第 %1 行请输入有效的 IPv4 地址。</source>
        <translation>第 %1 行请输入有效的 IPv4 地址。</translation>
    </message>
    <message>
        <source>第 %1 行端口必须在 1 到 65535 之间。</source>
        <translation>第 %1 行端口必须在 1 到 65535 之间。</translation>
    </message>
    <message>
        <source>第 %1 行开始 IP 不能大于结束 IP。</source>
        <translation>第 %1 行开始 IP 不能大于结束 IP。</translation>
    </message>
    <message>
        <source>第 %1 行开始端口不能大于结束端口。</source>
        <translation>第 %1 行开始端口不能大于结束端口。</translation>
    </message>
    <message>
        <source>第 %1 行包含 %2 个目标，超过上限 %3。</source>
        <translation>第 %1 行包含 %2 个目标，超过上限 %3。</translation>
    </message>
    <message>
        <source>去重后扫描目标超过上限 %1。</source>
        <translation>去重后扫描目标超过上限 %1。</translation>
    </message>
</context>
<context>
    <name>WorkbenchTheme</name>
    <message>
        <source>深色</source>
        <translation>深色</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>浅色</translation>
    </message>
    <message>
        <source>主题已切换，但无法写入配置文件；重新启动后可能恢复为上一次主题。</source>
        <translation>主题已切换，但无法写入配置文件；重新启动后可能恢复为上一次主题。</translation>
    </message>
</context>
</TS>
