<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN" sourcelanguage="zh_CN">
<context>
    <name>DeviceList</name>
    <message>
        <source>请先勾选设备并选择有效分组。</source>
        <translation>Hãy chọn thiết bị trước, rồi chọn một nhóm hợp lệ.</translation>
    </message>
    <message>
        <source>勾选设备已变化，请重新操作。</source>
        <translation>Các thiết bị đã chọn đã thay đổi, vui lòng thử lại.</translation>
    </message>
</context>
<context>
    <name>GroupManager</name>
    <message>
        <source>全部</source>
        <translation>Tất cả</translation>
    </message>
    <message>
        <source>全部(%1台)</source>
        <translation>Tất cả (%1 thiết bị)</translation>
    </message>
    <message>
        <source>未分组</source>
        <translation>Chưa phân nhóm</translation>
    </message>
    <message>
        <source>未分组(%1台)</source>
        <translation>Chưa phân nhóm (%1 thiết bị)</translation>
    </message>
    <message>
        <source>%1(%2台)</source>
        <translation>%1 (%2 máy)</translation>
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
