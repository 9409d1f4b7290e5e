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
    <message numerus="yes">
        <source>全部(%n台)</source>
        <translation>
            <numerusform>All (%n device)</numerusform>
            <numerusform>All (%n devices)</numerusform>
        </translation>
    </message>
    <message>
        <source>未分组</source>
        <translation>Not grouped</translation>
    </message>
    <message numerus="yes">
        <source>未分组(%n台)</source>
        <translation>
            <numerusform>Not grouped (%n device)</numerusform>
            <numerusform>Not grouped (%n devices)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1(%n台)</source>
        <translation>
            <numerusform>%1 (%n device)</numerusform>
            <numerusform>%1 (%n devices)</numerusform>
        </translation>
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
        <source>客户端退出导致任务中断</source>
        <translation>The task was interrupted because the client exited</translation>
    </message>
    <message>
        <source>上次客户端退出时任务尚未完成</source>
        <translation>The task was not completed when the client last exited</translation>
    </message>
    <message>
        <source>已完成：%1 台全部成功</source>
        <translation>Finished: all %1 devices succeeded</translation>
    </message>
    <message>
        <source>已结束：%1 台全部取消</source>
        <translation>Ended: all %1 devices cancelled</translation>
    </message>
    <message>
        <source>已结束：%1 台全部失败</source>
        <translation>Ended: all %1 devices failed</translation>
    </message>
    <message>
        <source>成功 %1 台</source>
        <translation>%1 succeeded</translation>
    </message>
    <message>
        <source>失败 %1 台</source>
        <translation>%1 failed</translation>
    </message>
    <message>
        <source>取消 %1 台</source>
        <translation>%1 cancelled</translation>
    </message>
    <message>
        <source>已结束：%1</source>
        <translation>Ended: %1</translation>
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
    <name>VideoView</name>
    <message>
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>等待设备</source>
        <translation>Waiting for device</translation>
    </message>
    <message>
        <source>在独立窗口打开此设备</source>
        <translation>Open this device in a separate window</translation>
    </message>
    <message>
        <source>从画布移除此设备</source>
        <translation>Remove this device from canvas</translation>
    </message>
    <message>
        <source>从画布移除（不会断开投屏连接）</source>
        <translation>Remove from canvas (screen-mirroring connection stays active)</translation>
    </message>
    <message>
        <source>设备编号</source>
        <translation>Device number</translation>
    </message>
    <message>
        <source>当前小窗口输入焦点</source>
        <translation>Current small window input focus</translation>
    </message>
    <message>
        <source>主控</source>
        <translation>Master control</translation>
    </message>
    <message>
        <source>设为主控</source>
        <translation>Set as master device</translation>
    </message>
    <message>
        <source>设为主控（开启小窗口控制后可用）</source>
        <translation>Set as master device (available when small-window control is enabled)</translation>
    </message>
    <message>
        <source>等待投屏 · 双击连接</source>
        <translation>Waiting for screen mirroring · double-click to connect</translation>
    </message>
    <message>
        <source>连接中断 · 点击重连</source>
        <translation>Connection interrupted · Click to reconnect</translation>
    </message>
    <message>
        <source>设备编号 %1</source>
        <translation>Device number %1</translation>
    </message>
    <message>
        <source>主控中</source>
        <translation>Master control active</translation>
    </message>
    <message>
        <source>当前主控</source>
        <translation>Current master</translation>
    </message>
    <message>
        <source>当前主控设备</source>
        <translation>Current master device</translation>
    </message>
    <message>
        <source>开启小窗口控制后可设为主控</source>
        <translation>Enable small-window control to set this device as master</translation>
    </message>
    <message>
        <source>全部画布切换为竖屏</source>
        <translation>Switch all canvas devices to portrait</translation>
    </message>
    <message>
        <source>全部画布切换为横屏</source>
        <translation>Switch all canvases to landscape orientation</translation>
    </message>
    <message>
        <source>设备开始投屏后可用</source>
        <translation>Available after screen mirroring starts</translation>
    </message>
    <message>
        <source>在独立窗口打开</source>
        <translation>Open in separate window</translation>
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
<context>
    <name>FaultDiagnosticDialog</name>
    <message>
        <source>通过</source>
        <translation>Passed</translation>
    </message>
    <message>
        <source>ADB、系统信息、存储与电池信息均可读取</source>
        <translation>ADB, system information, storage and battery information are all readable</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>Abnormal</translation>
    </message>
    <message>
        <source>ADB 通道异常，请检查授权、连接与驱动</source>
        <translation>The ADB channel is abnormal; check authorization, connection and drivers</translation>
    </message>
    <message>
        <source>Vellora设备诊断报告</source>
        <translation>Vellora device diagnostic report</translation>
    </message>
    <message>
        <source>生成时间：%1</source>
        <translation>Generated at: %1</translation>
    </message>
    <message>
        <source>设备：%1</source>
        <translation>Device: %1</translation>
    </message>
    <message>
        <source>状态：%1</source>
        <translation>Status: %1</translation>
    </message>
    <message>
        <source>摘要：%1</source>
        <translation>Summary: %1</translation>
    </message>
    <message>
        <source>设备故障检测</source>
        <translation>Device fault diagnostics</translation>
    </message>
    <message>
        <source>ADB、系统、存储与电池状态检查</source>
        <translation>ADB, system, storage and battery status check</translation>
    </message>
    <message numerus="yes">
        <source>正在检测 %n 台设备…</source>
        <translation>
            <numerusform>Checking %n device…</numerusform>
            <numerusform>Checking %n devices…</numerusform>
        </translation>
    </message>
    <message>
        <source>正在读取设备诊断信息</source>
        <translation>Reading device diagnostic information</translation>
    </message>
    <message>
        <source>正在检查</source>
        <translation>Checking</translation>
    </message>
    <message numerus="yes">
        <source>正在检测，剩余 %n 台设备…</source>
        <translation>
            <numerusform>Checking, %n device remaining…</numerusform>
            <numerusform>Checking, %n devices remaining…</numerusform>
        </translation>
    </message>
    <message>
        <source>检测完成：%1 台通过，%2 台异常。异常设备可在任务中心重试。</source>
        <translation>Check complete: %1 passed, %2 abnormal. Abnormal devices can be retried in the task center.</translation>
    </message>
    <message>
        <source>检测已取消，未开始的设备不会继续派发。</source>
        <translation>Check cancelled; devices not yet started will not be dispatched.</translation>
    </message>
    <message>
        <source>故障检测</source>
        <translation>Fault diagnostics</translation>
    </message>
    <message>
        <source>故障检测窗口</source>
        <translation>Fault diagnostics window</translation>
    </message>
    <message>
        <source>检查 ADB 控制通道、系统信息、数据分区空间与电池状态。检测只读取设备信息。</source>
        <translation>Checks the ADB control channel, system information, data partition space and battery state. The check only reads device information.</translation>
    </message>
    <message>
        <source>作用范围</source>
        <translation>Scope</translation>
    </message>
    <message>
        <source>故障检测结果</source>
        <translation>Fault diagnostic results</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>检查摘要</source>
        <translation>Check summary</translation>
    </message>
    <message>
        <source>原始结果</source>
        <translation>Raw result</translation>
    </message>
    <message>
        <source>尚未开始检测</source>
        <translation>No check started yet</translation>
    </message>
    <message>
        <source>复制诊断报告</source>
        <translation>Copy diagnostic report</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Start check</translation>
    </message>
    <message numerus="yes">
        <source>故障检测 · %n 台设备</source>
        <translation>
            <numerusform>Fault diagnostics · %n device</numerusform>
            <numerusform>Fault diagnostics · %n devices</numerusform>
        </translation>
    </message>
    <message>
        <source>尚未选择设备</source>
        <translation>No device selected</translation>
    </message>
    <message numerus="yes">
        <source>已选 %n 台设备</source>
        <translation>
            <numerusform>%n device selected</numerusform>
            <numerusform>%n devices selected</numerusform>
        </translation>
    </message>
    <message>
        <source>请先选择需要检测的设备。</source>
        <translation>Select the devices to check first.</translation>
    </message>
    <message>
        <source>等待中</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>等待设备返回</source>
        <translation>Waiting for the device to answer</translation>
    </message>
    <message>
        <source>诊断报告已复制到剪贴板</source>
        <translation>Diagnostic report copied to the clipboard</translation>
    </message>
