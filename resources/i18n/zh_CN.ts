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
    <message numerus="yes">
        <source>全部(%n台)</source>
        <translation>
            <numerusform>全部(%n台)</numerusform>
        </translation>
    </message>
    <message>
        <source>未分组</source>
        <translation>未分组</translation>
    </message>
    <message numerus="yes">
        <source>未分组(%n台)</source>
        <translation>
            <numerusform>未分组(%n台)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1(%n台)</source>
        <translation>
            <numerusform>%1(%n台)</numerusform>
        </translation>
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
        <source>客户端退出导致任务中断</source>
        <translation>客户端退出导致任务中断</translation>
    </message>
    <message>
        <source>上次客户端退出时任务尚未完成</source>
        <translation>上次客户端退出时任务尚未完成</translation>
    </message>
    <message>
        <source>已完成：%1 台全部成功</source>
        <translation>已完成：%1 台全部成功</translation>
    </message>
    <message>
        <source>已结束：%1 台全部取消</source>
        <translation>已结束：%1 台全部取消</translation>
    </message>
    <message>
        <source>已结束：%1 台全部失败</source>
        <translation>已结束：%1 台全部失败</translation>
    </message>
    <message>
        <source>成功 %1 台</source>
        <translation>成功 %1 台</translation>
    </message>
    <message>
        <source>失败 %1 台</source>
        <translation>失败 %1 台</translation>
    </message>
    <message>
        <source>取消 %1 台</source>
        <translation>取消 %1 台</translation>
    </message>
    <message>
        <source>已结束：%1</source>
        <translation>已结束：%1</translation>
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
    <name>VideoView</name>
    <message>
        <source>已连接</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>等待设备</source>
        <translation>等待设备</translation>
    </message>
    <message>
        <source>在独立窗口打开此设备</source>
        <translation>在独立窗口打开此设备</translation>
    </message>
    <message>
        <source>从画布移除此设备</source>
        <translation>从画布移除此设备</translation>
    </message>
    <message>
        <source>从画布移除（不会断开投屏连接）</source>
        <translation>从画布移除（不会断开投屏连接）</translation>
    </message>
    <message>
        <source>设备编号</source>
        <translation>设备编号</translation>
    </message>
    <message>
        <source>当前小窗口输入焦点</source>
        <translation>当前小窗口输入焦点</translation>
    </message>
    <message>
        <source>主控</source>
        <translation>主控</translation>
    </message>
    <message>
        <source>设为主控</source>
        <translation>设为主控</translation>
    </message>
    <message>
        <source>设为主控（开启小窗口控制后可用）</source>
        <translation>设为主控（开启小窗口控制后可用）</translation>
    </message>
    <message>
        <source>等待投屏 · 双击连接</source>
        <translation>等待投屏 · 双击连接</translation>
    </message>
    <message>
        <source>连接中断 · 点击重连</source>
        <translation>连接中断 · 点击重连</translation>
    </message>
    <message>
        <source>设备编号 %1</source>
        <translation>设备编号 %1</translation>
    </message>
    <message>
        <source>主控中</source>
        <translation>主控中</translation>
    </message>
    <message>
        <source>当前主控</source>
        <translation>当前主控</translation>
    </message>
    <message>
        <source>当前主控设备</source>
        <translation>当前主控设备</translation>
    </message>
    <message>
        <source>开启小窗口控制后可设为主控</source>
        <translation>开启小窗口控制后可设为主控</translation>
    </message>
    <message>
        <source>全部画布切换为竖屏</source>
        <translation>全部画布切换为竖屏</translation>
    </message>
    <message>
        <source>全部画布切换为横屏</source>
        <translation>全部画布切换为横屏</translation>
    </message>
    <message>
        <source>设备开始投屏后可用</source>
        <translation>设备开始投屏后可用</translation>
    </message>
    <message>
        <source>在独立窗口打开</source>
        <translation>在独立窗口打开</translation>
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
<context>
    <name>FaultDiagnosticDialog</name>
    <message>
        <source>通过</source>
        <translation>通过</translation>
    </message>
    <message>
        <source>ADB、系统信息、存储与电池信息均可读取</source>
        <translation>ADB、系统信息、存储与电池信息均可读取</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>异常</translation>
    </message>
    <message>
        <source>ADB 通道异常，请检查授权、连接与驱动</source>
        <translation>ADB 通道异常，请检查授权、连接与驱动</translation>
    </message>
    <message>
        <source>Vellora设备诊断报告</source>
        <translation>Vellora设备诊断报告</translation>
    </message>
    <message>
        <source>生成时间：%1</source>
        <translation>生成时间：%1</translation>
    </message>
    <message>
        <source>设备：%1</source>
        <translation>设备：%1</translation>
    </message>
    <message>
        <source>状态：%1</source>
        <translation>状态：%1</translation>
    </message>
    <message>
        <source>摘要：%1</source>
        <translation>摘要：%1</translation>
    </message>
    <message>
        <source>设备故障检测</source>
        <translation>设备故障检测</translation>
    </message>
    <message>
        <source>ADB、系统、存储与电池状态检查</source>
        <translation>ADB、系统、存储与电池状态检查</translation>
    </message>
    <message numerus="yes">
        <source>正在检测 %n 台设备…</source>
        <translation>
            <numerusform>正在检测 %n 台设备…</numerusform>
        </translation>
    </message>
    <message>
        <source>正在读取设备诊断信息</source>
        <translation>正在读取设备诊断信息</translation>
    </message>
    <message>
        <source>正在检查</source>
        <translation>正在检查</translation>
    </message>
    <message numerus="yes">
        <source>正在检测，剩余 %n 台设备…</source>
        <translation>
            <numerusform>正在检测，剩余 %n 台设备…</numerusform>
        </translation>
    </message>
    <message>
        <source>检测完成：%1 台通过，%2 台异常。异常设备可在任务中心重试。</source>
        <translation>检测完成：%1 台通过，%2 台异常。异常设备可在任务中心重试。</translation>
    </message>
    <message>
        <source>检测已取消，未开始的设备不会继续派发。</source>
        <translation>检测已取消，未开始的设备不会继续派发。</translation>
    </message>
    <message>
        <source>故障检测</source>
        <translation>故障检测</translation>
    </message>
    <message>
        <source>故障检测窗口</source>
        <translation>故障检测窗口</translation>
    </message>
    <message>
        <source>检查 ADB 控制通道、系统信息、数据分区空间与电池状态。检测只读取设备信息。</source>
        <translation>检查 ADB 控制通道、系统信息、数据分区空间与电池状态。检测只读取设备信息。</translation>
    </message>
    <message>
        <source>作用范围</source>
        <translation>作用范围</translation>
    </message>
    <message>
        <source>故障检测结果</source>
        <translation>故障检测结果</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>检查摘要</source>
        <translation>检查摘要</translation>
    </message>
    <message>
        <source>原始结果</source>
        <translation>原始结果</translation>
    </message>
    <message>
        <source>尚未开始检测</source>
        <translation>尚未开始检测</translation>
    </message>
    <message>
        <source>复制诊断报告</source>
        <translation>复制诊断报告</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>开始检测</translation>
    </message>
    <message numerus="yes">
        <source>故障检测 · %n 台设备</source>
        <translation>
            <numerusform>故障检测 · %n 台设备</numerusform>
        </translation>
    </message>
    <message>
        <source>尚未选择设备</source>
        <translation>尚未选择设备</translation>
    </message>
    <message numerus="yes">
        <source>已选 %n 台设备</source>
        <translation>
            <numerusform>已选 %n 台设备</numerusform>
        </translation>
    </message>
    <message>
        <source>请先选择需要检测的设备。</source>
        <translation>请先选择需要检测的设备。</translation>
    </message>
    <message>
        <source>等待中</source>
        <translation>等待中</translation>
    </message>
    <message>
        <source>等待设备返回</source>
        <translation>等待设备返回</translation>
    </message>
    <message>
        <source>诊断报告已复制到剪贴板</source>
        <translation>诊断报告已复制到剪贴板</translation>
    </message>
