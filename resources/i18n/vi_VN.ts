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
