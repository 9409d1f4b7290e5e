<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN" sourcelanguage="zh_CN">
<context>
    <name>TaskCenter</name>
    <message>
        <source>用户取消</source>
        <translation>Người dùng đã hủy</translation>
    </message>
    <message>
        <source>等待重试失败设备</source>
        <translation>Đang chờ thử lại các thiết bị thất bại</translation>
    </message>
    <message>
        <source>等待中</source>
        <translation>Đang chờ</translation>
    </message>
    <message>
        <source>执行中</source>
        <translation>Đang thực hiện</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Thành công</translation>
    </message>
    <message>
        <source>部分失败</source>
        <translation>Thất bại một phần</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Thất bại</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>Đã hủy</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Không xác định</translation>
    </message>
    <message>
        <source>上次客户端退出时任务尚未完成，可重试失败设备</source>
        <translation>Tác vụ chưa hoàn tất khi ứng dụng thoát lần trước; có thể thử lại các thiết bị thất bại</translation>
    </message>
    <message>
        <source>客户端退出导致任务中断</source>
        <translation>Tác vụ bị gián đoạn do ứng dụng đã thoát</translation>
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