</context>
<context>
    <name>ScheduledTaskDialog</name>
    <message>
        <source>请填写名称、执行内容并选择设备。</source>
        <translation>请填写名称、执行内容并选择设备。</translation>
    </message>
    <message>
        <source>执行时间必须晚于当前时间。</source>
        <translation>执行时间必须晚于当前时间。</translation>
    </message>
    <message>
        <source>执行时间无效</source>
        <translation>执行时间无效</translation>
    </message>
    <message>
        <source>定时任务：%1</source>
        <translation>定时任务：%1</translation>
    </message>
    <message>
        <source>周三</source>
        <translation>周三</translation>
    </message>
    <message>
        <source>定时任务</source>
        <translation>定时任务</translation>
    </message>
    <message>
        <source>定时任务窗口</source>
        <translation>定时任务窗口</translation>
    </message>
    <message>
        <source>创建一次性、每天或每周任务。任务到点后对创建时选中的设备执行。</source>
        <translation>创建一次性、每天或每周任务。任务到点后对创建时选中的设备执行。</translation>
    </message>
    <message>
        <source>任务名称</source>
        <translation>任务名称</translation>
    </message>
    <message>
        <source>ADB 命令</source>
        <translation>ADB 命令</translation>
    </message>
    <message>
        <source>文本分发</source>
        <translation>文本分发</translation>
    </message>
    <message>
        <source>运行脚本</source>
        <translation>运行脚本</translation>
    </message>
    <message>
        <source>重复规则</source>
        <translation>重复规则</translation>
    </message>
    <message>
        <source>仅一次</source>
        <translation>仅一次</translation>
    </message>
    <message>
        <source>每天</source>
        <translation>每天</translation>
    </message>
    <message>
        <source>每周</source>
        <translation>每周</translation>
    </message>
    <message>
        <source>执行时间</source>
        <translation>执行时间</translation>
    </message>
    <message>
        <source>选择任务执行日期和时间</source>
        <translation>选择任务执行日期和时间</translation>
    </message>
    <message>
        <source>ADB：输入完整命令；文本：输入分发内容；脚本：输入本地 .js 文件绝对路径</source>
        <translation>ADB：输入完整命令；文本：输入分发内容；脚本：输入本地 .js 文件绝对路径</translation>
    </message>
    <message>
        <source>创建定时任务</source>
        <translation>创建定时任务</translation>
    </message>
    <message>
        <source>定时任务列表</source>
        <translation>定时任务列表</translation>
    </message>
    <message>
        <source>任务</source>
        <translation>任务</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>下次执行</source>
        <translation>下次执行</translation>
    </message>
    <message>
        <source>规则</source>
        <translation>规则</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>任务保存在本机；客户端启动后会补交已到期的一次性任务，并推进循环任务。</source>
        <translation>任务保存在本机；客户端启动后会补交已到期的一次性任务，并推进循环任务。</translation>
    </message>
    <message>
        <source>删除任务</source>
        <translation>删除任务</translation>
    </message>
    <message>
        <source>立即执行</source>
        <translation>立即执行</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message numerus="yes">
        <source>定时任务 · %n 台设备</source>
        <translation>
            <numerusform>定时任务 · %n 台设备</numerusform>
        </translation>
    </message>
    <message>
        <source>请先选择设备</source>
        <translation>请先选择设备</translation>
    </message>
    <message numerus="yes">
        <source>将保存当前已选的 %n 台设备</source>
        <translation>
            <numerusform>将保存当前已选的 %n 台设备</numerusform>
        </translation>
    </message>
    <message>
        <source>任务已创建，到点后会自动进入任务中心。</source>
        <translation>任务已创建，到点后会自动进入任务中心。</translation>
    </message>
    <message>
        <source>定时任务已删除。</source>
        <translation>定时任务已删除。</translation>
    </message>
    <message>
        <source>任务已立即提交，可在任务中心查看。</source>
        <translation>任务已立即提交，可在任务中心查看。</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>脚本</translation>
    </message>
    <message>
        <source>等待中</source>
        <translation>等待中</translation>
    </message>
    <message>
        <source>配置异常</source>
        <translation>配置异常</translation>
    </message>
    <message>
        <source>已提交</source>
        <translation>已提交</translation>
    </message>
    <message>
        <source>时间无效</source>
        <translation>时间无效</translation>
    </message>
    <message numerus="yes">
        <source>%n 台</source>
        <translation>
            <numerusform>%n 台</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AdbCommandPresets</name>
    <message>
        <source>截图</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>亮屏</source>
        <translation>亮屏</translation>
    </message>
    <message>
        <source>息屏</source>
        <translation>息屏</translation>
    </message>
    <message>
        <source>电源</source>
        <translation>电源</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>关机</translation>
    </message>
    <message>
        <source>重启</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>开启无线</source>
        <translation>开启无线</translation>
    </message>
    <message>
        <source>关闭无线</source>
        <translation>关闭无线</translation>
    </message>
</context>
<context>
    <name>WinButtons</name>
    <message>
        <source>发送/安装 文件</source>
        <translation>发送/安装 文件</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>关闭窗口</translation>
    </message>
    <message>
        <source>关闭投屏窗口（不会断开设备投屏）（Ctrl+W）</source>
        <translation>关闭投屏窗口（不会断开设备投屏）（Ctrl+W）</translation>
    </message>
    <message>
        <source>窗口置顶：已开启</source>
        <translation>窗口置顶：已开启</translation>
    </message>
    <message>
        <source>窗口置顶：已关闭</source>
        <translation>窗口置顶：已关闭</translation>
    </message>
    <message>
        <source>窗口置顶已开启 · 点击取消，窗口恢复普通层级</source>
        <translation>窗口置顶已开启 · 点击取消，窗口恢复普通层级</translation>
    </message>
    <message>
        <source>窗口置顶已关闭 · 点击钉住，始终显示在其它软件之上</source>
        <translation>窗口置顶已关闭 · 点击钉住，始终显示在其它软件之上</translation>
    </message>
</context>
<context>
    <name>vxBtnBox2</name>
    <message>
        <source>收藏命令列表</source>
        <translation>收藏命令列表</translation>
    </message>
    <message>
        <source>设备控制</source>
        <translation>设备控制</translation>
    </message>
    <message>
        <source>收藏命令</source>
        <translation>收藏命令</translation>
    </message>
</context>
<context>
    <name>vxBtnItem</name>
    <message>
        <source>删除该项</source>
        <translation>删除该项</translation>
    </message>
    <message>
        <source>删除收藏命令</source>
        <translation>删除收藏命令</translation>
    </message>
    <message>
        <source>删除收藏命令：%1</source>
        <translation>删除收藏命令：%1</translation>
    </message>
</context>
<context>
    <name>vxDialog</name>
    <message>
        <source>关闭窗口</source>
        <translation>关闭窗口</translation>
    </message>
</context>
<context>
    <name>vxMsgBox</name>
    <message>
        <source>操作确认窗口</source>
        <translation>操作确认窗口</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>关闭窗口</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>输入有错误...</source>
        <translation>输入有错误...</translation>
    </message>
    <message>
        <source>请输入分组名称</source>
        <translation>请输入分组名称</translation>
    </message>
    <message>
        <source>最多 8 个字符</source>
        <translation>最多 8 个字符</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>知道了</translation>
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
        <translation>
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

</translation>
    </message>
    <message>
        <source>我同意以上条款</source>
        <translation>我同意以上条款</translation>
    </message>
    <message>
        <source>关闭程序</source>
        <translation>关闭程序</translation>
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
    <name>BackendClient</name>
    <message>
        <source>Invalid backend URL</source>
        <translation>后台地址无效</translation>
    </message>
    <message>
        <source>Plain http is allowed only for a loopback backend</source>
        <translation>仅允许对本机回环后台使用明文 http</translation>
    </message>
    <message>
        <source>Unsupported request method</source>
        <translation>不支持的请求方法</translation>
    </message>
    <message>
        <source>Backend request failed (%1)</source>
        <translation>后台请求失败（%1）</translation>
    </message>
    <message>
        <source>后台管理员账号不能登录客户端，请使用客户邮箱注册或登录。</source>
        <translation>后台管理员账号不能登录客户端，请使用客户邮箱注册或登录。</translation>
    </message>
    <message>
        <source>Cannot write the update file</source>
        <translation>无法写入更新文件</translation>
    </message>
    <message>
        <source>Update package download failed</source>
        <translation>更新包下载失败</translation>
    </message>
    <message>
        <source>Update URL must be an HTTPS CDN URL</source>
        <translation>更新地址必须是 HTTPS CDN 地址</translation>
    </message>
    <message>
        <source>Update package has no valid SHA-256</source>
        <translation>更新包没有有效的 SHA-256</translation>
    </message>
    <message>
        <source>Update package signature verification failed</source>
        <translation>更新包签名校验失败</translation>
    </message>
    <message>
        <source>Cannot create temporary update file</source>
        <translation>无法创建临时更新文件</translation>
    </message>
    <message>
        <source>Update package SHA-256 verification failed</source>
        <translation>更新包 SHA-256 校验失败</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>无法更新客户端</source>
        <translation>无法更新客户端</translation>
    </message>
    <message>
        <source>后台没有提供可用的更新包信息。</source>
        <translation>后台没有提供可用的更新包信息。</translation>
    </message>
    <message>
        <source>发现新版本</source>
        <translation>发现新版本</translation>
    </message>
    <message>
        <source>发现新版本 %1，是否现在下载？</source>
        <translation>发现新版本 %1，是否现在下载？</translation>
    </message>
    <message>
        <source>更新失败</source>
        <translation>更新失败</translation>
    </message>
    <message>
        <source>更新包已下载</source>
        <translation>更新包已下载</translation>
    </message>
    <message>
        <source>更新包已通过校验，但系统未能自动打开：
%1</source>
        <translation>更新包已通过校验，但系统未能自动打开：
%1</translation>
    </message>
    <message>
        <source>无法连接后台</source>
        <translation>无法连接后台</translation>
    </message>
    <message>
        <source>暂时无法连接Vellora后台，请检查网络或后台地址。
%1</source>
        <translation>暂时无法连接Vellora后台，请检查网络或后台地址。
%1</translation>
    </message>
    <message>
        <source>客户端登记失败</source>
        <translation>客户端登记失败</translation>
    </message>
    <message>
        <source>客户端重新登记失败</source>
        <translation>客户端重新登记失败</translation>
    </message>
    <message>
        <source>此版本不能自动更新客户端，请手动安装新版本。</source>
        <translation>此版本不能自动更新客户端，请手动安装新版本。</translation>
    </message>
</context>
<context>
    <name>AuthDialog</name>
    <message>
        <source>Vellora - 邮箱登录</source>
        <translation>Vellora - 邮箱登录</translation>
    </message>
    <message>
        <source>邮箱地址</source>
        <translation>邮箱地址</translation>
    </message>
    <message>
        <source>密码（至少 8 位）</source>
        <translation>密码（至少 8 位）</translation>
    </message>
    <message>
        <source>邮箱验证码</source>
        <translation>邮箱验证码</translation>
    </message>
    <message>
        <source>完成邮箱验证</source>
        <translation>完成邮箱验证</translation>
    </message>
    <message>
        <source>验证码</source>
        <translation>验证码</translation>
    </message>
    <message>
        <source>邮箱</source>
        <translation>邮箱</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>首次使用请用邮箱注册，注册成功后当前电脑会自动登记到此账号。</source>
        <translation>首次使用请用邮箱注册，注册成功后当前电脑会自动登记到此账号。</translation>
    </message>
    <message>
        <source>请输入已验证的邮箱和密码登录。</source>
        <translation>请输入已验证的邮箱和密码登录。</translation>
    </message>
    <message>
        <source>注册Vellora账号</source>
        <translation>注册Vellora账号</translation>
    </message>
    <message>
        <source>登录Vellora</source>
        <translation>登录Vellora</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>发送验证码</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>已有账号？返回登录</source>
        <translation>已有账号？返回登录</translation>
    </message>
    <message>
        <source>没有账号？注册邮箱</source>
        <translation>没有账号？注册邮箱</translation>
    </message>
    <message>
        <source>请输入有效的邮箱地址。</source>
        <translation>请输入有效的邮箱地址。</translation>
    </message>
    <message>
        <source>请输入密码。</source>
        <translation>请输入密码。</translation>
    </message>
    <message>
        <source>密码至少需要 8 位。</source>
        <translation>密码至少需要 8 位。</translation>
    </message>
    <message>
        <source>验证码已发送到邮箱，请输入验证码完成注册。</source>
        <translation>验证码已发送到邮箱，请输入验证码完成注册。</translation>
    </message>
    <message>
        <source>邮箱注册免费使用，不需要激活码。</source>
        <translation>邮箱注册免费使用，不需要激活码。</translation>
    </message>
