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
    <name>LocalNetworkPolicy</name>
    <message>
        <source>本地出口：%1</source>
        <translation>Lối ra cục bộ: %1</translation>
    </message>
    <message>
        <source>当前平台尚不支持本地直连出口校验</source>
        <translation>Nền tảng này chưa hỗ trợ kiểm tra lối ra mạng cục bộ</translation>
    </message>
    <message>
        <source>无法读取本地路由，未启动扫描</source>
        <translation>Không đọc được bảng định tuyến cục bộ, chưa bắt đầu quét</translation>
    </message>
    <message>
        <source>无法读取本地网卡，未启动扫描</source>
        <translation>Không đọc được card mạng cục bộ, chưa bắt đầu quét</translation>
    </message>
    <message>
        <source>多个同优先级网卡</source>
        <translation>nhiều card mạng cùng mức ưu tiên</translation>
    </message>
    <message>
        <source>不可用网络</source>
        <translation>mạng không khả dụng</translation>
    </message>
    <message>
        <source>%1 的网络出口为 %2，未确认本地直连。为避免 VPN 误报，扫描已停止；请配置该设备范围的本地直连路由后重试。</source>
        <translation>Lối ra mạng của %1 là %2, chưa xác nhận kết nối trực tiếp cục bộ. Để tránh kết quả sai qua VPN, việc quét đã dừng; hãy cấu hình tuyến trực tiếp cục bộ cho dải thiết bị này rồi thử lại.</translation>
    </message>
</context>
<context>
    <name>ScanRangeValidator</name>
    <message>
        <source>端口必须在 1 到 65535 之间。</source>
        <translation>Cổng phải nằm trong khoảng 1 đến 65535.</translation>
    </message>
    <message>
        <source>开始端口不能大于结束端口。</source>
        <translation>Cổng bắt đầu không được lớn hơn cổng kết thúc.</translation>
    </message>
    <message>
        <source>请输入有效的 IPv4 地址。</source>
        <translation>Vui lòng nhập địa chỉ IPv4 hợp lệ.</translation>
    </message>
    <message>
        <source>开始 IP 不能大于结束 IP。</source>
        <translation>IP bắt đầu không được lớn hơn IP kết thúc.</translation>
    </message>
    <message>
        <source>该范围包含 %1 个目标，超过上限 %2。</source>
        <translation>Dải này có %1 mục tiêu, vượt quá giới hạn %2.</translation>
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
    <name>WifiScanPlanBuilder</name>
    <message>
        <source>请至少勾选一个扫描范围。</source>
        <translation>Hãy chọn ít nhất một dải quét.</translation>
    </message>
    <message>
        <source>扫描目标上限配置无效。</source>
        <translation>Giới hạn mục tiêu quét được cấu hình không hợp lệ.</translation>
    </message>
    <message>
        <source>第 %1 行请输入有效的 IPv4 地址。</source>
        <translation>Dòng %1: vui lòng nhập địa chỉ IPv4 hợp lệ.</translation>
    </message>
    <message>
        <source>第 %1 行端口必须在 1 到 65535 之间。</source>
        <translation>Dòng %1: cổng phải nằm trong khoảng 1 đến 65535.</translation>
    </message>
    <message>
        <source>第 %1 行开始 IP 不能大于结束 IP。</source>
        <translation>Dòng %1: IP bắt đầu không được lớn hơn IP kết thúc.</translation>
    </message>
    <message>
        <source>第 %1 行开始端口不能大于结束端口。</source>
        <translation>Dòng %1: cổng bắt đầu không được lớn hơn cổng kết thúc.</translation>
    </message>
    <message>
        <source>第 %1 行包含 %2 个目标，超过上限 %3。</source>
        <translation>Dòng %1 có %2 mục tiêu, vượt quá giới hạn %3.</translation>
    </message>
    <message>
        <source>去重后扫描目标超过上限 %1。</source>
        <translation>Sau khi loại trùng, số mục tiêu quét vượt quá giới hạn %1.</translation>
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