</context>
<context>
    <name>ScheduledTaskDialog</name>
    <message>
        <source>请填写名称、执行内容并选择设备。</source>
        <translation>Enter a name and the content to run, and select devices.</translation>
    </message>
    <message>
        <source>执行时间必须晚于当前时间。</source>
        <translation>The run time must be later than the current time.</translation>
    </message>
    <message>
        <source>执行时间无效</source>
        <translation>Invalid run time</translation>
    </message>
    <message>
        <source>定时任务：%1</source>
        <translation>Scheduled task: %1</translation>
    </message>
    <message>
        <source>周三</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>定时任务</source>
        <translation>Scheduled tasks</translation>
    </message>
    <message>
        <source>定时任务窗口</source>
        <translation>Scheduled tasks window</translation>
    </message>
    <message>
        <source>创建一次性、每天或每周任务。任务到点后对创建时选中的设备执行。</source>
        <translation>Create one-off, daily or weekly tasks. When due, a task runs on the devices selected when it was created.</translation>
    </message>
    <message>
        <source>任务名称</source>
        <translation>Task name</translation>
    </message>
    <message>
        <source>ADB 命令</source>
        <translation>ADB command</translation>
    </message>
    <message>
        <source>文本分发</source>
        <translation>Text distribution</translation>
    </message>
    <message>
        <source>运行脚本</source>
        <translation>Run script</translation>
    </message>
    <message>
        <source>重复规则</source>
        <translation>Repeat rule</translation>
    </message>
    <message>
        <source>仅一次</source>
        <translation>Once</translation>
    </message>
    <message>
        <source>每天</source>
        <translation>Daily</translation>
    </message>
    <message>
        <source>每周</source>
        <translation>Weekly</translation>
    </message>
    <message>
        <source>执行时间</source>
        <translation>Run time</translation>
    </message>
    <message>
        <source>选择任务执行日期和时间</source>
        <translation>Choose the date and time the task runs</translation>
    </message>
    <message>
        <source>ADB：输入完整命令；文本：输入分发内容；脚本：输入本地 .js 文件绝对路径</source>
        <translation>ADB: enter the full command; Text: enter the text to distribute; Script: enter the absolute path of a local .js file</translation>
    </message>
    <message>
        <source>创建定时任务</source>
        <translation>Create scheduled task</translation>
    </message>
    <message>
        <source>定时任务列表</source>
        <translation>Scheduled task list</translation>
    </message>
    <message>
        <source>任务</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>下次执行</source>
        <translation>Next run</translation>
    </message>
    <message>
        <source>规则</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>任务保存在本机；客户端启动后会补交已到期的一次性任务，并推进循环任务。</source>
        <translation>Tasks are saved on this computer; after the client starts, overdue one-off tasks are submitted and repeating tasks move on.</translation>
    </message>
    <message>
        <source>删除任务</source>
        <translation>Delete task</translation>
    </message>
    <message>
        <source>立即执行</source>
        <translation>Run now</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message numerus="yes">
        <source>定时任务 · %n 台设备</source>
        <translation>
            <numerusform>Scheduled tasks · %n device</numerusform>
            <numerusform>Scheduled tasks · %n devices</numerusform>
        </translation>
    </message>
    <message>
        <source>请先选择设备</source>
        <translation>Select devices first</translation>
    </message>
    <message numerus="yes">
        <source>将保存当前已选的 %n 台设备</source>
        <translation>
            <numerusform>The %n currently selected device will be saved</numerusform>
            <numerusform>The %n currently selected devices will be saved</numerusform>
        </translation>
    </message>
    <message>
        <source>任务已创建，到点后会自动进入任务中心。</source>
        <translation>Task created; when due it goes to the task center automatically.</translation>
    </message>
    <message>
        <source>定时任务已删除。</source>
        <translation>Scheduled task deleted.</translation>
    </message>
    <message>
        <source>任务已立即提交，可在任务中心查看。</source>
        <translation>Task submitted now; see it in the task center.</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>等待中</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>配置异常</source>
        <translation>Invalid configuration</translation>
    </message>
    <message>
        <source>已提交</source>
        <translation>Submitted</translation>
    </message>
    <message>
        <source>时间无效</source>
        <translation>Invalid time</translation>
    </message>
    <message numerus="yes">
        <source>%n 台</source>
        <translation>
            <numerusform>%n device</numerusform>
            <numerusform>%n devices</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AdbCommandPresets</name>
    <message>
        <source>截图</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>亮屏</source>
        <translation>Turn on screen</translation>
    </message>
    <message>
        <source>息屏</source>
        <translation>Turn off screen</translation>
    </message>
    <message>
        <source>电源</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Power off</translation>
    </message>
    <message>
        <source>重启</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>开启无线</source>
        <translation>Enable wireless ADB</translation>
    </message>
    <message>
        <source>关闭无线</source>
        <translation>Disable wireless ADB</translation>
    </message>
</context>
<context>
    <name>WinButtons</name>
    <message>
        <source>发送/安装 文件</source>
        <translation>Send/install files</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>关闭投屏窗口（不会断开设备投屏）（Ctrl+W）</source>
        <translation>Close the mirroring window (the device stays connected) (Ctrl+W)</translation>
    </message>
    <message>
        <source>窗口置顶：已开启</source>
        <translation>Window on top: enabled</translation>
    </message>
    <message>
        <source>窗口置顶：已关闭</source>
        <translation>Window on top: Closed</translation>
    </message>
    <message>
        <source>窗口置顶已开启 · 点击取消，窗口恢复普通层级</source>
        <translation>Keeping the window on top is enabled. Click Cancel to Back the window to the normal level.</translation>
    </message>
    <message>
        <source>窗口置顶已关闭 · 点击钉住，始终显示在其它软件之上</source>
        <translation>Window on top is turned off · Click Pin to always display on top of other software</translation>
    </message>
</context>
<context>
    <name>vxBtnBox2</name>
    <message>
        <source>收藏命令列表</source>
        <translation>Favorite command list</translation>
    </message>
    <message>
        <source>设备控制</source>
        <translation>Device control</translation>
    </message>
    <message>
        <source>收藏命令</source>
        <translation>Saved commands</translation>
    </message>
</context>
<context>
    <name>vxBtnItem</name>
    <message>
        <source>删除该项</source>
        <translation>Delete this item</translation>
    </message>
    <message>
        <source>删除收藏命令</source>
        <translation>Delete favorite command</translation>
    </message>
    <message>
        <source>删除收藏命令：%1</source>
        <translation>Delete favorite command: %1</translation>
    </message>
</context>
<context>
    <name>vxDialog</name>
    <message>
        <source>关闭窗口</source>
        <translation>Close window</translation>
    </message>
</context>
<context>
    <name>vxMsgBox</name>
    <message>
        <source>操作确认窗口</source>
        <translation>Operation confirmation window</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>输入有错误...</source>
        <translation>There is an error in the input...</translation>
    </message>
    <message>
        <source>请输入分组名称</source>
        <translation>Please enter a group name</translation>
    </message>
    <message>
        <source>最多 8 个字符</source>
        <translation>Maximum 8 characters</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Got it</translation>
    </message>
</context>
<context>
    <name>vxWinDeclare</name>
    <message>
        <source>
软件使用声明
欢迎使用本软件（以下简称“软件”）。在使用本软件前，请仔细阅读以下声明。一旦安装或使用本软件，即视为您已了解并同意以下条款。

软件定位与功能
本软件旨在为用户提供多设备管理工具，以便于提高操作效率和便捷性。本软件仅为辅助工具，不对用户具体使用场景提供任何保证。

用户责任
用户需自行承担使用本软件所产生的所有风险和后果，包括但不限于设备问题、数据损失或其他意外情况。本软件开发者不对用户的直接或间接损失承担责任。

合法合规使用
用户应严格遵守所在区域的相关法律法规，并确保使用本软件的行为符合当地法律要求。如用户将本软件用于任何非法目的，产生的后果由用户自行承担。

禁止不当使用
用户不得利用本软件从事任何破坏性、未经授权或违法的行为，包括但不限于未经许可的系统访问、数据篡改或侵犯他人权益的操作。

开发者免责
对于因用户违反本声明、法律或其他规定而导致的任何争议、损失或损害，本软件开发者不承担任何责任。

声明的修改
本声明可能根据需要进行调整，更新内容将在相关渠道发布，无需另行通知。用户继续使用本软件即表示接受最新的声明条款。

法律适用
本声明适用中华人民共和国法律。因使用本软件产生的争议，均由开发者所在地的法院管辖。

通过下载或使用本软件，您已确认同意本声明的所有条款。如您不同意，请立即停止使用本软件。

</source>
        <translation>Software Use Statement
Welcome to this software (the “Software”). Please read the following statement carefully before using this software. By installing or using the Software, you acknowledge and agree to these terms.

Purpose and Functions
This software is designed to provide users with multi-device management tools to improve operational efficiency and convenience. This software is an auxiliary tool and provides no guarantees for any particular use case.

User Responsibilities
Users are responsible for all risks and consequences arising from the use of this software, including but not limited to device problems, data loss or other unexpected situations. The developer of this software is not responsible for the direct or indirect losses of users.

Lawful Use
Users must follow the laws and regulations in their region and ensure that their use of this software complies with local requirements. Users are responsible for any consequences of illegal use.

Prohibited Uses
Users must not use this software for destructive, unauthorized, or illegal activities, including unauthorized system access, data tampering, or actions that infringe others’ rights.

Disclaimer of Liability
The developer is not responsible for disputes, losses, or damages caused by violations of this statement, the law, or other regulations.

Changes to This Statement
This statement may be updated as needed. Updates will be published through relevant channels without further notice. Continued use of this software constitutes acceptance of the latest terms.

Governing Law
This statement is governed by the laws of the People’s Republic of China. Disputes arising from use of this software are subject to the jurisdiction of the court where the developer is located.

By downloading or using this software, you confirm your agreement to all terms of this statement. If you do not agree, please stop using this software immediately.

</translation>
    </message>
    <message>
        <source>我同意以上条款</source>
        <translation>I agree to the above terms</translation>
    </message>
    <message>
        <source>关闭程序</source>
        <translation>Close program</translation>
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
        <translation>This range holds more targets than the limit of %2: %1.</translation>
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
        <translation>Row %1: more targets than the limit of %3: %2.</translation>
    </message>
    <message>
        <source>去重后扫描目标超过上限 %1。</source>
        <translation>After removing duplicates the scan targets exceed the limit of %1.</translation>
    </message>
</context>
<context>
    <name>BackendClient</name>
    <message>
        <source>Invalid backend URL</source>
        <translation>Invalid backend URL</translation>
    </message>
    <message>
        <source>Plain http is allowed only for a loopback backend</source>
        <translation>Plain http is allowed only for a loopback backend</translation>
    </message>
    <message>
        <source>Unsupported request method</source>
        <translation>Unsupported request method</translation>
    </message>
    <message>
        <source>Backend request failed (%1)</source>
        <translation>Backend request failed (%1)</translation>
    </message>
    <message>
        <source>后台管理员账号不能登录客户端，请使用客户邮箱注册或登录。</source>
        <translation>Administrator accounts of the backend cannot sign in to the client. Please sign up or sign in with a customer e-mail.</translation>
    </message>
    <message>
        <source>Cannot write the update file</source>
        <translation>Cannot write the update file</translation>
    </message>
    <message>
        <source>Update package download failed</source>
        <translation>Update package download failed</translation>
    </message>
    <message>
        <source>Update URL must be an HTTPS CDN URL</source>
        <translation>Update URL must be an HTTPS CDN URL</translation>
    </message>
    <message>
        <source>Update package has no valid SHA-256</source>
        <translation>Update package has no valid SHA-256</translation>
    </message>
    <message>
        <source>Update package signature verification failed</source>
        <translation>Update package signature verification failed</translation>
    </message>
    <message>
        <source>Cannot create temporary update file</source>
        <translation>Cannot create temporary update file</translation>
    </message>
    <message>
        <source>Update package SHA-256 verification failed</source>
        <translation>Update package SHA-256 verification failed</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>无法更新客户端</source>
        <translation>Cannot update the client</translation>
    </message>
    <message>
        <source>后台没有提供可用的更新包信息。</source>
        <translation>The backend provided no usable update package information.</translation>
    </message>
    <message>
        <source>发现新版本</source>
        <translation>New version available</translation>
    </message>
    <message>
        <source>发现新版本 %1，是否现在下载？</source>
        <translation>Version %1 is available. Download it now?</translation>
    </message>
    <message>
        <source>更新失败</source>
        <translation>Update failed</translation>
    </message>
    <message>
        <source>更新包已下载</source>
        <translation>Update package downloaded</translation>
    </message>
    <message>
        <source>更新包已通过校验，但系统未能自动打开：