</context>
<context>
    <name>CastStrip</name>
    <message>
        <source>上一台设备</source>
        <translation>上一台设备</translation>
    </message>
    <message>
        <source>下一台设备</source>
        <translation>下一台设备</translation>
    </message>
    <message>
        <source>展开通知栏（Ctrl+N）· 收起用 Ctrl+Shift+N</source>
        <translation>展开通知栏（Ctrl+N）· 收起用 Ctrl+Shift+N</translation>
    </message>
    <message>
        <source>展开通知栏</source>
        <translation>展开通知栏</translation>
    </message>
    <message>
        <source>电源键：锁屏 / 唤醒（Ctrl+P）</source>
        <translation>电源键：锁屏 / 唤醒（Ctrl+P）</translation>
    </message>
    <message>
        <source>电源键</source>
        <translation>电源键</translation>
    </message>
    <message>
        <source>音量 +（可长按连续）（Ctrl+↑）</source>
        <translation>音量 +（可长按连续）（Ctrl+↑）</translation>
    </message>
    <message>
        <source>音量加</source>
        <translation>音量加</translation>
    </message>
    <message>
        <source>音量 −（可长按连续）（Ctrl+↓）</source>
        <translation>音量 −（可长按连续）（Ctrl+↓）</translation>
    </message>
    <message>
        <source>音量减</source>
        <translation>音量减</translation>
    </message>
    <message>
        <source>截图（Ctrl+S）</source>
        <translation>截图（Ctrl+S）</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>最大化 / 还原窗口（Ctrl+F，或最大化时按 Esc）</source>
        <translation>最大化 / 还原窗口（Ctrl+F，或最大化时按 Esc）</translation>
    </message>
    <message>
        <source>最大化窗口</source>
        <translation>最大化窗口</translation>
    </message>
    <message>
        <source>设为主控：开启后显示蓝底白色图标</source>
        <translation>设为主控：开启后显示蓝底白色图标</translation>
    </message>
    <message>
        <source>主控：未开启</source>
        <translation>主控：未开启</translation>
    </message>
    <message>
        <source>最近任务（Ctrl+M）</source>
        <translation>最近任务（Ctrl+M）</translation>
    </message>
    <message>
        <source>最近任务</source>
        <translation>最近任务</translation>
    </message>
    <message>
        <source>主屏幕（Ctrl+H）</source>
        <translation>主屏幕（Ctrl+H）</translation>
    </message>
    <message>
        <source>主屏幕</source>
        <translation>主屏幕</translation>
    </message>
    <message>
        <source>返回（Ctrl+B）</source>
        <translation>返回（Ctrl+B）</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>返回</translation>
    </message>
</context>
<context>
    <name>ToolForm</name>
    <message>
        <source>group control</source>
        <translation>群控</translation>
    </message>
    <message>
        <source>full screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>expand notify</source>
        <translation>展开通知栏</translation>
    </message>
    <message>
        <source>touch switch</source>
        <translation>触摸显示</translation>
    </message>
    <message>
        <source>open screen</source>
        <translation>亮屏</translation>
    </message>
    <message>
        <source>close screen</source>
        <translation>息屏</translation>
    </message>
    <message>
        <source>power</source>
        <translation>电源</translation>
    </message>
    <message>
        <source>volume up</source>
        <translation>音量加</translation>
    </message>
    <message>
        <source>volume down</source>
        <translation>音量减</translation>
    </message>
    <message>
        <source>app switch</source>
        <translation>最近任务</translation>
    </message>
    <message>
        <source>menu</source>
        <translation>菜单</translation>
    </message>
    <message>
        <source>home</source>
        <translation>主屏幕</translation>
    </message>
    <message>
        <source>return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>screen shot</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>主控：已开启</source>
        <translation>主控：已开启</translation>
    </message>
    <message>
        <source>点击取消主控（当前已开启）</source>
        <translation>点击取消主控（当前已开启）</translation>
    </message>
    <message>
        <source>主控：未开启</source>
        <translation>主控：未开启</translation>
    </message>
    <message>
        <source>点击设为主控设备</source>
        <translation>点击设为主控设备</translation>
    </message>
    <message>
        <source>已发送电源键（锁屏 / 唤醒）</source>
        <translation>已发送电源键（锁屏 / 唤醒）</translation>
    </message>
    <message>
        <source>截图失败：设备未连接</source>
        <translation>截图失败：设备未连接</translation>
    </message>
    <message>
        <source>截图失败：无法创建默认保存目录，请检查目录权限</source>
        <translation>截图失败：无法创建默认保存目录，请检查目录权限</translation>
    </message>
    <message>
        <source>截图失败：无法创建保存目录 %1</source>
        <translation>截图失败：无法创建保存目录 %1</translation>
    </message>
    <message>
        <source>正在截图，保存到 %1</source>
        <translation>正在截图，保存到 %1</translation>
    </message>
</context>
<context>
    <name>VideoForm</name>
    <message>
        <source>设备编号 %1</source>
        <translation>设备编号 %1</translation>
    </message>
</context>
<context>
    <name>AdbConnectExecutor</name>
    <message>
        <source>ADB 已在线</source>
        <translation>ADB 已在线</translation>
    </message>
    <message>
        <source>ADB 认证失败，请在设备无线调试页面确认授权或重新配对</source>
        <translation>ADB 认证失败，请在设备无线调试页面确认授权或重新配对</translation>
    </message>
    <message>
        <source>无法连接到 %1，请检查设备网络和无线调试端口</source>
        <translation>无法连接到 %1，请检查设备网络和无线调试端口</translation>
    </message>
    <message>
        <source>ADB 无法启动</source>
        <translation>ADB 无法启动</translation>
    </message>
    <message>
        <source>ADB 设备离线</source>
        <translation>ADB 设备离线</translation>
    </message>
    <message>
        <source>ADB 操作超时</source>
        <translation>ADB 操作超时</translation>
    </message>
    <message>
        <source>首次验证超时或离线，等待一次复核</source>
        <translation>首次验证超时或离线，等待一次复核</translation>
    </message>
    <message>
        <source>ADB 未授权，请在设备上确认授权或重新配对</source>
        <translation>ADB 未授权，请在设备上确认授权或重新配对</translation>
    </message>
</context>
<context>
    <name>WifiScanController</name>
    <message>
        <source>ADB 已在线</source>
        <translation>ADB 已在线</translation>
    </message>
</context>
<context>
    <name>mainwin</name>
    <message numerus="yes">
        <source>已隐藏 %n 台离线设备；设备重新上线后会自动出现</source>
        <translation>
            <numerusform>已隐藏 %n 台离线设备；设备重新上线后会自动出现</numerusform>
        </translation>
    </message>
    <message>
        <source>开</source>
        <translation>开</translation>
    </message>
    <message>
        <source>关</source>
        <translation>关</translation>
    </message>
    <message>
        <source>设备 %1 · 在线 %2 · 投屏 %3 · 已选 %4 · 异常 %5 · 活动任务 %6 · 小窗口控制 %7</source>
        <translation>设备 %1 · 在线 %2 · 投屏 %3 · 已选 %4 · 异常 %5 · 活动任务 %6 · 小窗口控制 %7</translation>
    </message>
    <message numerus="yes">
        <source>将作用于当前已选的 %n 台设备</source>
        <translation>
            <numerusform>将作用于当前已选的 %n 台设备</numerusform>
        </translation>
    </message>
    <message>
        <source>可先打开任务设置；执行前请在设备列表中勾选设备</source>
        <translation>可先打开任务设置；执行前请在设备列表中勾选设备</translation>
    </message>
    <message>
        <source>Vellora</source>
        <translation>Vellora</translation>
    </message>
    <message>
        <source>新增分组</source>
        <translation>新增分组</translation>
    </message>
    <message>
        <source>删除当前分组</source>
        <translation>删除当前分组</translation>
    </message>
    <message>
        <source>重命名当前分组</source>
        <translation>重命名当前分组</translation>
    </message>
    <message>
        <source>暂无在线设备
请展开左侧栏选择设备，或点击“扫描设备”</source>
        <translation>暂无在线设备
