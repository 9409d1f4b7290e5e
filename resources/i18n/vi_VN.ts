<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN" sourcelanguage="zh_CN">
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