%1</source>
        <translation>The update package passed verification, but the system could not open it automatically:
%1</translation>
    </message>
    <message>
        <source>无法连接后台</source>
        <translation>Cannot reach the backend</translation>
    </message>
    <message>
        <source>暂时无法连接Vellora后台，请检查网络或后台地址。
%1</source>
        <translation>The Vellora backend cannot be reached right now. Please check the network or the backend address.
%1</translation>
    </message>
    <message>
        <source>客户端登记失败</source>
        <translation>Client registration failed</translation>
    </message>
    <message>
        <source>客户端重新登记失败</source>
        <translation>Client registration failed after sign-in</translation>
    </message>
    <message>
        <source>此版本不能自动更新客户端，请手动安装新版本。</source>
        <translation>This version cannot update the client by itself. Please install the new version by hand.</translation>
    </message>
</context>
<context>
    <name>AuthDialog</name>
    <message>
        <source>Vellora - 邮箱登录</source>
        <translation>Vellora - E-mail sign-in</translation>
    </message>
    <message>
        <source>邮箱地址</source>
        <translation>E-mail address</translation>
    </message>
    <message>
        <source>密码（至少 8 位）</source>
        <translation>Password (at least 8 characters)</translation>
    </message>
    <message>
        <source>邮箱验证码</source>
        <translation>E-mail verification code</translation>
    </message>
    <message>
        <source>完成邮箱验证</source>
        <translation>Complete e-mail verification</translation>
    </message>
    <message>
        <source>验证码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>邮箱</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>首次使用请用邮箱注册，注册成功后当前电脑会自动登记到此账号。</source>
        <translation>First time here? Sign up with your e-mail; once signed up, this computer is registered to the account automatically.</translation>
    </message>
    <message>
        <source>请输入已验证的邮箱和密码登录。</source>
        <translation>Enter your verified e-mail and password to sign in.</translation>
    </message>
    <message>
        <source>注册Vellora账号</source>
        <translation>Sign up for Vellora</translation>
    </message>
    <message>
        <source>登录Vellora</source>
        <translation>Sign in to Vellora</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>Send code</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>已有账号？返回登录</source>
        <translation>Have an account? Sign in</translation>
    </message>
    <message>
        <source>没有账号？注册邮箱</source>
        <translation>No account? Sign up with e-mail</translation>
    </message>
    <message>
        <source>请输入有效的邮箱地址。</source>
        <translation>Please enter a valid e-mail address.</translation>
    </message>
    <message>
        <source>请输入密码。</source>
        <translation>Please enter the password.</translation>
    </message>
    <message>
        <source>密码至少需要 8 位。</source>
        <translation>The password needs at least 8 characters.</translation>
    </message>
    <message>
        <source>验证码已发送到邮箱，请输入验证码完成注册。</source>
        <translation>A code was sent to your e-mail. Enter it to complete the sign-up.</translation>
    </message>
    <message>
        <source>邮箱注册免费使用，不需要激活码。</source>
        <translation>Signing up with e-mail is free; no activation code is needed.</translation>
    </message>
</context>
<context>
    <name>CastStrip</name>
    <message>
        <source>上一台设备</source>
        <translation>Previous device</translation>
    </message>
    <message>
        <source>下一台设备</source>
        <translation>Next device</translation>
    </message>
    <message>
        <source>展开通知栏（Ctrl+N）· 收起用 Ctrl+Shift+N</source>
        <translation>Expand notification shade (Ctrl+N) · Collapse with Ctrl+Shift+N</translation>
    </message>
    <message>
        <source>展开通知栏</source>
        <translation>Expand notification shade</translation>
    </message>
    <message>
        <source>电源键：锁屏 / 唤醒（Ctrl+P）</source>
        <translation>Power button: lock / wake (Ctrl+P)</translation>
    </message>
    <message>
        <source>电源键</source>
        <translation>Power button</translation>
    </message>
    <message>
        <source>音量 +（可长按连续）（Ctrl+↑）</source>
        <translation>Volume up (hold for continuous adjustment) (Ctrl+↑)</translation>
    </message>
    <message>
        <source>音量加</source>
        <translation>Volume up</translation>
    </message>
    <message>
        <source>音量 −（可长按连续）（Ctrl+↓）</source>
        <translation>Volume down (hold for continuous adjustment) (Ctrl+↓)</translation>
    </message>
    <message>
        <source>音量减</source>
        <translation>Volume down</translation>
    </message>
    <message>
        <source>截图（Ctrl+S）</source>
        <translation>Screenshot (Ctrl+S)</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>最大化 / 还原窗口（Ctrl+F，或最大化时按 Esc）</source>
        <translation>Maximize / restore window (Ctrl+F, or press Esc when maximized)</translation>
    </message>
    <message>
        <source>最大化窗口</source>
        <translation>Maximize window</translation>
    </message>
    <message>
        <source>设为主控：开启后显示蓝底白色图标</source>
        <translation>Set as master: blue background and white icon when enabled</translation>
    </message>
    <message>
        <source>主控：未开启</source>
        <translation>Master control: disabled</translation>
    </message>
    <message>
        <source>最近任务（Ctrl+M）</source>
        <translation>Recent tasks (Ctrl+M)</translation>
    </message>
    <message>
        <source>最近任务</source>
        <translation>Recent tasks</translation>
    </message>
    <message>
        <source>主屏幕（Ctrl+H）</source>
        <translation>Home screen (Ctrl+H)</translation>
    </message>
    <message>
        <source>主屏幕</source>
        <translation>Home screen</translation>
    </message>
    <message>
        <source>返回（Ctrl+B）</source>
        <translation>Back (Ctrl+B)</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>ToolForm</name>
    <message>
        <source>group control</source>
        <translation>Group control</translation>
    </message>
    <message>
        <source>full screen</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>expand notify</source>
        <translation>Expand notification</translation>
    </message>
    <message>
        <source>touch switch</source>
        <translation>Touch controls</translation>
    </message>
    <message>
        <source>open screen</source>
        <translation>Open screen</translation>
    </message>
    <message>
        <source>close screen</source>
        <translation>Close screen</translation>
    </message>
    <message>
        <source>power</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>volume up</source>
        <translation>Volume up</translation>
    </message>
    <message>
        <source>volume down</source>
        <translation>Volume down</translation>
    </message>
    <message>
        <source>app switch</source>
        <translation>App switch</translation>
    </message>
    <message>
        <source>menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>return</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>screen shot</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>主控：已开启</source>
        <translation>Master control: enabled</translation>
    </message>
    <message>
        <source>点击取消主控（当前已开启）</source>
        <translation>Click to disable master control (currently enabled)</translation>
    </message>
    <message>
        <source>主控：未开启</source>
        <translation>Master control: disabled</translation>
    </message>
    <message>
        <source>点击设为主控设备</source>
        <translation>Click to set this as the master device</translation>
    </message>
    <message>
        <source>已发送电源键（锁屏 / 唤醒）</source>
        <translation>Power button sent (lock / wake)</translation>
    </message>
    <message>
        <source>截图失败：设备未连接</source>
        <translation>Screenshot failed: device not connected</translation>
    </message>
    <message>
        <source>截图失败：无法创建默认保存目录，请检查目录权限</source>
        <translation>Screenshot failed: Unable to create default save directory, please check directory permissions</translation>
    </message>
    <message>
        <source>截图失败：无法创建保存目录 %1</source>
        <translation>Screenshot failed: Unable to create save directory %1</translation>
    </message>
    <message>
        <source>正在截图，保存到 %1</source>
        <translation>Taking Screenshot, saving to %1</translation>
    </message>
</context>
<context>
    <name>VideoForm</name>
    <message>
        <source>设备编号 %1</source>
        <translation>Device number %1</translation>
    </message>
</context>
<context>
    <name>AdbConnectExecutor</name>
    <message>
        <source>ADB 已在线</source>
        <translation>ADB online</translation>
    </message>
    <message>
        <source>ADB 认证失败，请在设备无线调试页面确认授权或重新配对</source>
        <translation>ADB authentication failed. Confirm the authorization on the device's wireless debugging page or pair again</translation>
    </message>
    <message>
        <source>无法连接到 %1，请检查设备网络和无线调试端口</source>
        <translation>Cannot connect to %1. Check the device's network and wireless debugging port</translation>
    </message>
    <message>
        <source>ADB 无法启动</source>
        <translation>ADB cannot start</translation>
    </message>
    <message>
        <source>ADB 设备离线</source>
        <translation>ADB device offline</translation>
    </message>
    <message>
        <source>ADB 操作超时</source>
        <translation>ADB operation timed out</translation>
    </message>
    <message>
        <source>首次验证超时或离线，等待一次复核</source>
        <translation>First verification timed out or device offline; waiting for one re-check</translation>
    </message>
    <message>
        <source>ADB 未授权，请在设备上确认授权或重新配对</source>
        <translation>ADB unauthorized. Confirm the authorization on the device or pair again</translation>
    </message>
</context>
<context>
    <name>WifiScanController</name>
    <message>
        <source>ADB 已在线</source>
        <translation>ADB online</translation>
    </message>
</context>
<context>
    <name>mainwin</name>
    <message numerus="yes">
        <source>已隐藏 %n 台离线设备；设备重新上线后会自动出现</source>
        <translation>
            <numerusform>%n offline device has been hidden; it will appear automatically when it comes back online</numerusform>
            <numerusform>%n offline devices have been hidden; they will appear automatically when they come back online</numerusform>
        </translation>
    </message>
    <message>
        <source>开</source>
        <translation>On</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>设备 %1 · 在线 %2 · 投屏 %3 · 已选 %4 · 异常 %5 · 活动任务 %6 · 小窗口控制 %7</source>
        <translation>Device %1 · Online %2 · Mirroring %3 · Selected %4 · Errors %5 · Active tasks %6 · Small-window control %7</translation>
    </message>
    <message numerus="yes">
        <source>将作用于当前已选的 %n 台设备</source>
        <translation>
            <numerusform>Will act on the currently selected %n device</numerusform>
            <numerusform>Will act on the currently selected %n devices</numerusform>
        </translation>
    </message>
    <message>
        <source>可先打开任务设置；执行前请在设备列表中勾选设备</source>
        <translation>You can open the task settings first; please check the device in the device list before execution.</translation>
    </message>
    <message>
        <source>Vellora</source>
        <translation>Vellora</translation>
    </message>
    <message>
        <source>新增分组</source>
        <translation>Add group</translation>
    </message>
    <message>
        <source>删除当前分组</source>
        <translation>Delete current group</translation>
    </message>
    <message>
        <source>重命名当前分组</source>
        <translation>Rename current group</translation>
    </message>
    <message>
        <source>暂无在线设备