请展开左侧栏选择设备，或点击“扫描设备”</translation>
    </message>
    <message>
        <source>投屏画布为空，请先连接或勾选设备</source>
        <translation>投屏画布为空，请先连接或勾选设备</translation>
    </message>
    <message>
        <source>批量任务</source>
        <translation>批量任务</translation>
    </message>
    <message>
        <source>作用于已选设备</source>
        <translation>作用于已选设备</translation>
    </message>
    <message>
        <source>发送文件</source>
        <translation>发送文件</translation>
    </message>
    <message>
        <source>安装 APK</source>
        <translation>安装 APK</translation>
    </message>
    <message>
        <source>故障检测</source>
        <translation>故障检测</translation>
    </message>
    <message>
        <source>文本分发</source>
        <translation>文本分发</translation>
    </message>
    <message>
        <source>定时任务</source>
        <translation>定时任务</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>脚本</translation>
    </message>
    <message>
        <source>打开脚本管理与执行窗口</source>
        <translation>打开脚本管理与执行窗口</translation>
    </message>
    <message>
        <source>扫描设备</source>
        <translation>扫描设备</translation>
    </message>
    <message>
        <source>扫描可连接的设备，无需先勾选设备</source>
        <translation>扫描可连接的设备，无需先勾选设备</translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation>设备列表</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>全选当前筛选结果里的在线设备</source>
        <translation>全选当前筛选结果里的在线设备</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>全部</translation>
    </message>
    <message numerus="yes">
        <source>%n 台设备</source>
        <translation>
            <numerusform>%n 台设备</numerusform>
        </translation>
    </message>
    <message>
        <source>清空历史设备</source>
        <translation>清空历史设备</translation>
    </message>
    <message>
        <source>仅删除当前离线的历史设备，在线设备不会受影响</source>
        <translation>仅删除当前离线的历史设备，在线设备不会受影响</translation>
    </message>
    <message>
        <source>搜索名称、编号或序列号</source>
        <translation>搜索名称、编号或序列号</translation>
    </message>
    <message>
        <source>设备分组</source>
        <translation>设备分组</translation>
    </message>
    <message>
        <source>先勾选或取消一台，再按住 Shift 点击另一台，将当前列表中间的设备统一勾选或取消；空格切换当前行。</source>
        <translation>先勾选或取消一台，再按住 Shift 点击另一台，将当前列表中间的设备统一勾选或取消；空格切换当前行。</translation>
    </message>
    <message>
        <source>设备总数:</source>
        <translation>设备总数:</translation>
    </message>
    <message>
        <source>ADB 工具</source>
        <translation>ADB 工具</translation>
    </message>
    <message>
        <source>请先在左侧勾选至少一台在线设备。</source>
        <translation>请先在左侧勾选至少一台在线设备。</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>关机</translation>
    </message>
    <message>
        <source>重启</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>确认%1</source>
        <translation>确认%1</translation>
    </message>
    <message numerus="yes">
        <source>将对当前选中的 %n 台设备执行“%1”，是否继续？</source>
        <translation>
            <numerusform>将对当前选中的 %n 台设备执行“%1”，是否继续？</numerusform>
        </translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>快捷操作</source>
        <translation>快捷操作</translation>
    </message>
    <message>
        <source>请先在画布框选至少一台设备。</source>
        <translation>请先在画布框选至少一台设备。</translation>
    </message>
    <message>
        <source>确认重启</source>
        <translation>确认重启</translation>
    </message>
    <message numerus="yes">
        <source>将重启当前选中的 %n 台设备，是否继续？</source>
        <translation>
            <numerusform>将重启当前选中的 %n 台设备，是否继续？</numerusform>
        </translation>
    </message>
    <message>
        <source>重启设备</source>
        <translation>重启设备</translation>
    </message>
    <message>
        <source>连接中断 · 点击重连</source>
        <translation>连接中断 · 点击重连</translation>
    </message>
    <message>
        <source>分组名称</source>
        <translation>分组名称</translation>
    </message>
    <message>
        <source>删除分组：请先选择自定义分组</source>
        <translation>删除分组：请先选择自定义分组</translation>
    </message>
    <message>
        <source>重命名分组：请先选择自定义分组</source>
        <translation>重命名分组：请先选择自定义分组</translation>
    </message>
    <message>
        <source>添加分组</source>
        <translation>添加分组</translation>
    </message>
    <message>
        <source>添加失败</source>
        <translation>添加失败</translation>
    </message>
    <message>
        <source>修改分组</source>
        <translation>修改分组</translation>
    </message>
    <message>
        <source>修改失败：分组名已存在或无效</source>
        <translation>修改失败：分组名已存在或无效</translation>
    </message>
    <message>
        <source>删除分组</source>
        <translation>删除分组</translation>
    </message>
    <message numerus="yes">
        <source>确定删除分组“%1”吗？
该分组包含 %n 台设备，其中 %2 台在线。
删除后只会清除设备的分组归属，不会删除设备本身。</source>
        <translation>
            <numerusform>确定删除分组“%1”吗？
该分组包含 %n 台设备，其中 %2 台在线。
删除后只会清除设备的分组归属，不会删除设备本身。</numerusform>
        </translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>删除失败</translation>
    </message>
    <message>
        <source>删除完成</source>
        <translation>删除完成</translation>
    </message>
    <message numerus="yes">
        <source>作用于设备列表勾选的 %n 台设备</source>
        <translation>
            <numerusform>作用于设备列表勾选的 %n 台设备</numerusform>
        </translation>
    </message>
    <message>
        <source>关闭投屏</source>
        <translation>关闭投屏</translation>
    </message>
    <message>
        <source>常用命令</source>
        <translation>常用命令</translation>
    </message>
    <message>
        <source>移动分组</source>
        <translation>移动分组</translation>
    </message>
    <message numerus="yes">
        <source>%1(%n台)</source>
        <translation>
            <numerusform>%1(%n台)</numerusform>
        </translation>
    </message>
    <message>
        <source>移动分组未保存</source>
        <translation>移动分组未保存</translation>
    </message>
    <message>
        <source>目标分组已变化，请重新打开菜单。</source>
        <translation>目标分组已变化，请重新打开菜单。</translation>
    </message>
    <message>
        <source>已保留原分组归属，请重试。
%1</source>
        <translation>已保留原分组归属，请重试。
%1</translation>
    </message>
    <message>
        <source>确认清空历史设备</source>
        <translation>确认清空历史设备</translation>
    </message>
    <message numerus="yes">
        <source>将删除 %n 台当前离线的历史设备，并重新整理编号。在线设备不会受影响，是否继续？</source>
        <translation>
            <numerusform>将删除 %n 台当前离线的历史设备，并重新整理编号。在线设备不会受影响，是否继续？</numerusform>
        </translation>
    </message>
    <message>
        <source>清空</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>取消全选</translation>
    </message>
    <message>
        <source>当前没有可勾选的在线设备</source>
        <translation>当前没有可勾选的在线设备</translation>
    </message>
    <message numerus="yes">
        <source>取消勾选当前筛选结果里的 %n 台设备</source>
        <translation>
            <numerusform>取消勾选当前筛选结果里的 %n 台设备</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>勾选当前筛选结果里的 %n 台在线设备</source>
        <translation>
            <numerusform>勾选当前筛选结果里的 %n 台在线设备</numerusform>
        </translation>
    </message>
    <message>
        <source>设备操作菜单</source>
        <translation>设备操作菜单</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>反选</translation>
    </message>
    <message>
        <source>开始投屏</source>
        <translation>开始投屏</translation>
    </message>
    <message>
        <source>重新连接</source>
        <translation>重新连接</translation>
    </message>
    <message>
        <source>设备信息</source>
        <translation>设备信息</translation>
    </message>
    <message>
        <source>正在停止设备并释放资源……</source>
        <translation>正在停止设备并释放资源……</translation>
    </message>
    <message numerus="yes">
        <source>正在退出：剩余 %n 台设备待清理</source>
        <translation>
            <numerusform>正在退出：剩余 %n 台设备待清理</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>退出等待超时：%n 台设备仍在清理，未强制结束</source>
        <translation>
            <numerusform>退出等待超时：%n 台设备仍在清理，未强制结束</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>正在退出：剩余 %n 个画面对象待回收</source>
        <translation>
            <numerusform>正在退出：剩余 %n 个画面对象待回收</numerusform>
        </translation>
    </message>
    <message>
        <source>离线</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>连接中</source>
        <translation>连接中</translation>
    </message>
    <message>
        <source>在线</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>投屏中</source>
        <translation>投屏中</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>异常</translation>
    </message>
    <message>
        <source> · 当前控制</source>
        <translation> · 当前控制</translation>
    </message>
    <message>
        <source>运行脚本</source>
        <translation>运行脚本</translation>
    </message>
    <message>
        <source>请先选择至少一台设备。</source>
        <translation>请先选择至少一台设备。</translation>
    </message>
    <message>
        <source>运行脚本：%1</source>
        <translation>运行脚本：%1</translation>
    </message>
    <message>
        <source>正在分发并启动脚本</source>
        <translation>正在分发并启动脚本</translation>
    </message>
    <message>
        <source>脚本已启动</source>
        <translation>脚本已启动</translation>
    </message>
    <message>
        <source>上传或启动失败</source>
        <translation>上传或启动失败</translation>
    </message>
    <message>
        <source>脚本路径含有不支持的字符</source>
        <translation>脚本路径含有不支持的字符</translation>
    </message>
    <message>
        <source>正在上传脚本</source>
        <translation>正在上传脚本</translation>
    </message>
</context>
<context>
    <name>DeviceListModel</name>
    <message>
        <source>Android 设备</source>
        <translation>Android 设备</translation>
    </message>
    <message>
        <source>模拟器</source>
        <translation>模拟器</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>连接中</source>
        <translation>连接中</translation>
    </message>
    <message>
        <source>在线</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>投屏中</source>
        <translation>投屏中</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>异常</translation>
    </message>
    <message>
        <source>未授权</source>
        <translation>未授权</translation>
    </message>
</context>
<context>
    <name>DeviceCountText</name>
    <message numerus="yes">
        <source>共 %n 台</source>
        <translation>
            <numerusform>共 %n 台</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>显示 %1/%n 台</source>
        <translation>
            <numerusform>显示 %1/%n 台</numerusform>
        </translation>
    </message>
    <message>
        <source>暂无画布设备</source>
        <translation>暂无画布设备</translation>
    </message>
    <message>
        <source>画布已全选</source>
        <translation>画布已全选</translation>
    </message>
    <message>
        <source>画布选中 %1 台</source>
        <translation>画布选中 %1 台</translation>
    </message>
    <message>
        <source>画布未选中</source>
        <translation>画布未选中</translation>
    </message>
    <message>
        <source>列表已全选</source>
        <translation>列表已全选</translation>
    </message>
    <message>
        <source>已勾选 %1 台</source>
        <translation>已勾选 %1 台</translation>
    </message>
    <message>
        <source>列表未勾选</source>
        <translation>列表未勾选</translation>
    </message>
