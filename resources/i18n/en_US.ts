<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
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