请展开左侧栏选择设备，或点击“扫描设备”</source>
        <translation>No online devices
Open the sidebar to choose devices, or click “Scan devices”</translation>
    </message>
    <message>
        <source>投屏画布为空，请先连接或勾选设备</source>
        <translation>The casting canvas is empty; connect or check devices first</translation>
    </message>
    <message>
        <source>批量任务</source>
        <translation>Batch tasks</translation>
    </message>
    <message>
        <source>作用于已选设备</source>
        <translation>Applies to selected devices</translation>
    </message>
    <message>
        <source>发送文件</source>
        <translation>Send files</translation>
    </message>
    <message>
        <source>安装 APK</source>
        <translation>Install APK</translation>
    </message>
    <message>
        <source>故障检测</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <source>文本分发</source>
        <translation>Send text</translation>
    </message>
    <message>
        <source>定时任务</source>
        <translation>Scheduled tasks</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>Scripts</translation>
    </message>
    <message>
        <source>打开脚本管理与执行窗口</source>
        <translation>Open the script manager and runner</translation>
    </message>
    <message>
        <source>扫描设备</source>
        <translation>Scan devices</translation>
    </message>
    <message>
        <source>扫描可连接的设备，无需先勾选设备</source>
        <translation>Scan for connectable devices; no device needs to be checked</translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation>Device list</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>全选当前筛选结果里的在线设备</source>
        <translation>Select the online devices in the current filter result</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message numerus="yes">
        <source>%n 台设备</source>
        <translation>
            <numerusform>%n device</numerusform>
            <numerusform>%n devices</numerusform>
        </translation>
    </message>
    <message>
        <source>清空历史设备</source>
        <translation>Clear device history</translation>
    </message>
    <message>
        <source>仅删除当前离线的历史设备，在线设备不会受影响</source>
        <translation>Only removes the history devices that are offline now; online devices are not affected</translation>
    </message>
    <message>
        <source>搜索名称、编号或序列号</source>
        <translation>Search name, number or serial</translation>
    </message>
    <message>
        <source>设备分组</source>
        <translation>Device group</translation>
    </message>
    <message>
        <source>先勾选或取消一台，再按住 Shift 点击另一台，将当前列表中间的设备统一勾选或取消；空格切换当前行。</source>
        <translation>Check or uncheck one device, then Shift-click another to set every device between them the same way; Space toggles the current row.</translation>
    </message>
    <message>
        <source>设备总数:</source>
        <translation>Total devices:</translation>
    </message>
    <message>
        <source>ADB 工具</source>
        <translation>ADB tools</translation>
    </message>
    <message>
        <source>请先在左侧勾选至少一台在线设备。</source>
        <translation>Tick at least one online device on the left first.</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Power off</translation>
    </message>
    <message>
        <source>重启</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>确认%1</source>
        <translation>Confirm %1</translation>
    </message>
    <message numerus="yes">
        <source>将对当前选中的 %n 台设备执行“%1”，是否继续？</source>
        <translation>
            <numerusform>“%1” will run on the %n selected device. Continue?</numerusform>
            <numerusform>“%1” will run on the %n selected devices. Continue?</numerusform>
        </translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>快捷操作</source>
        <translation>Quick action</translation>
    </message>
    <message>
        <source>请先在画布框选至少一台设备。</source>
        <translation>Select at least one device on the canvas first.</translation>
    </message>
    <message>
        <source>确认重启</source>
        <translation>Confirm restart</translation>
    </message>
    <message numerus="yes">
        <source>将重启当前选中的 %n 台设备，是否继续？</source>
        <translation>
            <numerusform>The %n selected device will restart. Continue?</numerusform>
            <numerusform>The %n selected devices will restart. Continue?</numerusform>
        </translation>
    </message>
    <message>
        <source>重启设备</source>
        <translation>Restart devices</translation>
    </message>
    <message>
        <source>连接中断 · 点击重连</source>
        <translation>Connection interrupted · Click to reconnect</translation>
    </message>
    <message>
        <source>分组名称</source>
        <translation>Group name</translation>
    </message>
    <message>
        <source>删除分组：请先选择自定义分组</source>
        <translation>Delete a group: Please select a custom group first</translation>
    </message>
    <message>
        <source>重命名分组：请先选择自定义分组</source>
        <translation>Rename a group: Please select a custom group first</translation>
    </message>
    <message>
        <source>添加分组</source>
        <translation>Add group</translation>
    </message>
    <message>
        <source>添加失败</source>
        <translation>Add failed</translation>
    </message>
    <message>
        <source>修改分组</source>
        <translation>Rename group</translation>
    </message>
    <message>
        <source>修改失败：分组名已存在或无效</source>
        <translation>Modification failed: group name already exists or is invalid</translation>
    </message>
    <message>
        <source>删除分组</source>
        <translation>Delete group</translation>
    </message>
    <message numerus="yes">
        <source>确定删除分组“%1”吗？
该分组包含 %n 台设备，其中 %2 台在线。
删除后只会清除设备的分组归属，不会删除设备本身。</source>
        <translation>
            <numerusform>Delete the group “%1”?
The group contains %n device, %2 online.
Deleting it only clears the devices&apos; group membership; the devices themselves are not deleted.</numerusform>
            <numerusform>Delete the group “%1”?
The group contains %n devices, %2 of them online.
Deleting it only clears the devices&apos; group membership; the devices themselves are not deleted.</numerusform>
        </translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Delete failed</translation>
    </message>
    <message>
        <source>删除完成</source>
        <translation>Deleted</translation>
    </message>
    <message numerus="yes">
        <source>作用于设备列表勾选的 %n 台设备</source>
        <translation>
            <numerusform>Acts on %n device checked in the device list</numerusform>
            <numerusform>Acts on %n devices checked in the device list</numerusform>
        </translation>
    </message>
    <message>
        <source>关闭投屏</source>
        <translation>Stop screen mirroring</translation>
    </message>
    <message>
        <source>常用命令</source>
        <translation>Common commands</translation>
    </message>
    <message>
        <source>移动分组</source>
        <translation>Move to group</translation>
    </message>
    <message numerus="yes">
        <source>%1(%n台)</source>
        <translation>
            <numerusform>%1 (%n device)</numerusform>
            <numerusform>%1 (%n devices)</numerusform>
        </translation>
    </message>
    <message>
        <source>移动分组未保存</source>
        <translation>Move to group not saved</translation>
    </message>
    <message>
        <source>目标分组已变化，请重新打开菜单。</source>
        <translation>The target group has changed, please reopen the menu.</translation>
    </message>
    <message>
        <source>已保留原分组归属，请重试。
%1</source>
        <translation>The original group membership has been kept, please try again.
%1</translation>
    </message>
    <message>
        <source>确认清空历史设备</source>
        <translation>Confirm clearing historical devices</translation>
    </message>
    <message numerus="yes">
        <source>将删除 %n 台当前离线的历史设备，并重新整理编号。在线设备不会受影响，是否继续？</source>
        <translation>
            <numerusform>%n historical device that is offline now will be deleted and the numbers rearranged. Online devices are not affected. Continue?</numerusform>
            <numerusform>%n historical devices that are offline now will be deleted and the numbers rearranged. Online devices are not affected. Continue?</numerusform>
        </translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Deselect all</translation>
    </message>
    <message>
        <source>当前没有可勾选的在线设备</source>
        <translation>There are currently no online devices to check</translation>
    </message>
    <message numerus="yes">
        <source>取消勾选当前筛选结果里的 %n 台设备</source>
        <translation>
            <numerusform>Uncheck %n device in the current filter results</numerusform>
            <numerusform>Uncheck %n devices in the current filter results</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>勾选当前筛选结果里的 %n 台在线设备</source>
        <translation>
            <numerusform>Check %n online device in the current filter results</numerusform>
            <numerusform>Check %n online devices in the current filter results</numerusform>
        </translation>
    </message>
    <message>
        <source>设备操作菜单</source>
        <translation>Device operation menu</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>开始投屏</source>
        <translation>Start screen mirroring</translation>
    </message>
    <message>
        <source>重新连接</source>
        <translation>Reconnect</translation>
    </message>
    <message>
        <source>设备信息</source>
        <translation>Device information</translation>
    </message>
    <message>
        <source>正在停止设备并释放资源……</source>
        <translation>Stopping devices and releasing resources…</translation>
    </message>
    <message numerus="yes">
        <source>正在退出：剩余 %n 台设备待清理</source>
        <translation>
            <numerusform>Exiting: %n device left to clean up</numerusform>
            <numerusform>Exiting: %n devices left to clean up</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>退出等待超时：%n 台设备仍在清理，未强制结束</source>
        <translation>
            <numerusform>Exit wait timed out: %n device still cleaning up, not forced</numerusform>
            <numerusform>Exit wait timed out: %n devices still cleaning up, not forced</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>正在退出：剩余 %n 个画面对象待回收</source>
        <translation>
            <numerusform>Exiting: %n view object left to reclaim</numerusform>
            <numerusform>Exiting: %n view objects left to reclaim</numerusform>
        </translation>
    </message>
    <message>
        <source>离线</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>连接中</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <source>在线</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>投屏中</source>
        <translation>Mirroring</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>Error</translation>
    </message>
    <message>
        <source> · 当前控制</source>
        <translation> · Current control</translation>
    </message>
    <message>
        <source>运行脚本</source>
        <translation>Run script</translation>
    </message>
    <message>
        <source>请先选择至少一台设备。</source>
        <translation>Select at least one device first.</translation>
    </message>
    <message>
        <source>运行脚本：%1</source>
        <translation>Run script: %1</translation>
    </message>
    <message>
        <source>正在分发并启动脚本</source>
        <translation>Distributing and starting the script</translation>
    </message>
    <message>
        <source>脚本已启动</source>
        <translation>Script started</translation>
    </message>
    <message>
        <source>上传或启动失败</source>
        <translation>Upload or start failed</translation>
    </message>
    <message>
        <source>脚本路径含有不支持的字符</source>
        <translation>The script path contains unsupported characters</translation>
    </message>
    <message>
        <source>正在上传脚本</source>
        <translation>Uploading the script</translation>
    </message>
</context>
<context>
    <name>DeviceListModel</name>
    <message>
        <source>Android 设备</source>
        <translation>Android device</translation>
    </message>
    <message>
        <source>模拟器</source>
        <translation>Emulator</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>连接中</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <source>在线</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>投屏中</source>
        <translation>Mirroring</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>未授权</source>
        <translation>Unauthorized</translation>
    </message>