</context>
<context>
    <name>vxPush</name>
    <message>
        <source>apk文件 自动安装</source>
        <translation>apk文件 自动安装</translation>
    </message>
    <message>
        <source>APK 文件发送后自动安装</source>
        <translation>APK 文件发送后自动安装</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>路径</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>待发送文件列表</source>
        <translation>待发送文件列表</translation>
    </message>
    <message>
        <source>设备id</source>
        <translation>设备id</translation>
    </message>
    <message>
        <source>进度</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>文件分发设备列表</source>
        <translation>文件分发设备列表</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>选择要发送的文件</source>
        <translation>选择要发送的文件</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>安装 %1</source>
        <translation>安装 %1</translation>
    </message>
    <message numerus="yes">
        <source>分发 %n 个文件</source>
        <translation>
            <numerusform>分发 %n 个文件</numerusform>
        </translation>
    </message>
    <message>
        <source>当前任务正在运行，完成后才能切换发送/安装模式。</source>
        <translation>当前任务正在运行，完成后才能切换发送/安装模式。</translation>
    </message>
    <message>
        <source>选择 APK</source>
        <translation>选择 APK</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>安装 APK 到已选设备</source>
        <translation>安装 APK 到已选设备</translation>
    </message>
    <message>
        <source>发送文件到已选设备</source>
        <translation>发送文件到已选设备</translation>
    </message>
    <message>
        <source>安装 APK</source>
        <translation>安装 APK</translation>
    </message>
    <message>
        <source>发送文件</source>
        <translation>发送文件</translation>
    </message>
    <message>
        <source>安装 APK 窗口</source>
        <translation>安装 APK 窗口</translation>
    </message>
    <message>
        <source>发送文件窗口</source>
        <translation>发送文件窗口</translation>
    </message>
    <message>
        <source>选择 APK 并安装到当前已选设备；任务关闭窗口后仍可在任务中心查看。</source>
        <translation>选择 APK 并安装到当前已选设备；任务关闭窗口后仍可在任务中心查看。</translation>
    </message>
    <message>
        <source>选择文件并发送到当前已选设备；任务关闭窗口后仍可在任务中心查看。</source>
        <translation>选择文件并发送到当前已选设备；任务关闭窗口后仍可在任务中心查看。</translation>
    </message>
    <message>
        <source>请先在主界面选择至少一台设备。</source>
        <translation>请先在主界面选择至少一台设备。</translation>
    </message>
    <message numerus="yes">
        <source>已选 %n 台设备</source>
        <translation>
            <numerusform>已选 %n 台设备</numerusform>
        </translation>
    </message>
    <message>
        <source>Android 安装包 (*.apk)</source>
        <translation>Android 安装包 (*.apk)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>安装模式只接受有效的 APK 文件。</source>
        <translation>安装模式只接受有效的 APK 文件。</translation>
    </message>
    <message>
        <source>没有可发送的有效文件。</source>
        <translation>没有可发送的有效文件。</translation>
    </message>
    <message>
        <source>全部处理完成</source>
        <translation>全部处理完成</translation>
    </message>
    <message>
        <source>请先选择要处理的文件。</source>
        <translation>请先选择要处理的文件。</translation>
    </message>
    <message>
        <source>处理中...</source>
        <translation>处理中...</translation>
    </message>
    <message>
        <source>转到后台</source>
        <translation>转到后台</translation>
    </message>
    <message numerus="yes">
        <source>%1 个文件 · %n 台设备</source>
        <translation>
            <numerusform>%1 个文件 · %n 台设备</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>正在处理 %n 个文件</source>
        <translation>
            <numerusform>正在处理 %n 个文件</numerusform>
        </translation>
    </message>
    <message>
        <source>等待传输</source>
        <translation>等待传输</translation>
    </message>
    <message>
        <source>%1 完成</source>
        <translation>%1 完成</translation>
    </message>
    <message>
        <source>%1 失败</source>
        <translation>%1 失败</translation>
    </message>
    <message>
        <source>清空状态</source>
        <translation>清空状态</translation>
    </message>
    <message>
        <source>安装中</source>
        <translation>安装中</translation>
    </message>
    <message>
        <source>安装完成</source>
        <translation>安装完成</translation>
    </message>
    <message>
        <source>安装失败</source>
        <translation>安装失败</translation>
    </message>
    <message>
        <source>任务将在后台继续，可在任务中心查看进度。</source>
        <translation>任务将在后台继续，可在任务中心查看进度。</translation>
    </message>
    <message>
        <source>任务已取消</source>
        <translation>任务已取消</translation>
    </message>
    <message>
        <source>处理完成：成功 %1 台，失败 %2 台</source>
        <translation>处理完成：成功 %1 台，失败 %2 台</translation>
    </message>
</context>
<context>
    <name>WorkbenchToolPanels</name>
    <message>
        <source>显示左侧栏</source>
        <translation>显示左侧栏</translation>
    </message>
    <message>
        <source>控制批量任务和设备列表的显示；折叠不会停止投屏或清空选择。</source>
        <translation>控制批量任务和设备列表的显示；折叠不会停止投屏或清空选择。</translation>
    </message>
    <message>
        <source>折叠左侧栏</source>
        <translation>折叠左侧栏</translation>
    </message>
    <message>
        <source>展开左侧栏</source>
        <translation>展开左侧栏</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>任务中心面板</source>
        <translation>任务中心面板</translation>
    </message>
    <message>
        <source>任务中心</source>
        <translation>任务中心</translation>
    </message>
    <message>
        <source>本地任务队列</source>
        <translation>本地任务队列</translation>
    </message>
    <message>
        <source>关闭任务中心</source>
        <translation>关闭任务中心</translation>
    </message>
    <message>
        <source>进行中 %1 · 记录 %2</source>
        <translation>进行中 %1 · 记录 %2</translation>
    </message>
    <message>
        <source>任务中心 %1</source>
        <translation>任务中心 %1</translation>
    </message>
    <message>
        <source>当前没有任务</source>
        <translation>当前没有任务</translation>
    </message>
    <message>
        <source>文件、APK、ADB、文本和脚本操作会在这里统一展示逐设备结果。</source>
        <translation>文件、APK、ADB、文本和脚本操作会在这里统一展示逐设备结果。</translation>
    </message>
    <message>
        <source>任务状态：%1</source>
        <translation>任务状态：%1</translation>
    </message>
    <message>
        <source>查看设备结果</source>
        <translation>查看设备结果</translation>
    </message>
    <message>
        <source>查看任务逐设备结果</source>
        <translation>查看任务逐设备结果</translation>
    </message>
    <message>
        <source>仅重试失败设备</source>
        <translation>仅重试失败设备</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message numerus="yes">
        <source>%n 台 · 成功 %1 · 失败 %2 · 执行中 %3</source>
        <translation>
            <numerusform>%n 台 · 成功 %1 · 失败 %2 · 执行中 %3</numerusform>
        </translation>
    </message>
    <message>
        <source>任务 #%1 · %2</source>
        <translation>任务 #%1 · %2</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>上一页设备结果</source>
        <translation>上一页设备结果</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>下一页设备结果</source>
        <translation>下一页设备结果</translation>
    </message>
    <message>
        <source>收起设备结果</source>
        <translation>收起设备结果</translation>
    </message>
    <message numerus="yes">
        <source>第 %1/%2 页 · %n 台</source>
        <translation>
            <numerusform>第 %1/%2 页 · %n 台</numerusform>
        </translation>
    </message>
    <message>
        <source>此任务没有逐设备结果。</source>
        <translation>此任务没有逐设备结果。</translation>
    </message>
    <message>
        <source>账号与授权面板</source>
        <translation>账号与授权面板</translation>
    </message>
    <message>
        <source>账号与授权</source>
        <translation>账号与授权</translation>
    </message>
    <message>
        <source>邮箱账号</source>
        <translation>邮箱账号</translation>
    </message>
    <message>
        <source>关闭账号与授权</source>
        <translation>关闭账号与授权</translation>
    </message>
    <message>
        <source>本机授权</source>
        <translation>本机授权</translation>
    </message>
    <message>
        <source>客户端使用独立 Token 连接后台，定时发送心跳并同步设备和应用清单。</source>
        <translation>客户端使用独立 Token 连接后台，定时发送心跳并同步设备和应用清单。</translation>
    </message>
    <message>
        <source>关于客户端</source>
        <translation>关于客户端</translation>
    </message>
    <message>
        <source>Vellora %1 · Linux %2
灰白商务工作台 · Release %3</source>
        <translation>Vellora %1 · Linux %2
灰白商务工作台 · Release %3</translation>
    </message>
    <message>
        <source>已登录邮箱</source>
        <translation>已登录邮箱</translation>
    </message>
    <message>
        <source>%1
当前电脑已自动登记到此邮箱账号。设备和应用数据按账号隔离。</source>
        <translation>%1
当前电脑已自动登记到此邮箱账号。设备和应用数据按账号隔离。</translation>
    </message>
    <message>
        <source>客户首次使用时在客户端注册邮箱并验证，之后用邮箱和密码登录。免费使用，不需要激活码。</source>
        <translation>客户首次使用时在客户端注册邮箱并验证，之后用邮箱和密码登录。免费使用，不需要激活码。</translation>
    </message>
    <message>
        <source>返回桌面</source>
        <translation>返回桌面</translation>
    </message>
    <message>
        <source>锁屏 / 唤醒</source>
        <translation>锁屏 / 唤醒</translation>
    </message>
    <message>
        <source>音量静音</source>
        <translation>音量静音</translation>
    </message>
    <message>
        <source>清理后台</source>
        <translation>清理后台</translation>
    </message>
    <message>
        <source>开启自动旋转</source>
        <translation>开启自动旋转</translation>
    </message>
    <message>
        <source>重启设备（需确认）</source>
        <translation>重启设备（需确认）</translation>
    </message>
    <message>
        <source>Vellora标志</source>
        <translation>Vellora标志</translation>
    </message>
    <message>
        <source>Vellora</source>
        <translation>Vellora</translation>
    </message>
    <message>
        <source>版本 %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>投屏设置</source>
        <translation>投屏设置</translation>
    </message>
    <message>
        <source>设备指令</source>
        <translation>设备指令</translation>
    </message>
    <message>
        <source>ADB 终端</source>
        <translation>ADB 终端</translation>
    </message>
    <message>
        <source>ADB 预设</source>
        <translation>ADB 预设</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>显示收起的工具</source>
        <translation>显示收起的工具</translation>
    </message>
    <message>
        <source>更多工具</source>
        <translation>更多工具</translation>
    </message>
    <message>
        <source>快捷操作菜单</source>
        <translation>快捷操作菜单</translation>
    </message>
    <message>
        <source>外观，当前%1模式</source>
        <translation>外观，当前%1模式</translation>
    </message>
    <message>
        <source>切换到%1</source>
        <translation>切换到%1</translation>
    </message>
    <message>
        <source>浅色模式</source>
        <translation>浅色模式</translation>
    </message>
    <message>
        <source>深色模式</source>
        <translation>深色模式</translation>
    </message>
    <message numerus="yes">
        <source>当前选中 %n 台设备</source>
        <translation>
            <numerusform>当前选中 %n 台设备</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeleteModeSwitch</name>
    <message>
        <source>删除收藏命令开关</source>
        <translation>删除收藏命令开关</translation>
    </message>
    <message>
        <source>开启后显示每条收藏命令的删除按钮</source>
        <translation>开启后显示每条收藏命令的删除按钮</translation>
    </message>
