<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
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