</context>
<context>
    <name>DeviceCountText</name>
    <message numerus="yes">
        <source>共 %n 台</source>
        <translation>
            <numerusform>%n device total</numerusform>
            <numerusform>%n devices total</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>显示 %1/%n 台</source>
        <translation>
            <numerusform>Showing %1 of %n device</numerusform>
            <numerusform>Showing %1 of %n devices</numerusform>
        </translation>
    </message>
    <message>
        <source>暂无画布设备</source>
        <translation>No cards</translation>
    </message>
    <message>
        <source>画布已全选</source>
        <translation>All selected</translation>
    </message>
    <message>
        <source>画布选中 %1 台</source>
        <translation>%1 selected</translation>
    </message>
    <message>
        <source>画布未选中</source>
        <translation>None selected</translation>
    </message>
    <message>
        <source>列表已全选</source>
        <translation>All checked</translation>
    </message>
    <message>
        <source>已勾选 %1 台</source>
        <translation>%1 checked</translation>
    </message>
    <message>
        <source>列表未勾选</source>
        <translation>None checked</translation>
    </message>
</context>
<context>
    <name>vxPush</name>
    <message>
        <source>apk文件 自动安装</source>
        <translation>Auto-install APK files</translation>
    </message>
    <message>
        <source>APK 文件发送后自动安装</source>
        <translation>Install APK files after sending</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>路径</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Succeeded</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>待发送文件列表</source>
        <translation>Files to send</translation>
    </message>
    <message>
        <source>设备id</source>
        <translation>Device ID</translation>
    </message>
    <message>
        <source>进度</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>文件分发设备列表</source>
        <translation>File distribution devices</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>选择要发送的文件</source>
        <translation>Choose the files to send</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>安装 %1</source>
        <translation>Install %1</translation>
    </message>
    <message numerus="yes">
        <source>分发 %n 个文件</source>
        <translation>
            <numerusform>Distribute %n file</numerusform>
            <numerusform>Distribute %n files</numerusform>
        </translation>
    </message>
    <message>
        <source>当前任务正在运行，完成后才能切换发送/安装模式。</source>
        <translation>A task is running; switch between send and install mode once it has finished.</translation>
    </message>
    <message>
        <source>选择 APK</source>
        <translation>Choose APK</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Choose files</translation>
    </message>
    <message>
        <source>安装 APK 到已选设备</source>
        <translation>Install APKs on the selected devices</translation>
    </message>
    <message>
        <source>发送文件到已选设备</source>
        <translation>Send files to the selected devices</translation>
    </message>
    <message>
        <source>安装 APK</source>
        <translation>Install APK</translation>
    </message>
    <message>
        <source>发送文件</source>
        <translation>Send files</translation>
    </message>
    <message>
        <source>安装 APK 窗口</source>
        <translation>Install APK window</translation>
    </message>
    <message>
        <source>发送文件窗口</source>
        <translation>Send files window</translation>
    </message>
    <message>
        <source>选择 APK 并安装到当前已选设备；任务关闭窗口后仍可在任务中心查看。</source>
        <translation>Choose APKs to install on the selected devices; after the window is closed the task can still be followed in the task center.</translation>
    </message>
    <message>
        <source>选择文件并发送到当前已选设备；任务关闭窗口后仍可在任务中心查看。</source>
        <translation>Choose files to send to the selected devices; after the window is closed the task can still be followed in the task center.</translation>
    </message>
    <message>
        <source>请先在主界面选择至少一台设备。</source>
        <translation>Select at least one device in the main window first.</translation>
    </message>
    <message numerus="yes">
        <source>已选 %n 台设备</source>
        <translation>
            <numerusform>%n device selected</numerusform>
            <numerusform>%n devices selected</numerusform>
        </translation>
    </message>
    <message>
        <source>Android 安装包 (*.apk)</source>
        <translation>Android packages (*.apk)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>安装模式只接受有效的 APK 文件。</source>
        <translation>Install mode only accepts valid APK files.</translation>
    </message>
    <message>
        <source>没有可发送的有效文件。</source>
        <translation>There is no valid file to send.</translation>
    </message>
    <message>
        <source>全部处理完成</source>
        <translation>All done</translation>
    </message>
    <message>
        <source>请先选择要处理的文件。</source>
        <translation>Choose the files to process first.</translation>
    </message>
    <message>
        <source>处理中...</source>
        <translation>Processing...</translation>
    </message>
    <message>
        <source>转到后台</source>
        <translation>Move to background</translation>
    </message>
    <message numerus="yes">
        <source>%1 个文件 · %n 台设备</source>
        <translation>
            <numerusform>Files: %1 · %n device</numerusform>
            <numerusform>Files: %1 · %n devices</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>正在处理 %n 个文件</source>
        <translation>
            <numerusform>Processing %n file</numerusform>
            <numerusform>Processing %n files</numerusform>
        </translation>
    </message>
    <message>
        <source>等待传输</source>
        <translation>Waiting to transfer</translation>
    </message>
    <message>
        <source>%1 完成</source>
        <translation>%1 done</translation>
    </message>
    <message>
        <source>%1 失败</source>
        <translation>%1 failed</translation>
    </message>
    <message>
        <source>清空状态</source>
        <translation>Clear status</translation>
    </message>
    <message>
        <source>安装中</source>
        <translation>Installing</translation>
    </message>
    <message>
        <source>安装完成</source>
        <translation>Installed</translation>
    </message>
    <message>
        <source>安装失败</source>
        <translation>Installation failed</translation>
    </message>
    <message>
        <source>任务将在后台继续，可在任务中心查看进度。</source>
        <translation>The task goes on in the background; follow its progress in the task center.</translation>
    </message>
    <message>
        <source>任务已取消</source>
        <translation>Task cancelled</translation>
    </message>
    <message>
        <source>处理完成：成功 %1 台，失败 %2 台</source>
        <translation>Finished: %1 succeeded, %2 failed</translation>
    </message>
</context>
<context>
    <name>WorkbenchToolPanels</name>
    <message>
        <source>显示左侧栏</source>
        <translation>Show sidebar</translation>
    </message>
    <message>
        <source>控制批量任务和设备列表的显示；折叠不会停止投屏或清空选择。</source>
        <translation>Shows or hides the batch tasks and the device list; folding neither stops casting nor clears the selection.</translation>
    </message>
    <message>
        <source>折叠左侧栏</source>
        <translation>Collapse sidebar</translation>
    </message>
    <message>
        <source>展开左侧栏</source>
        <translation>Expand sidebar</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>任务中心面板</source>
        <translation>Task center panel</translation>
    </message>
    <message>
        <source>任务中心</source>
        <translation>Task center</translation>
    </message>
    <message>
        <source>本地任务队列</source>
        <translation>Local task queue</translation>
    </message>
    <message>
        <source>关闭任务中心</source>
        <translation>Close task center</translation>
    </message>
    <message>
        <source>进行中 %1 · 记录 %2</source>
        <translation>In progress %1 · Records %2</translation>
    </message>
    <message>
        <source>任务中心 %1</source>
        <translation>Task center %1</translation>
    </message>
    <message>
        <source>当前没有任务</source>
        <translation>There are no tasks</translation>
    </message>
    <message>
        <source>文件、APK、ADB、文本和脚本操作会在这里统一展示逐设备结果。</source>
        <translation>File, APK, ADB, text and script operations show their per-device results here.</translation>
    </message>
    <message>
        <source>任务状态：%1</source>
        <translation>Task status: %1</translation>
    </message>
    <message>
        <source>查看设备结果</source>
        <translation>View device results</translation>
    </message>
    <message>
        <source>查看任务逐设备结果</source>
        <translation>View the task's per-device results</translation>
    </message>
    <message>
        <source>仅重试失败设备</source>
        <translation>Retry failed devices only</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message numerus="yes">
        <source>%n 台 · 成功 %1 · 失败 %2 · 执行中 %3</source>
        <translation>
            <numerusform>%n device · Succeeded %1 · Failed %2 · Running %3</numerusform>
            <numerusform>%n devices · Succeeded %1 · Failed %2 · Running %3</numerusform>
        </translation>
    </message>
    <message>
        <source>任务 #%1 · %2</source>
        <translation>Task #%1 · %2</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>上一页设备结果</source>
        <translation>Previous page of device results</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>下一页设备结果</source>
        <translation>Next page of device results</translation>
    </message>
    <message>
        <source>收起设备结果</source>
        <translation>Hide device results</translation>
    </message>
    <message numerus="yes">
        <source>第 %1/%2 页 · %n 台</source>
        <translation>
            <numerusform>Page %1/%2 · %n device</numerusform>
            <numerusform>Page %1/%2 · %n devices</numerusform>
        </translation>
    </message>
    <message>
        <source>此任务没有逐设备结果。</source>
        <translation>This task has no per-device results.</translation>
    </message>
    <message>
        <source>账号与授权面板</source>
        <translation>Account and authorization panel</translation>
    </message>
    <message>
        <source>账号与授权</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>邮箱账号</source>
        <translation>Email account</translation>
    </message>
    <message>
        <source>关闭账号与授权</source>
        <translation>Close account panel</translation>
    </message>
    <message>
        <source>本机授权</source>
        <translation>This computer's authorization</translation>
    </message>
    <message>
        <source>客户端使用独立 Token 连接后台，定时发送心跳并同步设备和应用清单。</source>
        <translation>The client connects to the backend with its own token, sends heartbeats regularly and synchronizes the device and app lists.</translation>
    </message>
    <message>
        <source>关于客户端</source>
        <translation>About the client</translation>
    </message>
    <message>
        <source>Vellora %1 · Linux %2
灰白商务工作台 · Release %3</source>
        <translation>Vellora %1 · Linux %2
Gray business workbench · Release %3</translation>
    </message>
    <message>
        <source>已登录邮箱</source>
        <translation>Signed-in email</translation>
    </message>
    <message>
        <source>%1
当前电脑已自动登记到此邮箱账号。设备和应用数据按账号隔离。</source>
        <translation>%1