</context>
<context>
    <name>vxAdbCmd</name>
    <message>
        <source>必须选中至少一台设备</source>
        <translation>必须选中至少一台设备</translation>
    </message>
    <message>
        <source>命令不能为空</source>
        <translation>命令不能为空</translation>
    </message>
    <message>
        <source>命令格式有问题</source>
        <translation>命令格式有问题</translation>
    </message>
    <message>
        <source>有命令执行中...</source>
        <translation>有命令执行中...</translation>
    </message>
    <message>
        <source>执行 ADB 命令</source>
        <translation>执行 ADB 命令</translation>
    </message>
    <message>
        <source>正在执行：%1</source>
        <translation>正在执行：%1</translation>
    </message>
    <message>
        <source>等待命令返回</source>
        <translation>等待命令返回</translation>
    </message>
    <message>
        <source>IP 或端口格式错误</source>
        <translation>IP 或端口格式错误</translation>
    </message>
    <message>
        <source>执行失败: ip端口有问题</source>
        <translation>执行失败: ip端口有问题</translation>
    </message>
    <message>
        <source>命令执行成功</source>
        <translation>命令执行成功</translation>
    </message>
    <message>
        <source>ADB 终端</source>
        <translation>ADB 终端</translation>
    </message>
    <message>
        <source>向当前已选设备执行 ADB 命令，并查看每台设备的返回结果。</source>
        <translation>向当前已选设备执行 ADB 命令，并查看每台设备的返回结果。</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>关闭窗口</translation>
    </message>
    <message>
        <source>命令</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>示例：adb reboot recovery 或 shell getprop ro.product.model</source>
        <translation>示例：adb reboot recovery 或 shell getprop ro.product.model</translation>
    </message>
    <message>
        <source>ADB 命令输入框</source>
        <translation>ADB 命令输入框</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>运行 ADB 命令</source>
        <translation>运行 ADB 命令</translation>
    </message>
    <message>
        <source>添加命令</source>
        <translation>添加命令</translation>
    </message>
    <message>
        <source>将当前命令添加到收藏命令</source>
        <translation>将当前命令添加到收藏命令</translation>
    </message>
    <message>
        <source>收藏命令</source>
        <translation>收藏命令</translation>
    </message>
    <message>
        <source>保存后可在这里快速执行自定义 ADB 命令</source>
        <translation>保存后可在这里快速执行自定义 ADB 命令</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>执行记录</source>
        <translation>执行记录</translation>
    </message>
    <message>
        <source>显示详情</source>
        <translation>显示详情</translation>
    </message>
    <message>
        <source>显示或隐藏当前命令的完整返回结果</source>
        <translation>显示或隐藏当前命令的完整返回结果</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>返回结果</source>
        <translation>返回结果</translation>
    </message>
    <message>
        <source>暂无执行记录
输入命令并运行后，结果会显示在这里。</source>
        <translation>暂无执行记录
输入命令并运行后，结果会显示在这里。</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>返回详情</source>
        <translation>返回详情</translation>
    </message>
    <message>
        <source>请先在画布框选至少一台设备</source>
        <translation>请先在画布框选至少一台设备</translation>
    </message>
    <message>
        <source>名称(最大6字符):</source>
        <translation>名称(最大6字符):</translation>
    </message>
    <message>
        <source>命令:</source>
        <translation>命令:</translation>
    </message>
    <message>
        <source>隐藏详情</source>
        <translation>隐藏详情</translation>
    </message>
    <message>
        <source>退出码 %1</source>
        <translation>退出码 %1</translation>
    </message>
    <message>
        <source>退出码 %1：%2</source>
        <translation>退出码 %1：%2</translation>
    </message>
    <message>
        <source>adb 异常结束</source>
        <translation>adb 异常结束</translation>
    </message>
</context>
<context>
    <name>vxBtnBox</name>
    <message>
        <source>添加失败, 名称重复</source>
        <translation>添加失败, 名称重复</translation>
    </message>
    <message>
        <source>添加成功</source>
        <translation>添加成功</translation>
    </message>
    <message>
        <source>添加失败, 无法保存文件</source>
        <translation>添加失败, 无法保存文件</translation>
    </message>
</context>
<context>
    <name>vxScanWifi</name>
    <message>
        <source>全选</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>反选</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>合并重复范围</source>
        <translation>合并重复范围</translation>
    </message>
    <message>
        <source>扫描 OTG</source>
        <translation>扫描 OTG</translation>
    </message>
    <message>
        <source>开始扫描</source>
        <translation>开始扫描</translation>
    </message>
    <message>
        <source>添加ip段</source>
        <translation>添加ip段</translation>
    </message>
    <message>
        <source>扫描 OTG 窗口</source>
        <translation>扫描 OTG 窗口</translation>
    </message>
    <message>
        <source>OTG 扫描范围列表</source>
        <translation>OTG 扫描范围列表</translation>
    </message>
    <message>
        <source>OTG 扫描进度</source>
        <translation>OTG 扫描进度</translation>
    </message>
    <message>
        <source>开始或停止 OTG 扫描</source>
        <translation>开始或停止 OTG 扫描</translation>
    </message>
    <message>
        <source>添加扫描范围</source>
        <translation>添加扫描范围</translation>
    </message>
    <message>
        <source>准备就绪</source>
        <translation>准备就绪</translation>
    </message>
    <message>
        <source>扫描指定 IPv4 与端口范围，并尝试连接启用了无线 ADB 的设备。</source>
        <translation>扫描指定 IPv4 与端口范围，并尝试连接启用了无线 ADB 的设备。</translation>
    </message>
    <message>
        <source>扫描进度</source>
        <translation>扫描进度</translation>
    </message>
    <message>
        <source>扫描范围</source>
        <translation>扫描范围</translation>
    </message>
    <message>
        <source>全选或取消全部扫描范围</source>
        <translation>全选或取消全部扫描范围</translation>
    </message>
    <message>
        <source>发现与验证结果</source>
        <translation>发现与验证结果</translation>
    </message>
    <message>
        <source>已发现设备</source>
        <translation>已发现设备</translation>
    </message>
    <message>
        <source>设备地址</source>
        <translation>设备地址</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>详情</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>请选择扫描范围，然后开始扫描。</source>
        <translation>请选择扫描范围，然后开始扫描。</translation>
    </message>
    <message>
        <source>已探测 0 · ADB 候选 0 · 待验证 0 · 在线 0</source>
        <translation>已探测 0 · ADB 候选 0 · 待验证 0 · 在线 0</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>暂无扫描范围
点击“添加扫描范围”配置局域网地址</source>
        <translation>暂无扫描范围
点击“添加扫描范围”配置局域网地址</translation>
    </message>
    <message>
        <source>开始 IP</source>
        <translation>开始 IP</translation>
    </message>
    <message>
        <source>结束 IP</source>
        <translation>结束 IP</translation>
    </message>
    <message>
        <source>开始端口</source>
        <translation>开始端口</translation>
    </message>
    <message>
        <source>结束端口</source>
        <translation>结束端口</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>未扫描</source>
        <translation>未扫描</translation>
    </message>
    <message>
        <source>选择第 %1 个扫描范围</source>
        <translation>选择第 %1 个扫描范围</translation>
    </message>
    <message>
        <source>删除第 %1 个扫描范围</source>
        <translation>删除第 %1 个扫描范围</translation>
    </message>
    <message>
        <source>扫描进行中，完成或停止后才能添加范围。</source>
        <translation>扫描进行中，完成或停止后才能添加范围。</translation>
    </message>
    <message>
        <source>该扫描范围已存在，无需重复添加。</source>
        <translation>该扫描范围已存在，无需重复添加。</translation>
    </message>
    <message numerus="yes">
        <source>已添加扫描范围，共 %n 个目标。</source>
        <translation>
            <numerusform>已添加扫描范围，共 %n 个目标。</numerusform>
        </translation>
    </message>
    <message>
        <source>开始IP段:</source>
        <translation>开始IP段:</translation>
    </message>
    <message>
        <source>开始端口:</source>
        <translation>开始端口:</translation>
    </message>
    <message>
        <source>结束IP段:</source>
        <translation>结束IP段:</translation>
    </message>
    <message>
        <source>结束端口:</source>
        <translation>结束端口:</translation>
    </message>
    <message>
        <source>扫描进行中，完成或停止后才能删除范围。</source>
        <translation>扫描进行中，完成或停止后才能删除范围。</translation>
    </message>
    <message>
        <source>请先选择要删除的扫描范围。</source>
        <translation>请先选择要删除的扫描范围。</translation>
    </message>
    <message>
        <source>扫描范围已删除。</source>
        <translation>扫描范围已删除。</translation>
    </message>
    <message>
        <source>已合并 %1 个重复扫描范围。</source>
        <translation>已合并 %1 个重复扫描范围。</translation>
    </message>
    <message>
        <source>当前没有重复扫描范围。</source>
        <translation>当前没有重复扫描范围。</translation>
    </message>
    <message>
        <source>已选择扫描范围，可以开始扫描。</source>
        <translation>已选择扫描范围，可以开始扫描。</translation>
    </message>
    <message>
        <source>请至少勾选一个扫描范围。</source>
        <translation>请至少勾选一个扫描范围。</translation>
    </message>
    <message>
        <source>共 %1 个 · 已选 %2</source>
        <translation>共 %1 个 · 已选 %2</translation>
    </message>
    <message numerus="yes">
        <source> · %n 个重复</source>
        <translation>
            <numerusform> · %n 个重复</numerusform>
        </translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>取消全选</translation>
    </message>
    <message>
        <source>正在探测与验证设备…
