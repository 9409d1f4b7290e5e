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
    <name>VideoView</name>
    <message>
        <source>已连接</source>
        <translation>Đã kết nối</translation>
    </message>
    <message>
        <source>等待设备</source>
        <translation>Đang chờ thiết bị</translation>
    </message>
    <message>
        <source>在独立窗口打开此设备</source>
        <translation>Mở thiết bị này trong cửa sổ riêng</translation>
    </message>
    <message>
        <source>从画布移除此设备</source>
        <translation>Gỡ thiết bị này khỏi canvas</translation>
    </message>
    <message>
        <source>从画布移除（不会断开投屏连接）</source>
        <translation>Gỡ khỏi canvas (kết nối truyền màn hình vẫn giữ nguyên)</translation>
    </message>
    <message>
        <source>设备编号</source>
        <translation>Số thiết bị</translation>
    </message>
    <message>
        <source>当前小窗口输入焦点</source>
        <translation>Tiêu điểm nhập của cửa sổ nhỏ hiện tại</translation>
    </message>
    <message>
        <source>主控</source>
        <translation>Điều khiển chính</translation>
    </message>
    <message>
        <source>设为主控</source>
        <translation>Đặt làm thiết bị chính</translation>
    </message>
    <message>
        <source>设为主控（开启小窗口控制后可用）</source>
        <translation>Đặt làm thiết bị chính (dùng được khi bật điều khiển cửa sổ nhỏ)</translation>
    </message>
    <message>
        <source>等待投屏 · 双击连接</source>
        <translation>Đang chờ truyền màn hình · nhấp đúp để kết nối</translation>
    </message>
    <message>
        <source>连接中断 · 点击重连</source>
        <translation>Mất kết nối · Nhấp để kết nối lại</translation>
    </message>
    <message>
        <source>设备编号 %1</source>
        <translation>Số thiết bị %1</translation>
    </message>
    <message>
        <source>主控中</source>
        <translation>Đang điều khiển chính</translation>
    </message>
    <message>
        <source>当前主控</source>
        <translation>Thiết bị chính hiện tại</translation>
    </message>
    <message>
        <source>当前主控设备</source>
        <translation>Thiết bị điều khiển chính hiện tại</translation>
    </message>
    <message>
        <source>开启小窗口控制后可设为主控</source>
        <translation>Bật điều khiển cửa sổ nhỏ để đặt thiết bị này làm thiết bị chính</translation>
    </message>
    <message>
        <source>全部画布切换为竖屏</source>
        <translation>Chuyển mọi thiết bị trên canvas sang dọc</translation>
    </message>
    <message>
        <source>全部画布切换为横屏</source>
        <translation>Chuyển mọi canvas sang hướng ngang</translation>
    </message>
    <message>
        <source>设备开始投屏后可用</source>
        <translation>Dùng được sau khi bắt đầu truyền màn hình</translation>
    </message>
    <message>
        <source>在独立窗口打开</source>
        <translation>Mở trong cửa sổ riêng</translation>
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