This computer has been registered to this email account automatically. Device and app data are kept separate per account.</translation>
    </message>
    <message>
        <source>客户首次使用时在客户端注册邮箱并验证，之后用邮箱和密码登录。免费使用，不需要激活码。</source>
        <translation>On first use, register and verify an email in the client, then sign in with email and password. Free of charge, no activation code needed.</translation>
    </message>
    <message>
        <source>返回桌面</source>
        <translation>Home screen</translation>
    </message>
    <message>
        <source>锁屏 / 唤醒</source>
        <translation>Lock / wake</translation>
    </message>
    <message>
        <source>音量静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>清理后台</source>
        <translation>Clear background apps</translation>
    </message>
    <message>
        <source>开启自动旋转</source>
        <translation>Turn on auto-rotate</translation>
    </message>
    <message>
        <source>重启设备（需确认）</source>
        <translation>Restart device (asks first)</translation>
    </message>
    <message>
        <source>Vellora标志</source>
        <translation>Vellora logo</translation>
    </message>
    <message>
        <source>Vellora</source>
        <translation>Vellora</translation>
    </message>
    <message>
        <source>版本 %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>投屏设置</source>
        <translation>Mirroring settings</translation>
    </message>
    <message>
        <source>设备指令</source>
        <translation>Device commands</translation>
    </message>
    <message>
        <source>ADB 终端</source>
        <translation>ADB terminal</translation>
    </message>
    <message>
        <source>ADB 预设</source>
        <translation>ADB presets</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <source>显示收起的工具</source>
        <translation>Show the collapsed tools</translation>
    </message>
    <message>
        <source>更多工具</source>
        <translation>More tools</translation>
    </message>
    <message>
        <source>快捷操作菜单</source>
        <translation>Quick operation menu</translation>
    </message>
    <message>
        <source>外观，当前%1模式</source>
        <translation>Appearance, current mode: %1</translation>
    </message>
    <message>
        <source>切换到%1</source>
        <translation>Switch to %1</translation>
    </message>
    <message>
        <source>浅色模式</source>
        <translation>light mode</translation>
    </message>
    <message>
        <source>深色模式</source>
        <translation>dark mode</translation>
    </message>
    <message numerus="yes">
        <source>当前选中 %n 台设备</source>
        <translation>
            <numerusform>%n device selected</numerusform>
            <numerusform>%n devices selected</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeleteModeSwitch</name>
    <message>
        <source>删除收藏命令开关</source>
        <translation>Delete saved commands switch</translation>
    </message>
    <message>
        <source>开启后显示每条收藏命令的删除按钮</source>
        <translation>When on, every saved command shows its delete button</translation>
    </message>
</context>
<context>
    <name>vxAdbCmd</name>
    <message>
        <source>必须选中至少一台设备</source>
        <translation>Select at least one device</translation>
    </message>
    <message>
        <source>命令不能为空</source>
        <translation>The command cannot be empty</translation>
    </message>
    <message>
        <source>命令格式有问题</source>
        <translation>The command is malformed</translation>
    </message>
    <message>
        <source>有命令执行中...</source>
        <translation>A command is running...</translation>
    </message>
    <message>
        <source>执行 ADB 命令</source>
        <translation>Run ADB command</translation>
    </message>
    <message>
        <source>正在执行：%1</source>
        <translation>Running: %1</translation>
    </message>
    <message>
        <source>等待命令返回</source>
        <translation>Waiting for the command to return</translation>
    </message>
    <message>
        <source>IP 或端口格式错误</source>
        <translation>Invalid IP or port</translation>
    </message>
    <message>
        <source>执行失败: ip端口有问题</source>
        <translation>Failed: the IP or port is invalid</translation>
    </message>
    <message>
        <source>命令执行成功</source>
        <translation>Command succeeded</translation>
    </message>
    <message>
        <source>ADB 终端</source>
        <translation>ADB terminal</translation>
    </message>
    <message>
        <source>向当前已选设备执行 ADB 命令，并查看每台设备的返回结果。</source>
        <translation>Run ADB commands on the selected devices and see each device&apos;s reply.</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>命令</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>示例：adb reboot recovery 或 shell getprop ro.product.model</source>
        <translation>Example: adb reboot recovery or shell getprop ro.product.model</translation>
    </message>
    <message>
        <source>ADB 命令输入框</source>
        <translation>ADB command input</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>运行 ADB 命令</source>
        <translation>Run ADB command</translation>
    </message>
    <message>
        <source>添加命令</source>
        <translation>Add command</translation>
    </message>
    <message>
        <source>将当前命令添加到收藏命令</source>
        <translation>Add the current command to the saved commands</translation>
    </message>
    <message>
        <source>收藏命令</source>
        <translation>Saved commands</translation>
    </message>
    <message>
        <source>保存后可在这里快速执行自定义 ADB 命令</source>
        <translation>Saved custom ADB commands run from here with one click</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>执行记录</source>
        <translation>Run history</translation>
    </message>
    <message>
        <source>显示详情</source>
        <translation>Show details</translation>
    </message>
    <message>
        <source>显示或隐藏当前命令的完整返回结果</source>
        <translation>Show or hide the full reply of the current command</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>返回结果</source>
        <translation>Reply</translation>
    </message>
    <message>
        <source>暂无执行记录
输入命令并运行后，结果会显示在这里。</source>
        <translation>No runs yet
Run a command and the results appear here.</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>返回详情</source>
        <translation>Reply details</translation>
    </message>
    <message>
        <source>请先在画布框选至少一台设备</source>
        <translation>Select at least one device on the canvas first</translation>
    </message>
    <message>
        <source>名称(最大6字符):</source>
        <translation>Name (at most 6 characters):</translation>
    </message>
    <message>
        <source>命令:</source>
        <translation>Command:</translation>
    </message>
    <message>
        <source>隐藏详情</source>
        <translation>Hide details</translation>
    </message>
    <message>
        <source>退出码 %1</source>
        <translation>exit code %1</translation>
    </message>
    <message>
        <source>退出码 %1：%2</source>
        <translation>exit code %1: %2</translation>
    </message>
    <message>
        <source>adb 异常结束</source>
        <translation>adb ended abnormally</translation>
    </message>
</context>
<context>
    <name>vxBtnBox</name>
    <message>
        <source>添加失败, 名称重复</source>
        <translation>Not added: the name exists already</translation>
    </message>
    <message>
        <source>添加成功</source>
        <translation>Added</translation>
    </message>
    <message>
        <source>添加失败, 无法保存文件</source>
        <translation>Not added: the file cannot be saved</translation>
    </message>
</context>
<context>
    <name>vxScanWifi</name>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>合并重复范围</source>
        <translation>Merge duplicate ranges</translation>
    </message>
    <message>
        <source>扫描 OTG</source>
        <translation>Scan OTG</translation>
    </message>
    <message>
        <source>开始扫描</source>
        <translation>Start scan</translation>
    </message>
    <message>
        <source>添加ip段</source>
        <translation>Add IP range</translation>
    </message>
    <message>
        <source>扫描 OTG 窗口</source>
        <translation>Scan OTG window</translation>
    </message>
    <message>
        <source>OTG 扫描范围列表</source>
        <translation>OTG scan range list</translation>
    </message>
    <message>
        <source>OTG 扫描进度</source>
        <translation>OTG scan progress</translation>
    </message>
    <message>
        <source>开始或停止 OTG 扫描</source>
        <translation>Start or stop the OTG scan</translation>
    </message>
    <message>
        <source>添加扫描范围</source>
        <translation>Add scan range</translation>
    </message>
    <message>
        <source>准备就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>扫描指定 IPv4 与端口范围，并尝试连接启用了无线 ADB 的设备。</source>
        <translation>Scans the given IPv4 and port ranges and tries to connect devices with wireless ADB enabled.</translation>
    </message>
    <message>
        <source>扫描进度</source>
        <translation>Scan progress</translation>
    </message>
    <message>
        <source>扫描范围</source>
        <translation>Scan ranges</translation>
    </message>
    <message>
        <source>全选或取消全部扫描范围</source>
        <translation>Select or clear all scan ranges</translation>
    </message>
    <message>
        <source>发现与验证结果</source>
        <translation>Discovery and verification results</translation>
    </message>
    <message>
        <source>已发现设备</source>
        <translation>Discovered devices</translation>
    </message>
    <message>
        <source>设备地址</source>
        <translation>Device address</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>详情</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>请选择扫描范围，然后开始扫描。</source>
        <translation>Select scan ranges, then start the scan.</translation>
    </message>
    <message>
        <source>已探测 0 · ADB 候选 0 · 待验证 0 · 在线 0</source>
        <translation>Probed 0 · ADB candidates 0 · To verify 0 · Online 0</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>暂无扫描范围
点击“添加扫描范围”配置局域网地址</source>
        <translation>No scan ranges yet
Click “Add scan range” to set up LAN addresses</translation>
    </message>
    <message>
        <source>开始 IP</source>
        <translation>Start IP</translation>
    </message>
    <message>
        <source>结束 IP</source>
        <translation>End IP</translation>
    </message>
    <message>
        <source>开始端口</source>
        <translation>Start port</translation>
    </message>
    <message>
        <source>结束端口</source>
        <translation>End port</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>未扫描</source>
        <translation>Not scanned</translation>
    </message>
    <message>
        <source>选择第 %1 个扫描范围</source>
        <translation>Select scan range %1</translation>
    </message>
    <message>
        <source>删除第 %1 个扫描范围</source>
        <translation>Delete scan range %1</translation>
    </message>
    <message>
        <source>扫描进行中，完成或停止后才能添加范围。</source>
        <translation>A scan is running; ranges can be added once it has finished or been stopped.</translation>
    </message>
    <message>
        <source>该扫描范围已存在，无需重复添加。</source>
        <translation>This scan range already exists; there is no need to add it again.</translation>
    </message>
    <message numerus="yes">
        <source>已添加扫描范围，共 %n 个目标。</source>
        <translation>
            <numerusform>Scan range added: %n target.</numerusform>
            <numerusform>Scan range added: %n targets.</numerusform>
        </translation>
    </message>
    <message>
        <source>开始IP段:</source>
        <translation>Start IP:</translation>
    </message>
    <message>
        <source>开始端口:</source>
        <translation>Start port:</translation>
    </message>
    <message>
        <source>结束IP段:</source>
        <translation>End IP:</translation>
    </message>
    <message>
        <source>结束端口:</source>
        <translation>End port:</translation>
    </message>
    <message>
        <source>扫描进行中，完成或停止后才能删除范围。</source>
        <translation>A scan is running; ranges can be deleted once it has finished or been stopped.</translation>
    </message>
    <message>
        <source>请先选择要删除的扫描范围。</source>
        <translation>Select the scan range to delete first.</translation>
    </message>
    <message>
        <source>扫描范围已删除。</source>
        <translation>Scan range deleted.</translation>
    </message>
    <message>
        <source>已合并 %1 个重复扫描范围。</source>
        <translation>Merged %1 duplicate scan ranges.</translation>
    </message>
    <message>
        <source>当前没有重复扫描范围。</source>
        <translation>There are no duplicate scan ranges.</translation>
    </message>
    <message>
        <source>已选择扫描范围，可以开始扫描。</source>
        <translation>Scan ranges selected; you can start the scan.</translation>
    </message>
    <message>
        <source>请至少勾选一个扫描范围。</source>
        <translation>Tick at least one scan range.</translation>
    </message>
    <message>
        <source>共 %1 个 · 已选 %2</source>
        <translation>%1 in total · %2 selected</translation>
    </message>
    <message numerus="yes">
        <source> · %n 个重复</source>
        <translation>
            <numerusform> · %n duplicate</numerusform>
            <numerusform> · %n duplicates</numerusform>
        </translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>正在探测与验证设备…