发现结果会实时显示在这里</source>
        <translation>正在探测与验证设备…
发现结果会实时显示在这里</translation>
    </message>
    <message>
        <source>未发现无线 ADB 设备
请确认无线调试已开启，并检查网络和端口范围</source>
        <translation>未发现无线 ADB 设备
请确认无线调试已开启，并检查网络和端口范围</translation>
    </message>
    <message>
        <source>扫描后将在这里显示设备
请确认设备与电脑位于同一局域网</source>
        <translation>扫描后将在这里显示设备
请确认设备与电脑位于同一局域网</translation>
    </message>
    <message>
        <source>扫描将在后台继续，可在任务中心查看进度或停止任务。</source>
        <translation>扫描将在后台继续，可在任务中心查看进度或停止任务。</translation>
    </message>
    <message>
        <source>正在停止当前扫描，请稍候…</source>
        <translation>正在停止当前扫描，请稍候…</translation>
    </message>
    <message>
        <source>第 %1 行扫描范围数据不完整，请删除后重新添加。</source>
        <translation>第 %1 行扫描范围数据不完整，请删除后重新添加。</translation>
    </message>
    <message>
        <source>请至少勾选一个有效的扫描范围。</source>
        <translation>请至少勾选一个有效的扫描范围。</translation>
    </message>
    <message>
        <source>确认大范围扫描</source>
        <translation>确认大范围扫描</translation>
    </message>
    <message numerus="yes">
        <source>将扫描 %n 个唯一地址与端口组合，可能需要较长时间。是否继续？</source>
        <translation>
            <numerusform>将扫描 %n 个唯一地址与端口组合，可能需要较长时间。是否继续？</numerusform>
        </translation>
    </message>
    <message>
        <source>继续扫描</source>
        <translation>继续扫描</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>扫描中 0/%1</source>
        <translation>扫描中 0/%1</translation>
    </message>
    <message>
        <source>停止扫描</source>
        <translation>停止扫描</translation>
    </message>
    <message>
        <source>转到后台</source>
        <translation>转到后台</translation>
    </message>
    <message>
        <source>正在快速探测地址与端口…</source>
        <translation>正在快速探测地址与端口…</translation>
    </message>
    <message numerus="yes">
        <source>扫描 %n 个唯一地址与端口组合</source>
        <translation>
            <numerusform>扫描 %n 个唯一地址与端口组合</numerusform>
        </translation>
    </message>
    <message>
        <source>正在发现并验证无线 ADB 设备</source>
        <translation>正在发现并验证无线 ADB 设备</translation>
    </message>
    <message>
        <source>正在复核超时或网络异常的地址…</source>
        <translation>正在复核超时或网络异常的地址…</translation>
    </message>
    <message>
        <source>正在重点复核历史在线或 mDNS 设备…</source>
        <translation>正在重点复核历史在线或 mDNS 设备…</translation>
    </message>
    <message>
        <source>端口探测完成，正在确认 ADB 在线状态…</source>
        <translation>端口探测完成，正在确认 ADB 在线状态…</translation>
    </message>
    <message>
        <source>停止验证</source>
        <translation>停止验证</translation>
    </message>
    <message>
        <source>扫描完成</source>
        <translation>扫描完成</translation>
    </message>
    <message>
        <source>扫描已停止</source>
        <translation>扫描已停止</translation>
    </message>
    <message>
        <source>已探测 %1/%2 · ADB 候选 %3 · 待验证 %4 · 在线 %5 · 探测超时 %6
验证中 %7 · 已安排复核 %8 · 未授权 %9 · 失败 %10 · ADB 超时 %11</source>
        <translation>已探测 %1/%2 · ADB 候选 %3 · 待验证 %4 · 在线 %5 · 探测超时 %6
验证中 %7 · 已安排复核 %8 · 未授权 %9 · 失败 %10 · ADB 超时 %11</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>扫描中 %1/%2</source>
        <translation>扫描中 %1/%2</translation>
    </message>
    <message>
        <source>● 在线</source>
        <translation>● 在线</translation>
    </message>
    <message>
        <source>◆ 未授权</source>
        <translation>◆ 未授权</translation>
    </message>
    <message>
        <source>○ 离线</source>
        <translation>○ 离线</translation>
    </message>
    <message>
        <source>◷ 超时</source>
        <translation>◷ 超时</translation>
    </message>
    <message>
        <source>■ 已取消</source>
        <translation>■ 已取消</translation>
    </message>
    <message>
        <source>◷ 待复核</source>
        <translation>◷ 待复核</translation>
    </message>
    <message>
        <source>× 连接失败</source>
        <translation>× 连接失败</translation>
    </message>
    <message>
        <source>ADB 未授权，请在设备无线调试页面确认授权或重新配对</source>
        <translation>ADB 未授权，请在设备无线调试页面确认授权或重新配对</translation>
    </message>
    <message>
        <source>ADB 未返回在线设备</source>
        <translation>ADB 未返回在线设备</translation>
    </message>
    <message>
        <source>无附加信息</source>
        <translation>无附加信息</translation>
    </message>
    <message>
        <source>◆ 需配对</source>
        <translation>◆ 需配对</translation>
    </message>
    <message>
        <source>请先在设备无线调试页面完成配对</source>
        <translation>请先在设备无线调试页面完成配对</translation>
    </message>
    <message>
        <source>端口探测</source>
        <translation>端口探测</translation>
    </message>
    <message>
        <source>可靠复核</source>
        <translation>可靠复核</translation>
    </message>
    <message>
        <source>重点复核</source>
        <translation>重点复核</translation>
    </message>
    <message>
        <source>ADB 验证</source>
        <translation>ADB 验证</translation>
    </message>
    <message>
        <source>已完成</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>已停止</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>重新扫描</source>
        <translation>重新扫描</translation>
    </message>
    <message>
        <source>IP×端口目标组合</source>
        <translation>IP×端口目标组合</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>地址</translation>
    </message>
    <message numerus="yes">
        <source>扫描已停止：实际完成 %1/%2 个%3，发现 %n 台在线设备，用时 %4 秒。</source>
        <translation>
            <numerusform>扫描已停止：实际完成 %1/%2 个%3，发现 %n 台在线设备，用时 %4 秒。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>扫描完成：检查 %1 个%2，发现 %n 台在线设备，用时 %3 秒。</source>
        <translation>
            <numerusform>扫描完成：检查 %1 个%2，发现 %n 台在线设备，用时 %3 秒。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FleetScopeBar</name>
    <message>
        <source>设备作用域</source>
        <translation>设备作用域</translation>
    </message>
    <message>
        <source>开始投屏</source>
        <translation>开始投屏</translation>
    </message>
    <message>
        <source>为画布蓝框选中的设备开始投屏</source>
        <translation>为画布蓝框选中的设备开始投屏</translation>
    </message>
    <message>
        <source>关闭投屏</source>
        <translation>关闭投屏</translation>
    </message>
    <message>
        <source>关闭画布蓝框选中设备的投屏</source>
        <translation>关闭画布蓝框选中设备的投屏</translation>
    </message>
    <message>
        <source>小窗口控制</source>
        <translation>小窗口控制</translation>
    </message>
    <message>
        <source>勾选后可直接在工作台小窗口（设备卡片）上操作；点开的大窗口始终可以直接控制</source>
        <translation>勾选后可直接在工作台小窗口（设备卡片）上操作；点开的大窗口始终可以直接控制</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>全选画布卡片</source>
        <translation>全选画布卡片</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>反选</translation>
    </message>
    <message>
        <source>反选画布卡片</source>
        <translation>反选画布卡片</translation>
    </message>
    <message>
        <source>清空选择</source>
        <translation>清空选择</translation>
    </message>
    <message>
        <source>清除设备选择</source>
        <translation>清除设备选择</translation>
    </message>
    <message>
        <source>分组：%1</source>
        <translation>分组：%1</translation>
    </message>
    <message>
        <source>已选 %1</source>
        <translation>已选 %1</translation>
    </message>
    <message>
        <source>可执行 %1</source>
        <translation>可执行 %1</translation>
    </message>
    <message>
        <source>不可执行 %1</source>
        <translation>不可执行 %1</translation>
    </message>
    <message>
        <source>画布%1显示</source>
        <translation>画布%1显示</translation>
    </message>
    <message>
        <source>将画布中的设备卡片设为%1显示</source>
        <translation>将画布中的设备卡片设为%1显示</translation>
    </message>
    <message>
        <source>纵向</source>
        <translation>纵向</translation>
    </message>
    <message>
        <source>横向</source>
        <translation>横向</translation>
    </message>
    <message numerus="yes">
        <source>%n 台</source>
        <translation>
            <numerusform>%n 台</numerusform>
        </translation>
    </message>
    <message>
        <source>拖动卡片排序</source>
        <translation>拖动卡片排序</translation>
    </message>
    <message>
        <source>可直接拖动投屏卡片调整顺序</source>
        <translation>可直接拖动投屏卡片调整顺序</translation>
    </message>
    <message>
        <source>投屏卡片尺寸</source>
        <translation>投屏卡片尺寸</translation>
    </message>
    <message>
        <source>调整投屏卡片尺寸</source>
        <translation>调整投屏卡片尺寸</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>未分组</source>
        <translation>未分组</translation>
    </message>
    <message>
        <source>搜索：%1</source>
        <translation>搜索：%1</translation>
    </message>
    <message numerus="yes">
        <source>列表共勾选 %n 台；开始/关闭投屏仅作用于画布蓝框选中的设备</source>
        <translation>
            <numerusform>列表共勾选 %n 台；开始/关闭投屏仅作用于画布蓝框选中的设备</numerusform>
        </translation>
    </message>
    <message>
        <source>不可用 %1</source>
        <translation>不可用 %1</translation>
    </message>
    <message>
        <source>选择当前画布中的设备卡片</source>
        <translation>选择当前画布中的设备卡片</translation>
    </message>
    <message>
        <source>当前画布没有可选择的设备卡片</source>
        <translation>当前画布没有可选择的设备卡片</translation>
    </message>
    <message numerus="yes">
        <source>为画布蓝框选中的 %n 台在线设备开始投屏</source>
        <translation>
            <numerusform>为画布蓝框选中的 %n 台在线设备开始投屏</numerusform>
        </translation>
    </message>
    <message>
        <source>请先在画布中选择设备；蓝框选中设备中需有可开始投屏的在线设备</source>
        <translation>请先在画布中选择设备；蓝框选中设备中需有可开始投屏的在线设备</translation>
    </message>
    <message numerus="yes">
        <source>关闭或取消画布蓝框选中的 %n 台设备的投屏</source>
        <translation>
            <numerusform>关闭或取消画布蓝框选中的 %n 台设备的投屏</numerusform>
        </translation>
    </message>
    <message>
        <source>请先在画布中选择设备；蓝框选中设备中需有投屏或等待中的任务</source>
        <translation>请先在画布中选择设备；蓝框选中设备中需有投屏或等待中的任务</translation>
    </message>
    <message numerus="yes">
        <source>画布共 %n 台；%1。蓝框选择与左侧列表勾选相互独立。</source>
        <translation>
            <numerusform>画布共 %n 台；%1。蓝框选择与左侧列表勾选相互独立。</numerusform>
        </translation>
    </message>
    <message>
        <source>列表全选</source>
        <translation>列表全选</translation>
    </message>
    <message>
        <source>勾选%1台</source>
        <translation>勾选%1台</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>小窗控</source>
        <translation>小窗控</translation>
    </message>
    <message>
        <source>，搜索%1</source>
        <translation>，搜索%1</translation>
    </message>
    <message>
        <source>%1，筛选%2，列表勾选%3台，可执行%4台，不可用%5台，画布%6台，%7</source>
        <translation>%1，筛选%2，列表勾选%3台，可执行%4台，不可用%5台，画布%6台，%7</translation>
    </message>
