<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN" sourcelanguage="zh_CN">
<context>
    <name>AdbCommandPresets</name>
    <message>
        <source>截图</source>
        <translation>Chụp màn hình</translation>
    </message>
    <message>
        <source>亮屏</source>
        <translation>Bật màn hình</translation>
    </message>
    <message>
        <source>息屏</source>
        <translation>Tắt màn hình</translation>
    </message>
    <message>
        <source>电源</source>
        <translation>Nguồn</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Tắt máy</translation>
    </message>
    <message>
        <source>重启</source>
        <translation>Khởi động lại</translation>
    </message>
    <message>
        <source>开启无线</source>
        <translation>Bật ADB không dây</translation>
    </message>
    <message>
        <source>关闭无线</source>
        <translation>Tắt ADB không dây</translation>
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
<context>
    <name>vxBtnBox2</name>
    <message>
        <source>收藏命令列表</source>
        <translation>Danh sách lệnh yêu thích</translation>
    </message>
    <message>
        <source>设备控制</source>
        <translation>Điều khiển thiết bị</translation>
    </message>
    <message>
        <source>收藏命令</source>
        <translation>Lệnh đã lưu</translation>
    </message>
</context>
<context>
    <name>vxBtnItem</name>
    <message>
        <source>删除该项</source>
        <translation>Xóa mục này</translation>
    </message>
    <message>
        <source>删除收藏命令</source>
        <translation>Xóa lệnh yêu thích</translation>
    </message>
    <message>
        <source>删除收藏命令：%1</source>
        <translation>Xóa lệnh yêu thích: %1</translation>
    </message>
</context>
</TS>
