<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN" sourcelanguage="zh_CN">
<context>
    <name>BackendClient</name>
    <message>
        <source>Invalid backend URL</source>
        <translation>URL máy chủ không hợp lệ</translation>
    </message>
    <message>
        <source>Plain http is allowed only for a loopback backend</source>
        <translation>Chỉ cho phép http thường với máy chủ loopback</translation>
    </message>
    <message>
        <source>Unsupported request method</source>
        <translation>Phương thức yêu cầu không được hỗ trợ</translation>
    </message>
    <message>
        <source>Backend request failed (%1)</source>
        <translation>Yêu cầu tới máy chủ thất bại (%1)</translation>
    </message>
    <message>
        <source>后台管理员账号不能登录客户端，请使用客户邮箱注册或登录。</source>
        <translation>Tài khoản quản trị của máy chủ không thể đăng nhập vào ứng dụng. Vui lòng đăng ký hoặc đăng nhập bằng email khách hàng.</translation>
    </message>
</context>
<context>
    <name>VantuLanguage</name>
    <message>
        <source>跟随系统</source>
        <translation>Theo hệ thống</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>Tiếng Trung giản thể</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Tiếng Anh</translation>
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
        <translation>Tối</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Sáng</translation>
    </message>
    <message>
        <source>主题已切换，但无法写入配置文件；重新启动后可能恢复为上一次主题。</source>
        <translation>Đã chuyển giao diện, nhưng không ghi được tệp cấu hình. Sau khi khởi động lại, giao diện có thể trở về như trước.</translation>
    </message>
</context>
</TS>