</context>
<context>
    <name>OptionTop</name>
    <message>
        <source>勾选设备后自动投屏</source>
        <translation>勾选设备后自动投屏</translation>
    </message>
    <message>
        <source>勾选后，在左侧勾选设备时就立刻开始投屏；不勾选则只把设备放上画布，需要手动点「开始投屏」</source>
        <translation>勾选后，在左侧勾选设备时就立刻开始投屏；不勾选则只把设备放上画布，需要手动点「开始投屏」</translation>
    </message>
    <message>
        <source>跟随独立窗口旋转</source>
        <translation>跟随独立窗口旋转</translation>
    </message>
    <message>
        <source>独立窗口方向改变时同步群控画面</source>
        <translation>独立窗口方向改变时同步群控画面</translation>
    </message>
    <message>
        <source>窗口尺寸</source>
        <translation>窗口尺寸</translation>
    </message>
    <message>
        <source>独立窗口宽度</source>
        <translation>独立窗口宽度</translation>
    </message>
    <message>
        <source>群控窗口宽度</source>
        <translation>群控窗口宽度</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>界面语言</translation>
    </message>
    <message>
        <source>独立窗口宽度：%1 px</source>
        <translation>独立窗口宽度：%1 px</translation>
    </message>
    <message>
        <source>群控窗口宽度：%1 px</source>
        <translation>群控窗口宽度：%1 px</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>语言设置</translation>
    </message>
    <message>
        <source>语言将在重启客户端后生效。</source>
        <translation>语言将在重启客户端后生效。</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>ScriptManagerDialog</name>
    <message>
        <source>脚本管理</source>
        <translation>脚本管理</translation>
    </message>
    <message>
        <source>脚本管理窗口</source>
        <translation>脚本管理窗口</translation>
    </message>
    <message>
        <source>维护本地 JavaScript 脚本，并发送到当前已选设备上的 AutoX.js 执行。</source>
        <translation>维护本地 JavaScript 脚本，并发送到当前已选设备上的 AutoX.js 执行。</translation>
    </message>
    <message>
        <source>脚本列表</source>
        <translation>脚本列表</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>脚本名称</source>
        <translation>脚本名称</translation>
    </message>
    <message>
        <source>仅支持字母、数字、中文、短横线和下划线</source>
        <translation>仅支持字母、数字、中文、短横线和下划线</translation>
    </message>
    <message>
        <source>脚本内容</source>
        <translation>脚本内容</translation>
    </message>
    <message>
        <source>脚本编辑器</source>
        <translation>脚本编辑器</translation>
    </message>
    <message>
        <source>// 在这里编写 AutoX.js 脚本
console.log(&apos;hello&apos;);</source>
        <translation>// 在这里编写 AutoX.js 脚本
console.log(&apos;hello&apos;);</translation>
    </message>
    <message>
        <source>脚本保存在应用数据目录，不会覆盖源代码目录。</source>
        <translation>脚本保存在应用数据目录，不会覆盖源代码目录。</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>在已选设备运行</source>
        <translation>在已选设备运行</translation>
    </message>
    <message>
        <source>无法读取脚本：%1</source>
        <translation>无法读取脚本：%1</translation>
    </message>
    <message>
        <source>已载入 %1</source>
        <translation>已载入 %1</translation>
    </message>
    <message>
        <source>新脚本</source>
        <translation>新脚本</translation>
    </message>
    <message>
        <source>// AutoX.js 脚本
console.log(&apos;Vellora&apos;);
</source>
        <translation>// AutoX.js 脚本
console.log(&apos;Vellora&apos;);
</translation>
    </message>
    <message>
        <source>输入名称和内容后点击保存。</source>
        <translation>输入名称和内容后点击保存。</translation>
    </message>
    <message>
        <source>名称无效：最多 40 个字符，不能包含路径或特殊符号。</source>
        <translation>名称无效：最多 40 个字符，不能包含路径或特殊符号。</translation>
    </message>
    <message>
        <source>已存在同名脚本。</source>
        <translation>已存在同名脚本。</translation>
    </message>
    <message>
        <source>保存失败：%1</source>
        <translation>保存失败：%1</translation>
    </message>
    <message>
        <source>保存失败：无法提交文件。</source>
        <translation>保存失败：无法提交文件。</translation>
    </message>
    <message>
        <source>脚本已保存。</source>
        <translation>脚本已保存。</translation>
    </message>
    <message>
        <source>删除脚本</source>
        <translation>删除脚本</translation>
    </message>
    <message>
        <source>确定删除“%1”吗？此操作不可撤销。</source>
        <translation>确定删除“%1”吗？此操作不可撤销。</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>脚本已删除。</source>
        <translation>脚本已删除。</translation>
    </message>
    <message>
        <source>删除失败，请检查文件权限。</source>
        <translation>删除失败，请检查文件权限。</translation>
    </message>
    <message>
        <source>已提交执行，可在任务中心查看逐设备结果。</source>
        <translation>已提交执行，可在任务中心查看逐设备结果。</translation>
    </message>
</context>
<context>
    <name>TextDistributionDialog</name>
    <message>
        <source>文本分发</source>
        <translation>文本分发</translation>
    </message>
    <message>
        <source>文本分发窗口</source>
        <translation>文本分发窗口</translation>
    </message>
    <message>
        <source>将同一段文本发送到当前已选设备，适合批量录入账号、地址和备注。</source>
        <translation>将同一段文本发送到当前已选设备，适合批量录入账号、地址和备注。</translation>
    </message>
    <message>
        <source>作用范围</source>
        <translation>作用范围</translation>
    </message>
    <message>
        <source>发送内容</source>
        <translation>发送内容</translation>
    </message>
    <message>
        <source>文本分发内容</source>
        <translation>文本分发内容</translation>
    </message>
    <message>
        <source>请输入要批量发送的文本，最多 10,000 个字符</source>
        <translation>请输入要批量发送的文本，最多 10,000 个字符</translation>
    </message>
    <message>
        <source>发送方式：剪贴板粘贴（兼容中文）</source>
        <translation>发送方式：剪贴板粘贴（兼容中文）</translation>
    </message>
    <message>
        <source>提示：请先让各设备上的输入框获得焦点。发送成功表示指令已进入设备控制通道。</source>
        <translation>提示：请先让各设备上的输入框获得焦点。发送成功表示指令已进入设备控制通道。</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>发送到已选设备</source>
        <translation>发送到已选设备</translation>
    </message>
    <message>
        <source>发送文本到已选设备</source>
        <translation>发送文本到已选设备</translation>
    </message>
    <message numerus="yes">
        <source>文本分发 · %n 台设备</source>
        <translation>
            <numerusform>文本分发 · %n 台设备</numerusform>
        </translation>
    </message>
    <message>
        <source>尚未选择设备</source>
        <translation>尚未选择设备</translation>
    </message>
    <message numerus="yes">
        <source>已选 %n 台设备</source>
        <translation>
            <numerusform>已选 %n 台设备</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 / 10,000 字符 · %n 行</source>
        <translation>
            <numerusform>%1 / 10,000 字符 · %n 行</numerusform>
        </translation>
    </message>
    <message>
        <source>请先在左侧选择至少一台设备。</source>
        <translation>请先在左侧选择至少一台设备。</translation>
    </message>
    <message>
        <source>请输入需要发送的文本。</source>
        <translation>请输入需要发送的文本。</translation>
    </message>
    <message numerus="yes">
        <source>剪贴板粘贴 · %1 字符 · %n 台设备</source>
        <translation>
            <numerusform>剪贴板粘贴 · %1 字符 · %n 台设备</numerusform>
        </translation>
    </message>
    <message>
        <source>正在提交文本到设备控制通道</source>
        <translation>正在提交文本到设备控制通道</translation>
    </message>
    <message>
        <source>已提交到设备控制通道</source>
        <translation>已提交到设备控制通道</translation>
    </message>
    <message>
        <source>设备未连接或控制通道不可用</source>
        <translation>设备未连接或控制通道不可用</translation>
    </message>
</context>
</TS>
