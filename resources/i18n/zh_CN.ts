<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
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
</TS>