发现结果会实时显示在这里</source>
        <translation>Probing and verifying devices…
Results appear here as they are found</translation>
    </message>
    <message>
        <source>未发现无线 ADB 设备
请确认无线调试已开启，并检查网络和端口范围</source>
        <translation>No wireless ADB devices found
Make sure wireless debugging is on and check the network and port ranges</translation>
    </message>
    <message>
        <source>扫描后将在这里显示设备
请确认设备与电脑位于同一局域网</source>
        <translation>Devices appear here after a scan
Make sure the devices and this computer are on the same LAN</translation>
    </message>
    <message>
        <source>扫描将在后台继续，可在任务中心查看进度或停止任务。</source>
        <translation>The scan continues in the background; follow or stop it in the task center.</translation>
    </message>
    <message>
        <source>正在停止当前扫描，请稍候…</source>
        <translation>Stopping the current scan, please wait…</translation>
    </message>
    <message>
        <source>第 %1 行扫描范围数据不完整，请删除后重新添加。</source>
        <translation>The scan range in row %1 is incomplete; delete it and add it again.</translation>
    </message>
    <message>
        <source>请至少勾选一个有效的扫描范围。</source>
        <translation>Tick at least one valid scan range.</translation>
    </message>
    <message>
        <source>确认大范围扫描</source>
        <translation>Confirm large scan</translation>
    </message>
    <message numerus="yes">
        <source>将扫描 %n 个唯一地址与端口组合，可能需要较长时间。是否继续？</source>
        <translation>
            <numerusform>%n distinct address and port combination will be scanned, which may take a long time. Continue?</numerusform>
            <numerusform>%n distinct address and port combinations will be scanned, which may take a long time. Continue?</numerusform>
        </translation>
    </message>
    <message>
        <source>继续扫描</source>
        <translation>Continue scan</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>扫描中 0/%1</source>
        <translation>Scanning 0/%1</translation>
    </message>
    <message>
        <source>停止扫描</source>
        <translation>Stop scan</translation>
    </message>
    <message>
        <source>转到后台</source>
        <translation>Run in background</translation>
    </message>
    <message>
        <source>正在快速探测地址与端口…</source>
        <translation>Quickly probing addresses and ports…</translation>
    </message>
    <message numerus="yes">
        <source>扫描 %n 个唯一地址与端口组合</source>
        <translation>
            <numerusform>Scan %n distinct address and port combination</numerusform>
            <numerusform>Scan %n distinct address and port combinations</numerusform>
        </translation>
    </message>
    <message>
        <source>正在发现并验证无线 ADB 设备</source>
        <translation>Discovering and verifying wireless ADB devices</translation>
    </message>
    <message>
        <source>正在复核超时或网络异常的地址…</source>
        <translation>Rechecking addresses that timed out or had network errors…</translation>
    </message>
    <message>
        <source>正在重点复核历史在线或 mDNS 设备…</source>
        <translation>Rechecking devices seen online before or announced by mDNS…</translation>
    </message>
    <message>
        <source>端口探测完成，正在确认 ADB 在线状态…</source>
        <translation>Port probing done; confirming ADB online status…</translation>
    </message>
    <message>
        <source>停止验证</source>
        <translation>Stop verification</translation>
    </message>
    <message>
        <source>扫描完成</source>
        <translation>Scan finished</translation>
    </message>
    <message>
        <source>扫描已停止</source>
        <translation>Scan stopped</translation>
    </message>
    <message>
        <source>已探测 %1/%2 · ADB 候选 %3 · 待验证 %4 · 在线 %5 · 探测超时 %6
验证中 %7 · 已安排复核 %8 · 未授权 %9 · 失败 %10 · ADB 超时 %11</source>
        <translation>Probed %1/%2 · ADB candidates %3 · To verify %4 · Online %5 · Probe timeouts %6
Verifying %7 · Rechecks scheduled %8 · Unauthorized %9 · Failed %10 · ADB timeouts %11</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>扫描中 %1/%2</source>
        <translation>Scanning %1/%2</translation>
    </message>
    <message>
        <source>● 在线</source>
        <translation>● Online</translation>
    </message>
    <message>
        <source>◆ 未授权</source>
        <translation>◆ Unauthorized</translation>
    </message>
    <message>
        <source>○ 离线</source>
        <translation>○ Offline</translation>
    </message>
    <message>
        <source>◷ 超时</source>
        <translation>◷ Timed out</translation>
    </message>
    <message>
        <source>■ 已取消</source>
        <translation>■ Cancelled</translation>
    </message>
    <message>
        <source>◷ 待复核</source>
        <translation>◷ Recheck pending</translation>
    </message>
    <message>
        <source>× 连接失败</source>
        <translation>× Connection failed</translation>
    </message>
    <message>
        <source>ADB 未授权，请在设备无线调试页面确认授权或重新配对</source>
        <translation>ADB is not authorized; confirm the authorization on the device’s wireless debugging page or pair again</translation>
    </message>
    <message>
        <source>ADB 未返回在线设备</source>
        <translation>ADB reported no online device</translation>
    </message>
    <message>
        <source>无附加信息</source>
        <translation>No further information</translation>
    </message>
    <message>
        <source>◆ 需配对</source>
        <translation>◆ Pairing needed</translation>
    </message>
    <message>
        <source>请先在设备无线调试页面完成配对</source>
        <translation>Complete the pairing on the device’s wireless debugging page first</translation>
    </message>
    <message>
        <source>端口探测</source>
        <translation>Port probe</translation>
    </message>
    <message>
        <source>可靠复核</source>
        <translation>Reliable recheck</translation>
    </message>
    <message>
        <source>重点复核</source>
        <translation>Priority recheck</translation>
    </message>
    <message>
        <source>ADB 验证</source>
        <translation>ADB verification</translation>
    </message>
    <message>
        <source>已完成</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>已停止</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>重新扫描</source>
        <translation>Scan again</translation>
    </message>
    <message>
        <source>IP×端口目标组合</source>
        <translation>IP × port targets</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>addresses</translation>
    </message>
    <message numerus="yes">
        <source>扫描已停止：实际完成 %1/%2 个%3，发现 %n 台在线设备，用时 %4 秒。</source>
        <translation>
            <numerusform>Scan stopped: %3 done: %1/%2, %n online device found, %4 s.</numerusform>
            <numerusform>Scan stopped: %3 done: %1/%2, %n online devices found, %4 s.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>扫描完成：检查 %1 个%2，发现 %n 台在线设备，用时 %3 秒。</source>
        <translation>
            <numerusform>Scan finished: %2 checked: %1, %n online device found, %3 s.</numerusform>
            <numerusform>Scan finished: %2 checked: %1, %n online devices found, %3 s.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FleetScopeBar</name>
    <message>
        <source>设备作用域</source>
        <translation>Device scope</translation>
    </message>
    <message>
        <source>开始投屏</source>
        <translation>Start casting</translation>
    </message>
    <message>
        <source>为画布蓝框选中的设备开始投屏</source>
        <translation>Start casting the devices framed in blue on the canvas</translation>
    </message>
    <message>
        <source>关闭投屏</source>
        <translation>Stop casting</translation>
    </message>
    <message>
        <source>关闭画布蓝框选中设备的投屏</source>
        <translation>Stop casting the devices framed in blue on the canvas</translation>
    </message>
    <message>
        <source>小窗口控制</source>
        <translation>Small-window control</translation>
    </message>
    <message>
        <source>勾选后可直接在工作台小窗口（设备卡片）上操作；点开的大窗口始终可以直接控制</source>
        <translation>When checked, you can operate devices directly in the small windows (device cards) of the workbench; an opened large window can always be controlled directly</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>全选画布卡片</source>
        <translation>Select all canvas cards</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>反选画布卡片</source>
        <translation>Invert the canvas card selection</translation>
    </message>
    <message>
        <source>清空选择</source>
        <translation>Clear selection</translation>
    </message>
    <message>
        <source>清除设备选择</source>
        <translation>Clear the device selection</translation>
    </message>
    <message>
        <source>分组：%1</source>
        <translation>Group: %1</translation>
    </message>
    <message>
        <source>已选 %1</source>
        <translation>Selected %1</translation>
    </message>
    <message>
        <source>可执行 %1</source>
        <translation>Ready %1</translation>
    </message>
    <message>
        <source>不可执行 %1</source>
        <translation>Not ready %1</translation>
    </message>
    <message>
        <source>画布%1显示</source>
        <translation>Show the canvas %1</translation>
    </message>
    <message>
        <source>将画布中的设备卡片设为%1显示</source>
        <translation>Show the device cards on the canvas %1</translation>
    </message>
    <message>
        <source>纵向</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>横向</source>
        <translation>Landscape</translation>
    </message>
    <message numerus="yes">
        <source>%n 台</source>
        <translation>
            <numerusform>%n device</numerusform>
            <numerusform>%n devices</numerusform>
        </translation>
    </message>
    <message>
        <source>拖动卡片排序</source>
        <translation>Drag cards to sort</translation>
    </message>
    <message>
        <source>可直接拖动投屏卡片调整顺序</source>
        <translation>Drag the casting cards directly to change their order</translation>
    </message>
    <message>
        <source>投屏卡片尺寸</source>
        <translation>Casting card size</translation>
    </message>
    <message>
        <source>调整投屏卡片尺寸</source>
        <translation>Adjust the casting card size</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>未分组</source>
        <translation>Not grouped</translation>
    </message>
    <message>
        <source>搜索：%1</source>
        <translation>Search: %1</translation>
    </message>
    <message numerus="yes">
        <source>列表共勾选 %n 台；开始/关闭投屏仅作用于画布蓝框选中的设备</source>
        <translation>
            <numerusform>%n device checked in the list; start and stop casting act only on the devices framed in blue on the canvas</numerusform>
            <numerusform>%n devices checked in the list; start and stop casting act only on the devices framed in blue on the canvas</numerusform>
        </translation>
    </message>
    <message>
        <source>不可用 %1</source>
        <translation>Unavailable %1</translation>
    </message>
    <message>
        <source>选择当前画布中的设备卡片</source>
        <translation>Select the device cards on the current canvas</translation>
    </message>
    <message>
        <source>当前画布没有可选择的设备卡片</source>
        <translation>The current canvas has no device cards to select</translation>
    </message>
    <message numerus="yes">
        <source>为画布蓝框选中的 %n 台在线设备开始投屏</source>
        <translation>
            <numerusform>Start casting the %n online device framed in blue on the canvas</numerusform>
            <numerusform>Start casting the %n online devices framed in blue on the canvas</numerusform>
        </translation>
    </message>
    <message>
        <source>请先在画布中选择设备；蓝框选中设备中需有可开始投屏的在线设备</source>
        <translation>Select devices on the canvas first; the devices framed in blue must include an online device that can start casting</translation>
    </message>
    <message numerus="yes">
        <source>关闭或取消画布蓝框选中的 %n 台设备的投屏</source>
        <translation>
            <numerusform>Stop or cancel casting of the %n device framed in blue on the canvas</numerusform>
            <numerusform>Stop or cancel casting of the %n devices framed in blue on the canvas</numerusform>
        </translation>
    </message>
    <message>
        <source>请先在画布中选择设备；蓝框选中设备中需有投屏或等待中的任务</source>
        <translation>Select devices on the canvas first; the devices framed in blue must include one that is casting or waiting</translation>
    </message>
    <message numerus="yes">
        <source>画布共 %n 台；%1。蓝框选择与左侧列表勾选相互独立。</source>
        <translation>
            <numerusform>%n device on the canvas; %1. The blue-frame selection is independent of the checks in the list on the left.</numerusform>
            <numerusform>%n devices on the canvas; %1. The blue-frame selection is independent of the checks in the list on the left.</numerusform>
        </translation>
    </message>
    <message>
        <source>列表全选</source>
        <translation>All checked</translation>
    </message>
    <message>
        <source>勾选%1台</source>
        <translation>%1 checked</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>小窗控</source>
        <translation>Small window</translation>
    </message>
    <message>
        <source>，搜索%1</source>
        <translation>, search %1</translation>
    </message>
    <message>
        <source>%1，筛选%2，列表勾选%3台，可执行%4台，不可用%5台，画布%6台，%7</source>
        <translation>%1, filter %2, %3 checked in the list, %4 ready, %5 unavailable, %6 on the canvas, %7</translation>
    </message>
</context>
<context>
    <name>OptionTop</name>
    <message>
        <source>勾选设备后自动投屏</source>
        <translation>Start casting when a device is checked</translation>
    </message>
    <message>
        <source>勾选后，在左侧勾选设备时就立刻开始投屏；不勾选则只把设备放上画布，需要手动点「开始投屏」</source>
        <translation>When on, casting starts as soon as a device is checked on the left; when off, checked devices are only placed on the canvas and you click “Start casting” yourself</translation>
    </message>
    <message>
        <source>跟随独立窗口旋转</source>
        <translation>Follow the separate window's rotation</translation>
    </message>
    <message>
        <source>独立窗口方向改变时同步群控画面</source>
        <translation>Turn the canvas cards when the separate window changes orientation</translation>
    </message>
    <message>
        <source>窗口尺寸</source>
        <translation>Window size</translation>
    </message>
    <message>
        <source>独立窗口宽度</source>
        <translation>Separate window width</translation>
    </message>
    <message>
        <source>群控窗口宽度</source>
        <translation>Card width</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>独立窗口宽度：%1 px</source>
        <translation>Separate window width: %1 px</translation>
    </message>
    <message>
        <source>群控窗口宽度：%1 px</source>
        <translation>Card width: %1 px</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>语言将在重启客户端后生效。</source>
        <translation>The language takes effect after the client restarts.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ScriptManagerDialog</name>
    <message>
        <source>脚本管理</source>
        <translation>Script manager</translation>
    </message>
    <message>
        <source>脚本管理窗口</source>
        <translation>Script manager window</translation>
    </message>
    <message>
        <source>维护本地 JavaScript 脚本，并发送到当前已选设备上的 AutoX.js 执行。</source>
        <translation>Maintain local JavaScript scripts and send them to AutoX.js on the selected devices to run.</translation>
    </message>
    <message>
        <source>脚本列表</source>
        <translation>Scripts</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>脚本名称</source>
        <translation>Script name</translation>
    </message>
    <message>
        <source>仅支持字母、数字、中文、短横线和下划线</source>
        <translation>Letters, digits, Chinese characters, hyphens and underscores only</translation>
    </message>
    <message>
        <source>脚本内容</source>
        <translation>Script content</translation>
    </message>
    <message>
        <source>脚本编辑器</source>
        <translation>Script editor</translation>
    </message>
    <message>
        <source>// 在这里编写 AutoX.js 脚本
console.log(&apos;hello&apos;);</source>
        <translation>// Write your AutoX.js script here
console.log(&apos;hello&apos;);</translation>
    </message>
    <message>
        <source>脚本保存在应用数据目录，不会覆盖源代码目录。</source>
        <translation>Scripts are saved in the application data folder and never overwrite the source folder.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>在已选设备运行</source>
        <translation>Run on selected devices</translation>
    </message>
    <message>
        <source>无法读取脚本：%1</source>
        <translation>Cannot read the script: %1</translation>
    </message>
    <message>
        <source>已载入 %1</source>
        <translation>Loaded %1</translation>
    </message>
    <message>
        <source>新脚本</source>
        <translation>New script</translation>
    </message>
    <message>
        <source>// AutoX.js 脚本
console.log(&apos;Vellora&apos;);
</source>
        <translation>// AutoX.js script
console.log(&apos;Vellora&apos;);
</translation>
    </message>
    <message>
        <source>输入名称和内容后点击保存。</source>
        <translation>Enter a name and the content, then click Save.</translation>
    </message>
    <message>
        <source>名称无效：最多 40 个字符，不能包含路径或特殊符号。</source>
        <translation>Invalid name: at most 40 characters, without paths or special symbols.</translation>
    </message>
    <message>
        <source>已存在同名脚本。</source>
        <translation>A script with this name already exists.</translation>
    </message>
    <message>
        <source>保存失败：%1</source>
        <translation>Save failed: %1</translation>
    </message>
    <message>
        <source>保存失败：无法提交文件。</source>
        <translation>Save failed: the file could not be committed.</translation>
    </message>
    <message>
        <source>脚本已保存。</source>
        <translation>Script saved.</translation>
    </message>
    <message>
        <source>删除脚本</source>
        <translation>Delete script</translation>
    </message>
    <message>
        <source>确定删除“%1”吗？此操作不可撤销。</source>
        <translation>Delete “%1”? This cannot be undone.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>脚本已删除。</source>
        <translation>Script deleted.</translation>
    </message>
    <message>
        <source>删除失败，请检查文件权限。</source>
        <translation>Delete failed. Check the file permissions.</translation>
    </message>
    <message>
        <source>已提交执行，可在任务中心查看逐设备结果。</source>
        <translation>Submitted. See each device&apos;s result in the task center.</translation>
    </message>
</context>
<context>
    <name>TextDistributionDialog</name>
    <message>
        <source>文本分发</source>
        <translation>Text distribution</translation>
    </message>
    <message>
        <source>文本分发窗口</source>
        <translation>Text distribution window</translation>
    </message>
    <message>
        <source>将同一段文本发送到当前已选设备，适合批量录入账号、地址和备注。</source>
        <translation>Send the same text to the selected devices, handy for entering accounts, addresses and notes in bulk.</translation>
    </message>
    <message>
        <source>作用范围</source>
        <translation>Scope</translation>
    </message>
    <message>
        <source>发送内容</source>
        <translation>Text to send</translation>
    </message>
    <message>
        <source>文本分发内容</source>
        <translation>Text to distribute</translation>
    </message>
    <message>
        <source>请输入要批量发送的文本，最多 10,000 个字符</source>
        <translation>Enter the text to send, at most 10,000 characters</translation>
    </message>
    <message>
        <source>发送方式：剪贴板粘贴（兼容中文）</source>
        <translation>Method: clipboard paste (works with Chinese)</translation>
    </message>
    <message>
        <source>提示：请先让各设备上的输入框获得焦点。发送成功表示指令已进入设备控制通道。</source>
        <translation>Tip: focus the input field on each device first. Success means the command has entered the device&apos;s control channel.</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>发送到已选设备</source>
        <translation>Send to selected devices</translation>
    </message>
    <message>
        <source>发送文本到已选设备</source>
        <translation>Send the text to the selected devices</translation>
    </message>
    <message numerus="yes">
        <source>文本分发 · %n 台设备</source>
        <translation>
            <numerusform>Text distribution · %n device</numerusform>
            <numerusform>Text distribution · %n devices</numerusform>
        </translation>
    </message>
    <message>
        <source>尚未选择设备</source>
        <translation>No device selected</translation>
    </message>
    <message numerus="yes">
        <source>已选 %n 台设备</source>
        <translation>
            <numerusform>%n device selected</numerusform>
            <numerusform>%n devices selected</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 / 10,000 字符 · %n 行</source>
        <translation>
            <numerusform>%1 / 10,000 characters · %n line</numerusform>
            <numerusform>%1 / 10,000 characters · %n lines</numerusform>
        </translation>
    </message>
    <message>
        <source>请先在左侧选择至少一台设备。</source>
        <translation>Select at least one device on the left first.</translation>
    </message>
    <message>
        <source>请输入需要发送的文本。</source>
        <translation>Enter the text to send.</translation>
    </message>
    <message numerus="yes">
        <source>剪贴板粘贴 · %1 字符 · %n 台设备</source>
        <translation>
            <numerusform>Clipboard paste · length %1 · %n device</numerusform>
            <numerusform>Clipboard paste · length %1 · %n devices</numerusform>
        </translation>
    </message>
    <message>
        <source>正在提交文本到设备控制通道</source>
        <translation>Submitting the text to the device control channels</translation>
    </message>
    <message>
        <source>已提交到设备控制通道</source>
        <translation>Submitted to the device control channel</translation>
    </message>
    <message>
        <source>设备未连接或控制通道不可用</source>
        <translation>Device not connected or control channel unavailable</translation>
    </message>
</context>
</TS>
