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
    <message numerus="yes">
        <source>全部(%n台)</source>
        <translation>
            <numerusform>Tất cả (%n thiết bị)</numerusform>
        </translation>
    </message>
    <message>
        <source>未分组</source>
        <translation>Chưa phân nhóm</translation>
    </message>
    <message numerus="yes">
        <source>未分组(%n台)</source>
        <translation>
            <numerusform>Chưa phân nhóm (%n thiết bị)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1(%n台)</source>
        <translation>
            <numerusform>%1 (%n máy)</numerusform>
        </translation>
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
        <source>客户端退出导致任务中断</source>
        <translation>Tác vụ bị gián đoạn do ứng dụng đã thoát</translation>
    </message>
    <message>
        <source>上次客户端退出时任务尚未完成</source>
        <translation>Tác vụ chưa hoàn tất khi ứng dụng thoát lần trước</translation>
    </message>
    <message>
        <source>已完成：%1 台全部成功</source>
        <translation>Hoàn tất: cả %1 thiết bị thành công</translation>
    </message>
    <message>
        <source>已结束：%1 台全部取消</source>
        <translation>Đã kết thúc: cả %1 thiết bị bị hủy</translation>
    </message>
    <message>
        <source>已结束：%1 台全部失败</source>
        <translation>Đã kết thúc: cả %1 thiết bị thất bại</translation>
    </message>
    <message>
        <source>成功 %1 台</source>
        <translation>%1 thành công</translation>
    </message>
    <message>
        <source>失败 %1 台</source>
        <translation>%1 thất bại</translation>
    </message>
    <message>
        <source>取消 %1 台</source>
        <translation>%1 bị hủy</translation>
    </message>
    <message>
        <source>已结束：%1</source>
        <translation>Đã kết thúc: %1</translation>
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
<context>
    <name>FaultDiagnosticDialog</name>
    <message>
        <source>通过</source>
        <translation>Đạt</translation>
    </message>
    <message>
        <source>ADB、系统信息、存储与电池信息均可读取</source>
        <translation>ADB, thông tin hệ thống, bộ nhớ và pin đều đọc được</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>Bất thường</translation>
    </message>
    <message>
        <source>ADB 通道异常，请检查授权、连接与驱动</source>
        <translation>Kênh ADB bất thường, hãy kiểm tra ủy quyền, kết nối và trình điều khiển</translation>
    </message>
    <message>
        <source>Vellora设备诊断报告</source>
        <translation>Báo cáo chẩn đoán thiết bị Vellora</translation>
    </message>
    <message>
        <source>生成时间：%1</source>
        <translation>Thời gian tạo: %1</translation>
    </message>
    <message>
        <source>设备：%1</source>
        <translation>Thiết bị: %1</translation>
    </message>
    <message>
        <source>状态：%1</source>
        <translation>Trạng thái: %1</translation>
    </message>
    <message>
        <source>摘要：%1</source>
        <translation>Tóm tắt: %1</translation>
    </message>
    <message>
        <source>设备故障检测</source>
        <translation>Chẩn đoán lỗi thiết bị</translation>
    </message>
    <message>
        <source>ADB、系统、存储与电池状态检查</source>
        <translation>Kiểm tra ADB, hệ thống, bộ nhớ và pin</translation>
    </message>
    <message numerus="yes">
        <source>正在检测 %n 台设备…</source>
        <translation>
            <numerusform>Đang kiểm tra %n thiết bị…</numerusform>
        </translation>
    </message>
    <message>
        <source>正在读取设备诊断信息</source>
        <translation>Đang đọc thông tin chẩn đoán thiết bị</translation>
    </message>
    <message>
        <source>正在检查</source>
        <translation>Đang kiểm tra</translation>
    </message>
    <message numerus="yes">
        <source>正在检测，剩余 %n 台设备…</source>
        <translation>
            <numerusform>Đang kiểm tra, còn %n thiết bị…</numerusform>
        </translation>
    </message>
    <message>
        <source>检测完成：%1 台通过，%2 台异常。异常设备可在任务中心重试。</source>
        <translation>Kiểm tra xong: %1 thiết bị đạt, %2 thiết bị bất thường. Có thể thử lại thiết bị bất thường trong trung tâm tác vụ.</translation>
    </message>
    <message>
        <source>检测已取消，未开始的设备不会继续派发。</source>
        <translation>Đã hủy kiểm tra; các thiết bị chưa bắt đầu sẽ không được gửi tiếp.</translation>
    </message>
    <message>
        <source>故障检测</source>
        <translation>Chẩn đoán lỗi</translation>
    </message>
    <message>
        <source>故障检测窗口</source>
        <translation>Cửa sổ chẩn đoán lỗi</translation>
    </message>
    <message>
        <source>检查 ADB 控制通道、系统信息、数据分区空间与电池状态。检测只读取设备信息。</source>
        <translation>Kiểm tra kênh điều khiển ADB, thông tin hệ thống, dung lượng phân vùng dữ liệu và trạng thái pin. Việc kiểm tra chỉ đọc thông tin thiết bị.</translation>
    </message>
    <message>
        <source>作用范围</source>
        <translation>Phạm vi</translation>
    </message>
    <message>
        <source>故障检测结果</source>
        <translation>Kết quả chẩn đoán lỗi</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Thiết bị</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Trạng thái</translation>
    </message>
    <message>
        <source>检查摘要</source>
        <translation>Tóm tắt kiểm tra</translation>
    </message>
    <message>
        <source>原始结果</source>
        <translation>Kết quả gốc</translation>
    </message>
    <message>
        <source>尚未开始检测</source>
        <translation>Chưa bắt đầu kiểm tra</translation>
    </message>
    <message>
        <source>复制诊断报告</source>
        <translation>Sao chép báo cáo chẩn đoán</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Đóng</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Bắt đầu kiểm tra</translation>
    </message>
    <message numerus="yes">
        <source>故障检测 · %n 台设备</source>
        <translation>
            <numerusform>Chẩn đoán lỗi · %n thiết bị</numerusform>
        </translation>
    </message>
    <message>
        <source>尚未选择设备</source>
        <translation>Chưa chọn thiết bị</translation>
    </message>
    <message numerus="yes">
        <source>已选 %n 台设备</source>
        <translation>
            <numerusform>Đã chọn %n thiết bị</numerusform>
        </translation>
    </message>
    <message>
        <source>请先选择需要检测的设备。</source>
        <translation>Hãy chọn các thiết bị cần kiểm tra trước.</translation>
    </message>
    <message>
        <source>等待中</source>
        <translation>Đang chờ</translation>
    </message>
    <message>
        <source>等待设备返回</source>
        <translation>Đang chờ thiết bị trả lời</translation>
    </message>
    <message>
        <source>诊断报告已复制到剪贴板</source>
        <translation>Đã sao chép báo cáo chẩn đoán vào bộ nhớ tạm</translation>
    </message>
</context>
<context>
    <name>ScheduledTaskDialog</name>
    <message>
        <source>请填写名称、执行内容并选择设备。</source>
        <translation>Hãy nhập tên, nội dung thực hiện và chọn thiết bị.</translation>
    </message>
    <message>
        <source>执行时间必须晚于当前时间。</source>
        <translation>Thời gian thực hiện phải muộn hơn thời điểm hiện tại.</translation>
    </message>
    <message>
        <source>执行时间无效</source>
        <translation>Thời gian thực hiện không hợp lệ</translation>
    </message>
    <message>
        <source>定时任务：%1</source>
        <translation>Tác vụ định giờ: %1</translation>
    </message>
    <message>
        <source>周三</source>
        <translation>T4</translation>
    </message>
    <message>
        <source>定时任务</source>
        <translation>Tác vụ hẹn giờ</translation>
    </message>
    <message>
        <source>定时任务窗口</source>
        <translation>Cửa sổ tác vụ hẹn giờ</translation>
    </message>
    <message>
        <source>创建一次性、每天或每周任务。任务到点后对创建时选中的设备执行。</source>
        <translation>Tạo tác vụ một lần, hằng ngày hoặc hằng tuần. Đến giờ, tác vụ chạy trên các thiết bị đã chọn khi tạo.</translation>
    </message>
    <message>
        <source>任务名称</source>
        <translation>Tên tác vụ</translation>
    </message>
    <message>
        <source>ADB 命令</source>
        <translation>Lệnh ADB</translation>
    </message>
    <message>
        <source>文本分发</source>
        <translation>Phân phối văn bản</translation>
    </message>
    <message>
        <source>运行脚本</source>
        <translation>Chạy kịch bản</translation>
    </message>
    <message>
        <source>重复规则</source>
        <translation>Quy tắc lặp</translation>
    </message>
    <message>
        <source>仅一次</source>
        <translation>Một lần</translation>
    </message>
    <message>
        <source>每天</source>
        <translation>Hằng ngày</translation>
    </message>
    <message>
        <source>每周</source>
        <translation>Hằng tuần</translation>
    </message>
    <message>
        <source>执行时间</source>
        <translation>Thời gian chạy</translation>
    </message>
    <message>
        <source>选择任务执行日期和时间</source>
        <translation>Chọn ngày và giờ chạy tác vụ</translation>
    </message>
    <message>
        <source>ADB：输入完整命令；文本：输入分发内容；脚本：输入本地 .js 文件绝对路径</source>
        <translation>ADB: nhập lệnh đầy đủ; Văn bản: nhập nội dung phân phối; Kịch bản: nhập đường dẫn tuyệt đối của tệp .js cục bộ</translation>
    </message>
    <message>
        <source>创建定时任务</source>
        <translation>Tạo tác vụ hẹn giờ</translation>
    </message>
    <message>
        <source>定时任务列表</source>
        <translation>Danh sách tác vụ hẹn giờ</translation>
    </message>
    <message>
        <source>任务</source>
        <translation>Tác vụ</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Loại</translation>
    </message>
    <message>
        <source>下次执行</source>
        <translation>Lần chạy tới</translation>
    </message>
    <message>
        <source>规则</source>
        <translation>Quy tắc</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Thiết bị</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Trạng thái</translation>
    </message>
    <message>
        <source>任务保存在本机；客户端启动后会补交已到期的一次性任务，并推进循环任务。</source>
        <translation>Tác vụ được lưu trên máy này; sau khi ứng dụng khởi động, các tác vụ một lần đã quá hạn được gửi và các tác vụ lặp được dời tiếp.</translation>
    </message>
    <message>
        <source>删除任务</source>
        <translation>Xóa tác vụ</translation>
    </message>
    <message>
        <source>立即执行</source>
        <translation>Chạy ngay</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Đóng</translation>
    </message>
    <message numerus="yes">
        <source>定时任务 · %n 台设备</source>
        <translation>
            <numerusform>Tác vụ hẹn giờ · %n thiết bị</numerusform>
        </translation>
    </message>
    <message>
        <source>请先选择设备</source>
        <translation>Hãy chọn thiết bị trước</translation>
    </message>
    <message numerus="yes">
        <source>将保存当前已选的 %n 台设备</source>
        <translation>
            <numerusform>Sẽ lưu %n thiết bị đang chọn</numerusform>
        </translation>
    </message>
    <message>
        <source>任务已创建，到点后会自动进入任务中心。</source>
        <translation>Đã tạo tác vụ; đến giờ sẽ tự động vào trung tâm tác vụ.</translation>
    </message>
    <message>
        <source>定时任务已删除。</source>
        <translation>Đã xóa tác vụ hẹn giờ.</translation>
    </message>
    <message>
        <source>任务已立即提交，可在任务中心查看。</source>
        <translation>Đã gửi tác vụ ngay; xem trong trung tâm tác vụ.</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>Văn bản</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>Kịch bản</translation>
    </message>
    <message>
        <source>等待中</source>
        <translation>Đang chờ</translation>
    </message>
    <message>
        <source>配置异常</source>
        <translation>Cấu hình lỗi</translation>
    </message>
    <message>
        <source>已提交</source>
        <translation>Đã gửi</translation>
    </message>
    <message>
        <source>时间无效</source>
        <translation>Thời gian không hợp lệ</translation>
    </message>
    <message numerus="yes">
        <source>%n 台</source>
        <translation>
            <numerusform>%n thiết bị</numerusform>
        </translation>
    </message>
</context>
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
    <name>WinButtons</name>
    <message>
        <source>发送/安装 文件</source>
        <translation>Gửi/cài đặt tệp</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Thu nhỏ</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>Đóng cửa sổ</translation>
    </message>
    <message>
        <source>关闭投屏窗口（不会断开设备投屏）（Ctrl+W）</source>
        <translation>Đóng cửa sổ trình chiếu (thiết bị vẫn kết nối) (Ctrl+W)</translation>
    </message>
    <message>
        <source>窗口置顶：已开启</source>
        <translation>Cửa sổ luôn trên cùng: đã bật</translation>
    </message>
    <message>
        <source>窗口置顶：已关闭</source>
        <translation>Cửa sổ luôn trên cùng: đã tắt</translation>
    </message>
    <message>
        <source>窗口置顶已开启 · 点击取消，窗口恢复普通层级</source>
        <translation>Đã bật giữ cửa sổ trên cùng · Nhấn để đưa cửa sổ về mức bình thường</translation>
    </message>
    <message>
        <source>窗口置顶已关闭 · 点击钉住，始终显示在其它软件之上</source>
        <translation>Đã tắt giữ cửa sổ trên cùng · Nhấn để ghim trên các phần mềm khác</translation>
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
<context>
    <name>vxDialog</name>
    <message>
        <source>关闭窗口</source>
        <translation>Đóng cửa sổ</translation>
    </message>
</context>
<context>
    <name>vxMsgBox</name>
    <message>
        <source>操作确认窗口</source>
        <translation>Cửa sổ xác nhận thao tác</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Thông báo</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>Đóng cửa sổ</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>输入有错误...</source>
        <translation>Dữ liệu nhập có lỗi...</translation>
    </message>
    <message>
        <source>请输入分组名称</source>
        <translation>Vui lòng nhập tên nhóm</translation>
    </message>
    <message>
        <source>最多 8 个字符</source>
        <translation>Tối đa 8 ký tự</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Đã hiểu</translation>
    </message>
</context>
<context>
    <name>vxWinDeclare</name>
    <message>
        <source>
软件使用声明
欢迎使用本软件（以下简称“软件”）。在使用本软件前，请仔细阅读以下声明。一旦安装或使用本软件，即视为您已了解并同意以下条款。

软件定位与功能
本软件旨在为用户提供多设备管理工具，以便于提高操作效率和便捷性。本软件仅为辅助工具，不对用户具体使用场景提供任何保证。

用户责任
用户需自行承担使用本软件所产生的所有风险和后果，包括但不限于设备问题、数据损失或其他意外情况。本软件开发者不对用户的直接或间接损失承担责任。

合法合规使用
用户应严格遵守所在区域的相关法律法规，并确保使用本软件的行为符合当地法律要求。如用户将本软件用于任何非法目的，产生的后果由用户自行承担。

禁止不当使用
用户不得利用本软件从事任何破坏性、未经授权或违法的行为，包括但不限于未经许可的系统访问、数据篡改或侵犯他人权益的操作。

开发者免责
对于因用户违反本声明、法律或其他规定而导致的任何争议、损失或损害，本软件开发者不承担任何责任。

声明的修改
本声明可能根据需要进行调整，更新内容将在相关渠道发布，无需另行通知。用户继续使用本软件即表示接受最新的声明条款。

法律适用
本声明适用中华人民共和国法律。因使用本软件产生的争议，均由开发者所在地的法院管辖。

通过下载或使用本软件，您已确认同意本声明的所有条款。如您不同意，请立即停止使用本软件。

</source>
        <translation>Tuyên bố sử dụng phần mềm
Chào mừng bạn sử dụng phần mềm này (sau đây gọi là “Phần mềm”). Vui lòng đọc kỹ tuyên bố sau trước khi sử dụng phần mềm. Khi cài đặt hoặc sử dụng Phần mềm, bạn được xem là đã hiểu và đồng ý với các điều khoản này.

Mục đích và chức năng
Phần mềm này được thiết kế để cung cấp cho người dùng công cụ quản lý nhiều thiết bị, nhằm nâng cao hiệu quả và sự thuận tiện khi thao tác. Phần mềm chỉ là công cụ hỗ trợ và không đưa ra bất kỳ bảo đảm nào cho từng trường hợp sử dụng cụ thể.

Trách nhiệm của người dùng
Người dùng tự chịu mọi rủi ro và hậu quả phát sinh từ việc sử dụng phần mềm này, bao gồm nhưng không giới hạn ở sự cố thiết bị, mất dữ liệu hoặc các tình huống ngoài ý muốn khác. Nhà phát triển phần mềm không chịu trách nhiệm về các thiệt hại trực tiếp hoặc gián tiếp của người dùng.

Sử dụng hợp pháp
Người dùng phải tuân thủ nghiêm ngặt luật pháp và quy định tại khu vực của mình, và bảo đảm việc sử dụng phần mềm phù hợp với yêu cầu pháp luật địa phương. Nếu người dùng sử dụng phần mềm cho bất kỳ mục đích bất hợp pháp nào, người dùng tự chịu mọi hậu quả.

Cấm sử dụng không đúng mục đích
Người dùng không được sử dụng phần mềm này cho bất kỳ hành vi phá hoại, trái phép hoặc vi phạm pháp luật nào, bao gồm nhưng không giới hạn ở việc truy cập hệ thống khi chưa được phép, can thiệp dữ liệu hoặc xâm phạm quyền lợi của người khác.

Miễn trừ trách nhiệm của nhà phát triển
Nhà phát triển phần mềm không chịu bất kỳ trách nhiệm nào đối với tranh chấp, tổn thất hoặc thiệt hại phát sinh do người dùng vi phạm tuyên bố này, pháp luật hoặc các quy định khác.

Sửa đổi tuyên bố
Tuyên bố này có thể được điều chỉnh khi cần thiết; nội dung cập nhật sẽ được công bố qua các kênh liên quan mà không cần thông báo riêng. Việc người dùng tiếp tục sử dụng phần mềm đồng nghĩa với việc chấp nhận các điều khoản mới nhất.

Luật áp dụng
Tuyên bố này được điều chỉnh bởi pháp luật nước Cộng hòa Nhân dân Trung Hoa. Mọi tranh chấp phát sinh từ việc sử dụng phần mềm này thuộc thẩm quyền của tòa án nơi nhà phát triển đặt trụ sở.

Bằng việc tải xuống hoặc sử dụng phần mềm này, bạn xác nhận đồng ý với tất cả các điều khoản của tuyên bố này. Nếu bạn không đồng ý, vui lòng ngừng sử dụng phần mềm ngay lập tức.

</translation>
    </message>
    <message>
        <source>我同意以上条款</source>
        <translation>Tôi đồng ý với các điều khoản trên</translation>
    </message>
    <message>
        <source>关闭程序</source>
        <translation>Đóng chương trình</translation>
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
    <message>
        <source>Cannot write the update file</source>
        <translation>Không thể ghi tệp cập nhật</translation>
    </message>
    <message>
        <source>Update package download failed</source>
        <translation>Tải gói cập nhật thất bại</translation>
    </message>
    <message>
        <source>Update URL must be an HTTPS CDN URL</source>
        <translation>URL cập nhật phải là URL CDN HTTPS</translation>
    </message>
    <message>
        <source>Update package has no valid SHA-256</source>
        <translation>Gói cập nhật không có SHA-256 hợp lệ</translation>
    </message>
    <message>
        <source>Update package signature verification failed</source>
        <translation>Xác minh chữ ký gói cập nhật thất bại</translation>
    </message>
    <message>
        <source>Cannot create temporary update file</source>
        <translation>Không thể tạo tệp cập nhật tạm thời</translation>
    </message>
    <message>
        <source>Update package SHA-256 verification failed</source>
        <translation>Xác minh SHA-256 của gói cập nhật thất bại</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>无法更新客户端</source>
        <translation>Không thể cập nhật ứng dụng</translation>
    </message>
    <message>
        <source>后台没有提供可用的更新包信息。</source>
        <translation>Máy chủ không cung cấp thông tin gói cập nhật khả dụng.</translation>
    </message>
    <message>
        <source>发现新版本</source>
        <translation>Đã có phiên bản mới</translation>
    </message>
    <message>
        <source>发现新版本 %1，是否现在下载？</source>
        <translation>Đã có phiên bản %1. Tải xuống ngay bây giờ?</translation>
    </message>
    <message>
        <source>更新失败</source>
        <translation>Cập nhật thất bại</translation>
    </message>
    <message>
        <source>更新包已下载</source>
        <translation>Đã tải gói cập nhật</translation>
    </message>
    <message>
        <source>更新包已通过校验，但系统未能自动打开：
%1</source>
        <translation>Gói cập nhật đã được xác minh nhưng hệ thống không thể tự động mở:
%1</translation>
    </message>
    <message>
        <source>无法连接后台</source>
        <translation>Không thể kết nối máy chủ</translation>
    </message>
    <message>
        <source>暂时无法连接Vellora后台，请检查网络或后台地址。
%1</source>
        <translation>Tạm thời không thể kết nối máy chủ Vellora, vui lòng kiểm tra mạng hoặc địa chỉ máy chủ.
%1</translation>
    </message>
    <message>
        <source>客户端登记失败</source>
        <translation>Đăng ký máy khách thất bại</translation>
    </message>
    <message>
        <source>客户端重新登记失败</source>
        <translation>Đăng ký lại máy khách thất bại</translation>
    </message>
    <message>
        <source>此版本不能自动更新客户端，请手动安装新版本。</source>
        <translation>Phiên bản này không thể tự cập nhật máy khách, vui lòng cài đặt phiên bản mới thủ công.</translation>
    </message>
</context>
<context>
    <name>AuthDialog</name>
    <message>
        <source>Vellora - 邮箱登录</source>
        <translation>Vellora - Đăng nhập bằng email</translation>
    </message>
    <message>
        <source>邮箱地址</source>
        <translation>Địa chỉ email</translation>
    </message>
    <message>
        <source>密码（至少 8 位）</source>
        <translation>Mật khẩu (ít nhất 8 ký tự)</translation>
    </message>
    <message>
        <source>邮箱验证码</source>
        <translation>Mã xác minh email</translation>
    </message>
    <message>
        <source>完成邮箱验证</source>
        <translation>Hoàn tất xác minh email</translation>
    </message>
    <message>
        <source>验证码</source>
        <translation>Mã xác minh</translation>
    </message>
    <message>
        <source>邮箱</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Mật khẩu</translation>
    </message>
    <message>
        <source>首次使用请用邮箱注册，注册成功后当前电脑会自动登记到此账号。</source>
        <translation>Lần đầu sử dụng, hãy đăng ký bằng email; sau khi đăng ký, máy tính này sẽ tự động được đăng ký vào tài khoản.</translation>
    </message>
    <message>
        <source>请输入已验证的邮箱和密码登录。</source>
        <translation>Nhập email đã xác minh và mật khẩu để đăng nhập.</translation>
    </message>
    <message>
        <source>注册Vellora账号</source>
        <translation>Đăng ký tài khoản Vellora</translation>
    </message>
    <message>
        <source>登录Vellora</source>
        <translation>Đăng nhập Vellora</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>Gửi mã xác minh</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Đăng nhập</translation>
    </message>
    <message>
        <source>已有账号？返回登录</source>
        <translation>Đã có tài khoản? Đăng nhập</translation>
    </message>
    <message>
        <source>没有账号？注册邮箱</source>
        <translation>Chưa có tài khoản? Đăng ký bằng email</translation>
    </message>
    <message>
        <source>请输入有效的邮箱地址。</source>
        <translation>Vui lòng nhập địa chỉ email hợp lệ.</translation>
    </message>
    <message>
        <source>请输入密码。</source>
        <translation>Vui lòng nhập mật khẩu.</translation>
    </message>
    <message>
        <source>密码至少需要 8 位。</source>
        <translation>Mật khẩu cần ít nhất 8 ký tự.</translation>
    </message>
    <message>
        <source>验证码已发送到邮箱，请输入验证码完成注册。</source>
        <translation>Mã xác minh đã được gửi tới email. Hãy nhập mã để hoàn tất đăng ký.</translation>
    </message>
    <message>
        <source>邮箱注册免费使用，不需要激活码。</source>
        <translation>Đăng ký bằng email miễn phí, không cần mã kích hoạt.</translation>
    </message>
</context>
<context>
    <name>CastStrip</name>
    <message>
        <source>上一台设备</source>
        <translation>Thiết bị trước</translation>
    </message>
    <message>
        <source>下一台设备</source>
        <translation>Thiết bị tiếp theo</translation>
    </message>
    <message>
        <source>展开通知栏（Ctrl+N）· 收起用 Ctrl+Shift+N</source>
        <translation>Mở rộng thanh thông báo (Ctrl+N) · Thu gọn bằng Ctrl+Shift+N</translation>
    </message>
    <message>
        <source>展开通知栏</source>
        <translation>Mở rộng thanh thông báo</translation>
    </message>
    <message>
        <source>电源键：锁屏 / 唤醒（Ctrl+P）</source>
        <translation>Nút nguồn: khóa / đánh thức (Ctrl+P)</translation>
    </message>
    <message>
        <source>电源键</source>
        <translation>Nút nguồn</translation>
    </message>
    <message>
        <source>音量 +（可长按连续）（Ctrl+↑）</source>
        <translation>Tăng âm lượng (giữ để điều chỉnh liên tục) (Ctrl+↑)</translation>
    </message>
    <message>
        <source>音量加</source>
        <translation>Tăng âm lượng</translation>
    </message>
    <message>
        <source>音量 −（可长按连续）（Ctrl+↓）</source>
        <translation>Giảm âm lượng (giữ để điều chỉnh liên tục) (Ctrl+↓)</translation>
    </message>
    <message>
        <source>音量减</source>
        <translation>Giảm âm lượng</translation>
    </message>
    <message>
        <source>截图（Ctrl+S）</source>
        <translation>Chụp màn hình (Ctrl+S)</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Chụp màn hình</translation>
    </message>
    <message>
        <source>最大化 / 还原窗口（Ctrl+F，或最大化时按 Esc）</source>
        <translation>Phóng to / khôi phục cửa sổ (Ctrl+F, hoặc nhấn Esc khi đang phóng to)</translation>
    </message>
    <message>
        <source>最大化窗口</source>
        <translation>Phóng to cửa sổ</translation>
    </message>
    <message>
        <source>设为主控：开启后显示蓝底白色图标</source>
        <translation>Đặt làm máy chủ điều khiển: nền xanh và biểu tượng trắng khi bật</translation>
    </message>
    <message>
        <source>主控：未开启</source>
        <translation>Điều khiển chính: chưa bật</translation>
    </message>
    <message>
        <source>最近任务（Ctrl+M）</source>
        <translation>Tác vụ gần đây (Ctrl+M)</translation>
    </message>
    <message>
        <source>最近任务</source>
        <translation>Tác vụ gần đây</translation>
    </message>
    <message>
        <source>主屏幕（Ctrl+H）</source>
        <translation>Màn hình chính (Ctrl+H)</translation>
    </message>
    <message>
        <source>主屏幕</source>
        <translation>Màn hình chính</translation>
    </message>
    <message>
        <source>返回（Ctrl+B）</source>
        <translation>Quay lại (Ctrl+B)</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Quay lại</translation>
    </message>
</context>
<context>
    <name>ToolForm</name>
    <message>
        <source>group control</source>
        <translation>Điều khiển nhóm</translation>
    </message>
    <message>
        <source>full screen</source>
        <translation>Toàn màn hình</translation>
    </message>
    <message>
        <source>expand notify</source>
        <translation>Mở rộng thông báo</translation>
    </message>
    <message>
        <source>touch switch</source>
        <translation>Hiển thị chạm</translation>
    </message>
    <message>
        <source>open screen</source>
        <translation>Bật màn hình</translation>
    </message>
    <message>
        <source>close screen</source>
        <translation>Tắt màn hình</translation>
    </message>
    <message>
        <source>power</source>
        <translation>Nguồn</translation>
    </message>
    <message>
        <source>volume up</source>
        <translation>Tăng âm lượng</translation>
    </message>
    <message>
        <source>volume down</source>
        <translation>Giảm âm lượng</translation>
    </message>
    <message>
        <source>app switch</source>
        <translation>Chuyển ứng dụng</translation>
    </message>
    <message>
        <source>menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>home</source>
        <translation>Màn hình chính</translation>
    </message>
    <message>
        <source>return</source>
        <translation>Quay lại</translation>
    </message>
    <message>
        <source>screen shot</source>
        <translation>Chụp màn hình</translation>
    </message>
    <message>
        <source>主控：已开启</source>
        <translation>Điều khiển chính: đã bật</translation>
    </message>
    <message>
        <source>点击取消主控（当前已开启）</source>
        <translation>Nhấn để tắt điều khiển chính (hiện đang bật)</translation>
    </message>
    <message>
        <source>主控：未开启</source>
        <translation>Điều khiển chính: chưa bật</translation>
    </message>
    <message>
        <source>点击设为主控设备</source>
        <translation>Nhấn để đặt làm thiết bị điều khiển chính</translation>
    </message>
    <message>
        <source>已发送电源键（锁屏 / 唤醒）</source>
        <translation>Đã gửi nút nguồn (khóa / đánh thức)</translation>
    </message>
    <message>
        <source>截图失败：设备未连接</source>
        <translation>Chụp màn hình thất bại: thiết bị chưa kết nối</translation>
    </message>
    <message>
        <source>截图失败：无法创建默认保存目录，请检查目录权限</source>
        <translation>Chụp màn hình thất bại: không thể tạo thư mục lưu mặc định, vui lòng kiểm tra quyền thư mục</translation>
    </message>
    <message>
        <source>截图失败：无法创建保存目录 %1</source>
        <translation>Chụp màn hình thất bại: không thể tạo thư mục lưu %1</translation>
    </message>
    <message>
        <source>正在截图，保存到 %1</source>
        <translation>Đang chụp màn hình, lưu vào %1</translation>
    </message>
</context>
<context>
    <name>VideoForm</name>
    <message>
        <source>设备编号 %1</source>
        <translation>Số thiết bị %1</translation>
    </message>
</context>
<context>
    <name>AdbConnectExecutor</name>
    <message>
        <source>ADB 已在线</source>
        <translation>ADB đã trực tuyến</translation>
    </message>
    <message>
        <source>ADB 认证失败，请在设备无线调试页面确认授权或重新配对</source>
        <translation>Xác thực ADB thất bại. Hãy xác nhận cấp quyền trên trang gỡ lỗi không dây của thiết bị hoặc ghép nối lại</translation>
    </message>
    <message>
        <source>无法连接到 %1，请检查设备网络和无线调试端口</source>
        <translation>Không thể kết nối tới %1. Hãy kiểm tra mạng của thiết bị và cổng gỡ lỗi không dây</translation>
    </message>
    <message>
        <source>ADB 无法启动</source>
        <translation>Không thể khởi động ADB</translation>
    </message>
    <message>
        <source>ADB 设备离线</source>
        <translation>Thiết bị ADB ngoại tuyến</translation>
    </message>
    <message>
        <source>ADB 操作超时</source>
        <translation>Thao tác ADB quá thời gian</translation>
    </message>
    <message>
        <source>首次验证超时或离线，等待一次复核</source>
        <translation>Lần xác minh đầu quá thời gian hoặc ngoại tuyến; chờ kiểm tra lại một lần</translation>
    </message>
    <message>
        <source>ADB 未授权，请在设备上确认授权或重新配对</source>
        <translation>ADB chưa được cấp quyền. Hãy xác nhận cấp quyền trên thiết bị hoặc ghép nối lại</translation>
    </message>
</context>
<context>
    <name>WifiScanController</name>
    <message>
        <source>ADB 已在线</source>
        <translation>ADB đã trực tuyến</translation>
    </message>
</context>
<context>
    <name>mainwin</name>
    <message numerus="yes">
        <source>已隐藏 %n 台离线设备；设备重新上线后会自动出现</source>
        <translation>
            <numerusform>Đã ẩn %n thiết bị ngoại tuyến; thiết bị sẽ tự hiện lại khi trực tuyến trở lại</numerusform>
        </translation>
    </message>
    <message>
        <source>开</source>
        <translation>Bật</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Tắt</translation>
    </message>
    <message>
        <source>设备 %1 · 在线 %2 · 投屏 %3 · 已选 %4 · 异常 %5 · 活动任务 %6 · 小窗口控制 %7</source>
        <translation>Thiết bị %1 · Trực tuyến %2 · Truyền màn hình %3 · Đã chọn %4 · Lỗi %5 · Tác vụ đang chạy %6 · Điều khiển cửa sổ nhỏ %7</translation>
    </message>
    <message numerus="yes">
        <source>将作用于当前已选的 %n 台设备</source>
        <translation>
            <numerusform>Sẽ áp dụng cho %n thiết bị đang được chọn</numerusform>
        </translation>
    </message>
    <message>
        <source>可先打开任务设置；执行前请在设备列表中勾选设备</source>
        <translation>Có thể mở cài đặt tác vụ trước; hãy đánh dấu thiết bị trong danh sách thiết bị trước khi thực hiện.</translation>
    </message>
    <message>
        <source>Vellora</source>
        <translation>Vellora</translation>
    </message>
    <message>
        <source>新增分组</source>
        <translation>Thêm nhóm</translation>
    </message>
    <message>
        <source>删除当前分组</source>
        <translation>Xóa nhóm hiện tại</translation>
    </message>
    <message>
        <source>重命名当前分组</source>
        <translation>Đổi tên nhóm hiện tại</translation>
    </message>
    <message>
        <source>暂无在线设备
请展开左侧栏选择设备，或点击“扫描设备”</source>
        <translation>Chưa có thiết bị trực tuyến
Mở thanh bên để chọn thiết bị, hoặc nhấn “Quét thiết bị”</translation>
    </message>
    <message>
        <source>投屏画布为空，请先连接或勾选设备</source>
        <translation>Khung truyền màn hình trống; hãy kết nối hoặc chọn thiết bị trước</translation>
    </message>
    <message>
        <source>批量任务</source>
        <translation>Tác vụ hàng loạt</translation>
    </message>
    <message>
        <source>作用于已选设备</source>
        <translation>Áp dụng cho thiết bị đã chọn</translation>
    </message>
    <message>
        <source>发送文件</source>
        <translation>Gửi tệp</translation>
    </message>
    <message>
        <source>安装 APK</source>
        <translation>Cài APK</translation>
    </message>
    <message>
        <source>故障检测</source>
        <translation>Chẩn đoán lỗi</translation>
    </message>
    <message>
        <source>文本分发</source>
        <translation>Gửi văn bản</translation>
    </message>
    <message>
        <source>定时任务</source>
        <translation>Tác vụ hẹn giờ</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>Kịch bản</translation>
    </message>
    <message>
        <source>打开脚本管理与执行窗口</source>
        <translation>Mở cửa sổ quản lý và chạy kịch bản</translation>
    </message>
    <message>
        <source>扫描设备</source>
        <translation>Quét thiết bị</translation>
    </message>
    <message>
        <source>扫描可连接的设备，无需先勾选设备</source>
        <translation>Quét các thiết bị có thể kết nối; không cần chọn thiết bị trước</translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation>Danh sách thiết bị</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Chọn tất cả</translation>
    </message>
    <message>
        <source>全选当前筛选结果里的在线设备</source>
        <translation>Chọn các thiết bị trực tuyến trong kết quả lọc hiện tại</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Tất cả</translation>
    </message>
    <message numerus="yes">
        <source>%n 台设备</source>
        <translation>
            <numerusform>%n thiết bị</numerusform>
        </translation>
    </message>
    <message>
        <source>清空历史设备</source>
        <translation>Xóa lịch sử thiết bị</translation>
    </message>
    <message>
        <source>仅删除当前离线的历史设备，在线设备不会受影响</source>
        <translation>Chỉ xóa các thiết bị lịch sử đang ngoại tuyến; thiết bị trực tuyến không bị ảnh hưởng</translation>
    </message>
    <message>
        <source>搜索名称、编号或序列号</source>
        <translation>Tìm theo tên, số hoặc số sê-ri</translation>
    </message>
    <message>
        <source>设备分组</source>
        <translation>Nhóm thiết bị</translation>
    </message>
    <message>
        <source>先勾选或取消一台，再按住 Shift 点击另一台，将当前列表中间的设备统一勾选或取消；空格切换当前行。</source>
        <translation>Chọn hoặc bỏ chọn một thiết bị, rồi giữ Shift và nhấn thiết bị khác để đặt giống nhau cho mọi thiết bị ở giữa; phím cách đổi trạng thái hàng hiện tại.</translation>
    </message>
    <message>
        <source>设备总数:</source>
        <translation>Tổng số thiết bị:</translation>
    </message>
    <message>
        <source>ADB 工具</source>
        <translation>Công cụ ADB</translation>
    </message>
    <message>
        <source>请先在左侧勾选至少一台在线设备。</source>
        <translation>Hãy đánh dấu ít nhất một thiết bị trực tuyến ở bên trái trước.</translation>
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
        <source>确认%1</source>
        <translation>Xác nhận %1</translation>
    </message>
    <message numerus="yes">
        <source>将对当前选中的 %n 台设备执行“%1”，是否继续？</source>
        <translation>
            <numerusform>Sẽ thực hiện “%1” trên %n thiết bị đang chọn. Tiếp tục?</numerusform>
        </translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>快捷操作</source>
        <translation>Thao tác nhanh</translation>
    </message>
    <message>
        <source>请先在画布框选至少一台设备。</source>
        <translation>Hãy chọn ít nhất một thiết bị trên khung vẽ trước.</translation>
    </message>
    <message>
        <source>确认重启</source>
        <translation>Xác nhận khởi động lại</translation>
    </message>
    <message numerus="yes">
        <source>将重启当前选中的 %n 台设备，是否继续？</source>
        <translation>
            <numerusform>Sẽ khởi động lại %n thiết bị đang chọn. Tiếp tục?</numerusform>
        </translation>
    </message>
    <message>
        <source>重启设备</source>
        <translation>Khởi động lại thiết bị</translation>
    </message>
    <message>
        <source>连接中断 · 点击重连</source>
        <translation>Mất kết nối · Nhấp để kết nối lại</translation>
    </message>
    <message>
        <source>分组名称</source>
        <translation>Tên nhóm</translation>
    </message>
    <message>
        <source>删除分组：请先选择自定义分组</source>
        <translation>Xóa nhóm: Vui lòng chọn một nhóm tùy chỉnh trước</translation>
    </message>
    <message>
        <source>重命名分组：请先选择自定义分组</source>
        <translation>Đổi tên nhóm: Vui lòng chọn một nhóm tùy chỉnh trước</translation>
    </message>
    <message>
        <source>添加分组</source>
        <translation>Thêm nhóm</translation>
    </message>
    <message>
        <source>添加失败</source>
        <translation>Thêm thất bại</translation>
    </message>
    <message>
        <source>修改分组</source>
        <translation>Đổi tên nhóm</translation>
    </message>
    <message>
        <source>修改失败：分组名已存在或无效</source>
        <translation>Sửa thất bại: tên nhóm đã tồn tại hoặc không hợp lệ</translation>
    </message>
    <message>
        <source>删除分组</source>
        <translation>Xóa nhóm</translation>
    </message>
    <message numerus="yes">
        <source>确定删除分组“%1”吗？
该分组包含 %n 台设备，其中 %2 台在线。
删除后只会清除设备的分组归属，不会删除设备本身。</source>
        <translation>
            <numerusform>Xóa nhóm “%1”?
Nhóm có %n thiết bị, trong đó %2 thiết bị trực tuyến.
Xóa nhóm chỉ bỏ thiết bị khỏi nhóm, không xóa chính các thiết bị.</numerusform>
        </translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Xóa thất bại</translation>
    </message>
    <message>
        <source>删除完成</source>
        <translation>Đã xóa</translation>
    </message>
    <message numerus="yes">
        <source>作用于设备列表勾选的 %n 台设备</source>
        <translation>
            <numerusform>Áp dụng cho %n thiết bị được đánh dấu trong danh sách thiết bị</numerusform>
        </translation>
    </message>
    <message>
        <source>关闭投屏</source>
        <translation>Dừng truyền màn hình</translation>
    </message>
    <message>
        <source>常用命令</source>
        <translation>Lệnh thường dùng</translation>
    </message>
    <message>
        <source>移动分组</source>
        <translation>Chuyển nhóm</translation>
    </message>
    <message numerus="yes">
        <source>%1(%n台)</source>
        <translation>
            <numerusform>%1 (%n thiết bị)</numerusform>
        </translation>
    </message>
    <message>
        <source>移动分组未保存</source>
        <translation>Chưa lưu việc chuyển nhóm</translation>
    </message>
    <message>
        <source>目标分组已变化，请重新打开菜单。</source>
        <translation>Nhóm đích đã thay đổi, vui lòng mở lại menu.</translation>
    </message>
    <message>
        <source>已保留原分组归属，请重试。
%1</source>
        <translation>Đã giữ nguyên nhóm cũ của thiết bị, vui lòng thử lại.
%1</translation>
    </message>
    <message>
        <source>确认清空历史设备</source>
        <translation>Xác nhận xóa thiết bị lịch sử</translation>
    </message>
    <message numerus="yes">
        <source>将删除 %n 台当前离线的历史设备，并重新整理编号。在线设备不会受影响，是否继续？</source>
        <translation>
            <numerusform>Sẽ xóa %n thiết bị lịch sử đang ngoại tuyến và đánh số lại. Thiết bị trực tuyến không bị ảnh hưởng. Tiếp tục?</numerusform>
        </translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Xóa sạch</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Bỏ chọn tất cả</translation>
    </message>
    <message>
        <source>当前没有可勾选的在线设备</source>
        <translation>Hiện không có thiết bị trực tuyến nào để đánh dấu</translation>
    </message>
    <message numerus="yes">
        <source>取消勾选当前筛选结果里的 %n 台设备</source>
        <translation>
            <numerusform>Bỏ đánh dấu %n thiết bị trong kết quả lọc hiện tại</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>勾选当前筛选结果里的 %n 台在线设备</source>
        <translation>
            <numerusform>Đánh dấu %n thiết bị trực tuyến trong kết quả lọc hiện tại</numerusform>
        </translation>
    </message>
    <message>
        <source>设备操作菜单</source>
        <translation>Menu thao tác thiết bị</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>Đảo lựa chọn</translation>
    </message>
    <message>
        <source>开始投屏</source>
        <translation>Bắt đầu truyền màn hình</translation>
    </message>
    <message>
        <source>重新连接</source>
        <translation>Kết nối lại</translation>
    </message>
    <message>
        <source>设备信息</source>
        <translation>Thông tin thiết bị</translation>
    </message>
    <message>
        <source>正在停止设备并释放资源……</source>
        <translation>Đang dừng thiết bị và giải phóng tài nguyên…</translation>
    </message>
    <message numerus="yes">
        <source>正在退出：剩余 %n 台设备待清理</source>
        <translation>
            <numerusform>Đang thoát: còn %n thiết bị chờ dọn dẹp</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>退出等待超时：%n 台设备仍在清理，未强制结束</source>
        <translation>
            <numerusform>Hết thời gian chờ thoát: %n thiết bị vẫn đang dọn dẹp, không buộc kết thúc</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>正在退出：剩余 %n 个画面对象待回收</source>
        <translation>
            <numerusform>Đang thoát: còn %n đối tượng hiển thị chờ thu hồi</numerusform>
        </translation>
    </message>
    <message>
        <source>离线</source>
        <translation>Ngoại tuyến</translation>
    </message>
    <message>
        <source>连接中</source>
        <translation>Đang kết nối</translation>
    </message>
    <message>
        <source>在线</source>
        <translation>Trực tuyến</translation>
    </message>
    <message>
        <source>投屏中</source>
        <translation>Đang truyền màn hình</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>Lỗi</translation>
    </message>
    <message>
        <source> · 当前控制</source>
        <translation> · Đang điều khiển</translation>
    </message>
    <message>
        <source>运行脚本</source>
        <translation>Chạy kịch bản</translation>
    </message>
    <message>
        <source>请先选择至少一台设备。</source>
        <translation>Hãy chọn ít nhất một thiết bị trước.</translation>
    </message>
    <message>
        <source>运行脚本：%1</source>
        <translation>Chạy kịch bản: %1</translation>
    </message>
    <message>
        <source>正在分发并启动脚本</source>
        <translation>Đang phân phối và khởi chạy kịch bản</translation>
    </message>
    <message>
        <source>脚本已启动</source>
        <translation>Đã khởi chạy kịch bản</translation>
    </message>
    <message>
        <source>上传或启动失败</source>
        <translation>Tải lên hoặc khởi chạy thất bại</translation>
    </message>
    <message>
        <source>脚本路径含有不支持的字符</source>
        <translation>Đường dẫn kịch bản chứa ký tự không được hỗ trợ</translation>
    </message>
    <message>
        <source>正在上传脚本</source>
        <translation>Đang tải kịch bản lên</translation>
    </message>
</context>
<context>
    <name>DeviceListModel</name>
    <message>
        <source>Android 设备</source>
        <translation>Thiết bị Android</translation>
    </message>
    <message>
        <source>模拟器</source>
        <translation>Trình giả lập</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Không xác định</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>Ngoại tuyến</translation>
    </message>
    <message>
        <source>连接中</source>
        <translation>Đang kết nối</translation>
    </message>
    <message>
        <source>在线</source>
        <translation>Trực tuyến</translation>
    </message>
    <message>
        <source>投屏中</source>
        <translation>Đang truyền màn hình</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>Lỗi</translation>
    </message>
    <message>
        <source>未授权</source>
        <translation>Chưa được cấp quyền</translation>
    </message>
</context>
<context>
    <name>DeviceCountText</name>
    <message numerus="yes">
        <source>共 %n 台</source>
        <translation>
            <numerusform>Tổng %n thiết bị</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>显示 %1/%n 台</source>
        <translation>
            <numerusform>Hiển thị %1/%n thiết bị</numerusform>
        </translation>
    </message>
    <message>
        <source>暂无画布设备</source>
        <translation>Chưa có thẻ</translation>
    </message>
    <message>
        <source>画布已全选</source>
        <translation>Đã chọn tất cả</translation>
    </message>
    <message>
        <source>画布选中 %1 台</source>
        <translation>Đã chọn %1</translation>
    </message>
    <message>
        <source>画布未选中</source>
        <translation>Chưa chọn</translation>
    </message>
    <message>
        <source>列表已全选</source>
        <translation>Đã đánh dấu hết</translation>
    </message>
    <message>
        <source>已勾选 %1 台</source>
        <translation>Đã đánh dấu %1</translation>
    </message>
    <message>
        <source>列表未勾选</source>
        <translation>Chưa đánh dấu</translation>
    </message>
</context>
<context>
    <name>vxPush</name>
    <message>
        <source>apk文件 自动安装</source>
        <translation>Tự động cài đặt tệp APK</translation>
    </message>
    <message>
        <source>APK 文件发送后自动安装</source>
        <translation>Cài đặt tệp APK sau khi gửi</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>Tên tệp</translation>
    </message>
    <message>
        <source>路径</source>
        <translation>Đường dẫn</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Thành công</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Thất bại</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Kích thước</translation>
    </message>
    <message>
        <source>待发送文件列表</source>
        <translation>Danh sách tệp cần gửi</translation>
    </message>
    <message>
        <source>设备id</source>
        <translation>ID thiết bị</translation>
    </message>
    <message>
        <source>进度</source>
        <translation>Tiến độ</translation>
    </message>
    <message>
        <source>文件分发设备列表</source>
        <translation>Danh sách thiết bị phân phối tệp</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Đóng</translation>
    </message>
    <message>
        <source>选择要发送的文件</source>
        <translation>Chọn tệp cần gửi</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Bắt đầu</translation>
    </message>
    <message>
        <source>安装 %1</source>
        <translation>Cài đặt %1</translation>
    </message>
    <message numerus="yes">
        <source>分发 %n 个文件</source>
        <translation>
            <numerusform>Phân phối %n tệp</numerusform>
        </translation>
    </message>
    <message>
        <source>当前任务正在运行，完成后才能切换发送/安装模式。</source>
        <translation>Tác vụ hiện tại đang chạy; chỉ có thể chuyển chế độ gửi/cài đặt sau khi hoàn tất.</translation>
    </message>
    <message>
        <source>选择 APK</source>
        <translation>Chọn APK</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Chọn tệp</translation>
    </message>
    <message>
        <source>安装 APK 到已选设备</source>
        <translation>Cài đặt APK lên các thiết bị đã chọn</translation>
    </message>
    <message>
        <source>发送文件到已选设备</source>
        <translation>Gửi tệp tới các thiết bị đã chọn</translation>
    </message>
    <message>
        <source>安装 APK</source>
        <translation>Cài đặt APK</translation>
    </message>
    <message>
        <source>发送文件</source>
        <translation>Gửi tệp</translation>
    </message>
    <message>
        <source>安装 APK 窗口</source>
        <translation>Cửa sổ cài đặt APK</translation>
    </message>
    <message>
        <source>发送文件窗口</source>
        <translation>Cửa sổ gửi tệp</translation>
    </message>
    <message>
        <source>选择 APK 并安装到当前已选设备；任务关闭窗口后仍可在任务中心查看。</source>
        <translation>Chọn APK và cài đặt lên các thiết bị đã chọn; sau khi đóng cửa sổ vẫn có thể xem tác vụ trong trung tâm tác vụ.</translation>
    </message>
    <message>
        <source>选择文件并发送到当前已选设备；任务关闭窗口后仍可在任务中心查看。</source>
        <translation>Chọn tệp và gửi tới các thiết bị đã chọn; sau khi đóng cửa sổ vẫn có thể xem tác vụ trong trung tâm tác vụ.</translation>
    </message>
    <message>
        <source>请先在主界面选择至少一台设备。</source>
        <translation>Hãy chọn ít nhất một thiết bị trong cửa sổ chính trước.</translation>
    </message>
    <message numerus="yes">
        <source>已选 %n 台设备</source>
        <translation>
            <numerusform>Đã chọn %n thiết bị</numerusform>
        </translation>
    </message>
    <message>
        <source>Android 安装包 (*.apk)</source>
        <translation>Gói cài đặt Android (*.apk)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>Tất cả tệp (*)</translation>
    </message>
    <message>
        <source>安装模式只接受有效的 APK 文件。</source>
        <translation>Chế độ cài đặt chỉ nhận tệp APK hợp lệ.</translation>
    </message>
    <message>
        <source>没有可发送的有效文件。</source>
        <translation>Không có tệp hợp lệ để gửi.</translation>
    </message>
    <message>
        <source>全部处理完成</source>
        <translation>Đã xử lý xong tất cả</translation>
    </message>
    <message>
        <source>请先选择要处理的文件。</source>
        <translation>Hãy chọn tệp cần xử lý trước.</translation>
    </message>
    <message>
        <source>处理中...</source>
        <translation>Đang xử lý...</translation>
    </message>
    <message>
        <source>转到后台</source>
        <translation>Chuyển xuống nền</translation>
    </message>
    <message numerus="yes">
        <source>%1 个文件 · %n 台设备</source>
        <translation>
            <numerusform>%1 tệp · %n thiết bị</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>正在处理 %n 个文件</source>
        <translation>
            <numerusform>Đang xử lý %n tệp</numerusform>
        </translation>
    </message>
    <message>
        <source>等待传输</source>
        <translation>Đang chờ truyền</translation>
    </message>
    <message>
        <source>%1 完成</source>
        <translation>%1 hoàn tất</translation>
    </message>
    <message>
        <source>%1 失败</source>
        <translation>%1 thất bại</translation>
    </message>
    <message>
        <source>清空状态</source>
        <translation>Xóa trạng thái</translation>
    </message>
    <message>
        <source>安装中</source>
        <translation>Đang cài đặt</translation>
    </message>
    <message>
        <source>安装完成</source>
        <translation>Đã cài đặt</translation>
    </message>
    <message>
        <source>安装失败</source>
        <translation>Cài đặt thất bại</translation>
    </message>
    <message>
        <source>任务将在后台继续，可在任务中心查看进度。</source>
        <translation>Tác vụ sẽ tiếp tục chạy nền; có thể xem tiến độ trong trung tâm tác vụ.</translation>
    </message>
    <message>
        <source>任务已取消</source>
        <translation>Đã hủy tác vụ</translation>
    </message>
    <message>
        <source>处理完成：成功 %1 台，失败 %2 台</source>
        <translation>Hoàn tất: %1 thành công, %2 thất bại</translation>
    </message>
</context>
<context>
    <name>WorkbenchToolPanels</name>
    <message>
        <source>显示左侧栏</source>
        <translation>Hiện thanh bên</translation>
    </message>
    <message>
        <source>控制批量任务和设备列表的显示；折叠不会停止投屏或清空选择。</source>
        <translation>Hiện hoặc ẩn tác vụ hàng loạt và danh sách thiết bị; thu gọn không dừng truyền màn hình và không xóa lựa chọn.</translation>
    </message>
    <message>
        <source>折叠左侧栏</source>
        <translation>Thu gọn thanh bên</translation>
    </message>
    <message>
        <source>展开左侧栏</source>
        <translation>Mở rộng thanh bên</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Đóng</translation>
    </message>
    <message>
        <source>任务中心面板</source>
        <translation>Bảng trung tâm tác vụ</translation>
    </message>
    <message>
        <source>任务中心</source>
        <translation>Trung tâm tác vụ</translation>
    </message>
    <message>
        <source>本地任务队列</source>
        <translation>Hàng đợi tác vụ cục bộ</translation>
    </message>
    <message>
        <source>关闭任务中心</source>
        <translation>Đóng trung tâm tác vụ</translation>
    </message>
    <message>
        <source>进行中 %1 · 记录 %2</source>
        <translation>Đang chạy %1 · Bản ghi %2</translation>
    </message>
    <message>
        <source>任务中心 %1</source>
        <translation>Trung tâm tác vụ %1</translation>
    </message>
    <message>
        <source>当前没有任务</source>
        <translation>Hiện không có tác vụ</translation>
    </message>
    <message>
        <source>文件、APK、ADB、文本和脚本操作会在这里统一展示逐设备结果。</source>
        <translation>Các thao tác tệp, APK, ADB, văn bản và script hiển thị kết quả từng thiết bị tại đây.</translation>
    </message>
    <message>
        <source>任务状态：%1</source>
        <translation>Trạng thái tác vụ: %1</translation>
    </message>
    <message>
        <source>查看设备结果</source>
        <translation>Xem kết quả thiết bị</translation>
    </message>
    <message>
        <source>查看任务逐设备结果</source>
        <translation>Xem kết quả từng thiết bị của tác vụ</translation>
    </message>
    <message>
        <source>仅重试失败设备</source>
        <translation>Chỉ thử lại thiết bị lỗi</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Hủy</translation>
    </message>
    <message numerus="yes">
        <source>%n 台 · 成功 %1 · 失败 %2 · 执行中 %3</source>
        <translation>
            <numerusform>%n thiết bị · Thành công %1 · Lỗi %2 · Đang chạy %3</numerusform>
        </translation>
    </message>
    <message>
        <source>任务 #%1 · %2</source>
        <translation>Tác vụ #%1 · %2</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Trang trước</translation>
    </message>
    <message>
        <source>上一页设备结果</source>
        <translation>Trang kết quả thiết bị trước</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Trang sau</translation>
    </message>
    <message>
        <source>下一页设备结果</source>
        <translation>Trang kết quả thiết bị sau</translation>
    </message>
    <message>
        <source>收起设备结果</source>
        <translation>Ẩn kết quả thiết bị</translation>
    </message>
    <message numerus="yes">
        <source>第 %1/%2 页 · %n 台</source>
        <translation>
            <numerusform>Trang %1/%2 · %n thiết bị</numerusform>
        </translation>
    </message>
    <message>
        <source>此任务没有逐设备结果。</source>
        <translation>Tác vụ này không có kết quả từng thiết bị.</translation>
    </message>
    <message>
        <source>账号与授权面板</source>
        <translation>Bảng tài khoản và ủy quyền</translation>
    </message>
    <message>
        <source>账号与授权</source>
        <translation>Tài khoản</translation>
    </message>
    <message>
        <source>邮箱账号</source>
        <translation>Tài khoản email</translation>
    </message>
    <message>
        <source>关闭账号与授权</source>
        <translation>Đóng bảng tài khoản</translation>
    </message>
    <message>
        <source>本机授权</source>
        <translation>Ủy quyền của máy này</translation>
    </message>
    <message>
        <source>客户端使用独立 Token 连接后台，定时发送心跳并同步设备和应用清单。</source>
        <translation>Ứng dụng kết nối máy chủ bằng token riêng, gửi nhịp tim định kỳ và đồng bộ danh sách thiết bị và ứng dụng.</translation>
    </message>
    <message>
        <source>关于客户端</source>
        <translation>Giới thiệu ứng dụng</translation>
    </message>
    <message>
        <source>Vellora %1 · Linux %2
灰白商务工作台 · Release %3</source>
        <translation>Vellora %1 · Linux %2
Bàn làm việc doanh nghiệp xám trắng · Bản phát hành %3</translation>
    </message>
    <message>
        <source>已登录邮箱</source>
        <translation>Email đã đăng nhập</translation>
    </message>
    <message>
        <source>%1
当前电脑已自动登记到此邮箱账号。设备和应用数据按账号隔离。</source>
        <translation>%1
Máy tính này đã tự động được đăng ký vào tài khoản email này. Dữ liệu thiết bị và ứng dụng được tách riêng theo tài khoản.</translation>
    </message>
    <message>
        <source>客户首次使用时在客户端注册邮箱并验证，之后用邮箱和密码登录。免费使用，不需要激活码。</source>
        <translation>Lần đầu sử dụng, hãy đăng ký và xác minh email trong ứng dụng, sau đó đăng nhập bằng email và mật khẩu. Miễn phí, không cần mã kích hoạt.</translation>
    </message>
    <message>
        <source>返回桌面</source>
        <translation>Về màn hình chính</translation>
    </message>
    <message>
        <source>锁屏 / 唤醒</source>
        <translation>Khóa / đánh thức</translation>
    </message>
    <message>
        <source>音量静音</source>
        <translation>Tắt tiếng</translation>
    </message>
    <message>
        <source>清理后台</source>
        <translation>Dọn ứng dụng nền</translation>
    </message>
    <message>
        <source>开启自动旋转</source>
        <translation>Bật tự động xoay</translation>
    </message>
    <message>
        <source>重启设备（需确认）</source>
        <translation>Khởi động lại thiết bị (cần xác nhận)</translation>
    </message>
    <message>
        <source>Vellora标志</source>
        <translation>Biểu trưng Vellora</translation>
    </message>
    <message>
        <source>Vellora</source>
        <translation>Vellora</translation>
    </message>
    <message>
        <source>版本 %1</source>
        <translation>Phiên bản %1</translation>
    </message>
    <message>
        <source>投屏设置</source>
        <translation>Cài đặt chiếu màn hình</translation>
    </message>
    <message>
        <source>设备指令</source>
        <translation>Lệnh thiết bị</translation>
    </message>
    <message>
        <source>ADB 终端</source>
        <translation>Dòng lệnh ADB</translation>
    </message>
    <message>
        <source>ADB 预设</source>
        <translation>Lệnh ADB có sẵn</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>Thêm</translation>
    </message>
    <message>
        <source>显示收起的工具</source>
        <translation>Hiện các công cụ đã thu gọn</translation>
    </message>
    <message>
        <source>更多工具</source>
        <translation>Thêm công cụ</translation>
    </message>
    <message>
        <source>快捷操作菜单</source>
        <translation>Menu thao tác nhanh</translation>
    </message>
    <message>
        <source>外观，当前%1模式</source>
        <translation>Giao diện, chế độ hiện tại: %1</translation>
    </message>
    <message>
        <source>切换到%1</source>
        <translation>Chuyển sang %1</translation>
    </message>
    <message>
        <source>浅色模式</source>
        <translation>chế độ sáng</translation>
    </message>
    <message>
        <source>深色模式</source>
        <translation>chế độ tối</translation>
    </message>
    <message numerus="yes">
        <source>当前选中 %n 台设备</source>
        <translation>
            <numerusform>Đã chọn %n thiết bị</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeleteModeSwitch</name>
    <message>
        <source>删除收藏命令开关</source>
        <translation>Công tắc xóa lệnh đã lưu</translation>
    </message>
    <message>
        <source>开启后显示每条收藏命令的删除按钮</source>
        <translation>Khi bật, mỗi lệnh đã lưu hiện nút xóa</translation>
    </message>
</context>
<context>
    <name>vxAdbCmd</name>
    <message>
        <source>必须选中至少一台设备</source>
        <translation>Phải chọn ít nhất một thiết bị</translation>
    </message>
    <message>
        <source>命令不能为空</source>
        <translation>Lệnh không được để trống</translation>
    </message>
    <message>
        <source>命令格式有问题</source>
        <translation>Định dạng lệnh có vấn đề</translation>
    </message>
    <message>
        <source>有命令执行中...</source>
        <translation>Đang có lệnh chạy...</translation>
    </message>
    <message>
        <source>执行 ADB 命令</source>
        <translation>Chạy lệnh ADB</translation>
    </message>
    <message>
        <source>正在执行：%1</source>
        <translation>Đang chạy: %1</translation>
    </message>
    <message>
        <source>等待命令返回</source>
        <translation>Đang chờ lệnh trả về</translation>
    </message>
    <message>
        <source>IP 或端口格式错误</source>
        <translation>IP hoặc cổng không hợp lệ</translation>
    </message>
    <message>
        <source>执行失败: ip端口有问题</source>
        <translation>Thất bại: IP hoặc cổng có vấn đề</translation>
    </message>
    <message>
        <source>命令执行成功</source>
        <translation>Lệnh chạy thành công</translation>
    </message>
    <message>
        <source>ADB 终端</source>
        <translation>Cửa sổ lệnh ADB</translation>
    </message>
    <message>
        <source>向当前已选设备执行 ADB 命令，并查看每台设备的返回结果。</source>
        <translation>Chạy lệnh ADB trên các thiết bị đang chọn và xem kết quả trả về của từng thiết bị.</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>Đóng cửa sổ</translation>
    </message>
    <message>
        <source>命令</source>
        <translation>Lệnh</translation>
    </message>
    <message>
        <source>示例：adb reboot recovery 或 shell getprop ro.product.model</source>
        <translation>Ví dụ: adb reboot recovery hoặc shell getprop ro.product.model</translation>
    </message>
    <message>
        <source>ADB 命令输入框</source>
        <translation>Ô nhập lệnh ADB</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Chạy</translation>
    </message>
    <message>
        <source>运行 ADB 命令</source>
        <translation>Chạy lệnh ADB</translation>
    </message>
    <message>
        <source>添加命令</source>
        <translation>Thêm lệnh</translation>
    </message>
    <message>
        <source>将当前命令添加到收藏命令</source>
        <translation>Thêm lệnh hiện tại vào lệnh đã lưu</translation>
    </message>
    <message>
        <source>收藏命令</source>
        <translation>Lệnh đã lưu</translation>
    </message>
    <message>
        <source>保存后可在这里快速执行自定义 ADB 命令</source>
        <translation>Lệnh ADB tùy chỉnh đã lưu có thể chạy nhanh tại đây</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Xóa</translation>
    </message>
    <message>
        <source>执行记录</source>
        <translation>Lịch sử chạy</translation>
    </message>
    <message>
        <source>显示详情</source>
        <translation>Hiện chi tiết</translation>
    </message>
    <message>
        <source>显示或隐藏当前命令的完整返回结果</source>
        <translation>Hiện hoặc ẩn toàn bộ kết quả của lệnh hiện tại</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Thời gian</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Thiết bị</translation>
    </message>
    <message>
        <source>返回结果</source>
        <translation>Kết quả</translation>
    </message>
    <message>
        <source>暂无执行记录
输入命令并运行后，结果会显示在这里。</source>
        <translation>Chưa có lịch sử chạy
Chạy một lệnh, kết quả sẽ hiện ở đây.</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Xóa hết</translation>
    </message>
    <message>
        <source>返回详情</source>
        <translation>Chi tiết kết quả</translation>
    </message>
    <message>
        <source>请先在画布框选至少一台设备</source>
        <translation>Hãy chọn ít nhất một thiết bị trên khung vẽ trước</translation>
    </message>
    <message>
        <source>名称(最大6字符):</source>
        <translation>Tên (tối đa 6 ký tự):</translation>
    </message>
    <message>
        <source>命令:</source>
        <translation>Lệnh:</translation>
    </message>
    <message>
        <source>隐藏详情</source>
        <translation>Ẩn chi tiết</translation>
    </message>
    <message>
        <source>退出码 %1</source>
        <translation>mã thoát %1</translation>
    </message>
    <message>
        <source>退出码 %1：%2</source>
        <translation>mã thoát %1: %2</translation>
    </message>
    <message>
        <source>adb 异常结束</source>
        <translation>adb kết thúc bất thường</translation>
    </message>
</context>
<context>
    <name>vxBtnBox</name>
    <message>
        <source>添加失败, 名称重复</source>
        <translation>Thêm thất bại: tên bị trùng</translation>
    </message>
    <message>
        <source>添加成功</source>
        <translation>Đã thêm</translation>
    </message>
    <message>
        <source>添加失败, 无法保存文件</source>
        <translation>Thêm thất bại: không lưu được tệp</translation>
    </message>
</context>
<context>
    <name>vxScanWifi</name>
    <message>
        <source>全选</source>
        <translation>Chọn tất cả</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>Đảo lựa chọn</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Thêm</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Xóa</translation>
    </message>
    <message>
        <source>合并重复范围</source>
        <translation>Gộp các dải trùng lặp</translation>
    </message>
    <message>
        <source>扫描 OTG</source>
        <translation>Quét OTG</translation>
    </message>
    <message>
        <source>开始扫描</source>
        <translation>Bắt đầu quét</translation>
    </message>
    <message>
        <source>添加ip段</source>
        <translation>Thêm dải IP</translation>
    </message>
    <message>
        <source>扫描 OTG 窗口</source>
        <translation>Cửa sổ quét OTG</translation>
    </message>
    <message>
        <source>OTG 扫描范围列表</source>
        <translation>Danh sách dải quét OTG</translation>
    </message>
    <message>
        <source>OTG 扫描进度</source>
        <translation>Tiến độ quét OTG</translation>
    </message>
    <message>
        <source>开始或停止 OTG 扫描</source>
        <translation>Bắt đầu hoặc dừng quét OTG</translation>
    </message>
    <message>
        <source>添加扫描范围</source>
        <translation>Thêm dải quét</translation>
    </message>
    <message>
        <source>准备就绪</source>
        <translation>Sẵn sàng</translation>
    </message>
    <message>
        <source>扫描指定 IPv4 与端口范围，并尝试连接启用了无线 ADB 的设备。</source>
        <translation>Quét các dải IPv4 và cổng đã chỉ định và thử kết nối các thiết bị đã bật ADB không dây.</translation>
    </message>
    <message>
        <source>扫描进度</source>
        <translation>Tiến độ quét</translation>
    </message>
    <message>
        <source>扫描范围</source>
        <translation>Dải quét</translation>
    </message>
    <message>
        <source>全选或取消全部扫描范围</source>
        <translation>Chọn hoặc bỏ chọn tất cả dải quét</translation>
    </message>
    <message>
        <source>发现与验证结果</source>
        <translation>Kết quả phát hiện và xác minh</translation>
    </message>
    <message>
        <source>已发现设备</source>
        <translation>Thiết bị đã phát hiện</translation>
    </message>
    <message>
        <source>设备地址</source>
        <translation>Địa chỉ thiết bị</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Trạng thái</translation>
    </message>
    <message>
        <source>详情</source>
        <translation>Chi tiết</translation>
    </message>
    <message>
        <source>请选择扫描范围，然后开始扫描。</source>
        <translation>Hãy chọn dải quét rồi bắt đầu quét.</translation>
    </message>
    <message>
        <source>已探测 0 · ADB 候选 0 · 待验证 0 · 在线 0</source>
        <translation>Đã dò 0 · Ứng viên ADB 0 · Chờ xác minh 0 · Trực tuyến 0</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Đóng</translation>
    </message>
    <message>
        <source>暂无扫描范围
点击“添加扫描范围”配置局域网地址</source>
        <translation>Chưa có dải quét
Nhấn “Thêm dải quét” để cấu hình địa chỉ mạng LAN</translation>
    </message>
    <message>
        <source>开始 IP</source>
        <translation>IP bắt đầu</translation>
    </message>
    <message>
        <source>结束 IP</source>
        <translation>IP kết thúc</translation>
    </message>
    <message>
        <source>开始端口</source>
        <translation>Cổng bắt đầu</translation>
    </message>
    <message>
        <source>结束端口</source>
        <translation>Cổng kết thúc</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Thao tác</translation>
    </message>
    <message>
        <source>未扫描</source>
        <translation>Chưa quét</translation>
    </message>
    <message>
        <source>选择第 %1 个扫描范围</source>
        <translation>Chọn dải quét thứ %1</translation>
    </message>
    <message>
        <source>删除第 %1 个扫描范围</source>
        <translation>Xóa dải quét thứ %1</translation>
    </message>
    <message>
        <source>扫描进行中，完成或停止后才能添加范围。</source>
        <translation>Đang quét; chỉ có thể thêm dải sau khi quét xong hoặc dừng.</translation>
    </message>
    <message>
        <source>该扫描范围已存在，无需重复添加。</source>
        <translation>Dải quét này đã tồn tại, không cần thêm lại.</translation>
    </message>
    <message numerus="yes">
        <source>已添加扫描范围，共 %n 个目标。</source>
        <translation>
            <numerusform>Đã thêm dải quét, tổng cộng %n mục tiêu.</numerusform>
        </translation>
    </message>
    <message>
        <source>开始IP段:</source>
        <translation>IP bắt đầu:</translation>
    </message>
    <message>
        <source>开始端口:</source>
        <translation>Cổng bắt đầu:</translation>
    </message>
    <message>
        <source>结束IP段:</source>
        <translation>IP kết thúc:</translation>
    </message>
    <message>
        <source>结束端口:</source>
        <translation>Cổng kết thúc:</translation>
    </message>
    <message>
        <source>扫描进行中，完成或停止后才能删除范围。</source>
        <translation>Đang quét; chỉ có thể xóa dải sau khi quét xong hoặc dừng.</translation>
    </message>
    <message>
        <source>请先选择要删除的扫描范围。</source>
        <translation>Hãy chọn dải quét cần xóa trước.</translation>
    </message>
    <message>
        <source>扫描范围已删除。</source>
        <translation>Đã xóa dải quét.</translation>
    </message>
    <message>
        <source>已合并 %1 个重复扫描范围。</source>
        <translation>Đã gộp %1 dải quét trùng lặp.</translation>
    </message>
    <message>
        <source>当前没有重复扫描范围。</source>
        <translation>Hiện không có dải quét trùng lặp.</translation>
    </message>
    <message>
        <source>已选择扫描范围，可以开始扫描。</source>
        <translation>Đã chọn dải quét, có thể bắt đầu quét.</translation>
    </message>
    <message>
        <source>请至少勾选一个扫描范围。</source>
        <translation>Hãy đánh dấu ít nhất một dải quét.</translation>
    </message>
    <message>
        <source>共 %1 个 · 已选 %2</source>
        <translation>Tổng %1 · Đã chọn %2</translation>
    </message>
    <message numerus="yes">
        <source> · %n 个重复</source>
        <translation>
            <numerusform> · %n trùng lặp</numerusform>
        </translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Bỏ chọn tất cả</translation>
    </message>
    <message>
        <source>正在探测与验证设备…
发现结果会实时显示在这里</source>
        <translation>Đang dò và xác minh thiết bị…
Kết quả sẽ hiển thị tại đây theo thời gian thực</translation>
    </message>
    <message>
        <source>未发现无线 ADB 设备
请确认无线调试已开启，并检查网络和端口范围</source>
        <translation>Không tìm thấy thiết bị ADB không dây
Hãy bảo đảm đã bật gỡ lỗi không dây và kiểm tra mạng cùng dải cổng</translation>
    </message>
    <message>
        <source>扫描后将在这里显示设备
请确认设备与电脑位于同一局域网</source>
        <translation>Thiết bị sẽ hiển thị tại đây sau khi quét
Hãy bảo đảm thiết bị và máy tính cùng một mạng LAN</translation>
    </message>
    <message>
        <source>扫描将在后台继续，可在任务中心查看进度或停止任务。</source>
        <translation>Quá trình quét sẽ tiếp tục chạy nền; có thể xem tiến độ hoặc dừng trong trung tâm tác vụ.</translation>
    </message>
    <message>
        <source>正在停止当前扫描，请稍候…</source>
        <translation>Đang dừng lần quét hiện tại, vui lòng đợi…</translation>
    </message>
    <message>
        <source>第 %1 行扫描范围数据不完整，请删除后重新添加。</source>
        <translation>Dữ liệu dải quét ở dòng %1 không đầy đủ, hãy xóa rồi thêm lại.</translation>
    </message>
    <message>
        <source>请至少勾选一个有效的扫描范围。</source>
        <translation>Hãy đánh dấu ít nhất một dải quét hợp lệ.</translation>
    </message>
    <message>
        <source>确认大范围扫描</source>
        <translation>Xác nhận quét phạm vi lớn</translation>
    </message>
    <message numerus="yes">
        <source>将扫描 %n 个唯一地址与端口组合，可能需要较长时间。是否继续？</source>
        <translation>
            <numerusform>Sẽ quét %n tổ hợp địa chỉ và cổng khác nhau, có thể mất nhiều thời gian. Tiếp tục?</numerusform>
        </translation>
    </message>
    <message>
        <source>继续扫描</source>
        <translation>Tiếp tục quét</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>扫描中 0/%1</source>
        <translation>Đang quét 0/%1</translation>
    </message>
    <message>
        <source>停止扫描</source>
        <translation>Dừng quét</translation>
    </message>
    <message>
        <source>转到后台</source>
        <translation>Chạy nền</translation>
    </message>
    <message>
        <source>正在快速探测地址与端口…</source>
        <translation>Đang dò nhanh địa chỉ và cổng…</translation>
    </message>
    <message numerus="yes">
        <source>扫描 %n 个唯一地址与端口组合</source>
        <translation>
            <numerusform>Quét %n tổ hợp địa chỉ và cổng khác nhau</numerusform>
        </translation>
    </message>
    <message>
        <source>正在发现并验证无线 ADB 设备</source>
        <translation>Đang phát hiện và xác minh thiết bị ADB không dây</translation>
    </message>
    <message>
        <source>正在复核超时或网络异常的地址…</source>
        <translation>Đang kiểm tra lại các địa chỉ quá thời gian hoặc lỗi mạng…</translation>
    </message>
    <message>
        <source>正在重点复核历史在线或 mDNS 设备…</source>
        <translation>Đang kiểm tra lại các thiết bị từng trực tuyến hoặc từ mDNS…</translation>
    </message>
    <message>
        <source>端口探测完成，正在确认 ADB 在线状态…</source>
        <translation>Đã dò cổng xong, đang xác nhận trạng thái trực tuyến ADB…</translation>
    </message>
    <message>
        <source>停止验证</source>
        <translation>Dừng xác minh</translation>
    </message>
    <message>
        <source>扫描完成</source>
        <translation>Quét xong</translation>
    </message>
    <message>
        <source>扫描已停止</source>
        <translation>Đã dừng quét</translation>
    </message>
    <message>
        <source>已探测 %1/%2 · ADB 候选 %3 · 待验证 %4 · 在线 %5 · 探测超时 %6
验证中 %7 · 已安排复核 %8 · 未授权 %9 · 失败 %10 · ADB 超时 %11</source>
        <translation>Đã dò %1/%2 · Ứng viên ADB %3 · Chờ xác minh %4 · Trực tuyến %5 · Dò quá thời gian %6
Đang xác minh %7 · Đã lên lịch kiểm tra lại %8 · Chưa ủy quyền %9 · Thất bại %10 · ADB quá thời gian %11</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Hoàn tất</translation>
    </message>
    <message>
        <source>扫描中 %1/%2</source>
        <translation>Đang quét %1/%2</translation>
    </message>
    <message>
        <source>● 在线</source>
        <translation>● Trực tuyến</translation>
    </message>
    <message>
        <source>◆ 未授权</source>
        <translation>◆ Chưa ủy quyền</translation>
    </message>
    <message>
        <source>○ 离线</source>
        <translation>○ Ngoại tuyến</translation>
    </message>
    <message>
        <source>◷ 超时</source>
        <translation>◷ Quá thời gian</translation>
    </message>
    <message>
        <source>■ 已取消</source>
        <translation>■ Đã hủy</translation>
    </message>
    <message>
        <source>◷ 待复核</source>
        <translation>◷ Chờ kiểm tra lại</translation>
    </message>
    <message>
        <source>× 连接失败</source>
        <translation>× Kết nối thất bại</translation>
    </message>
    <message>
        <source>ADB 未授权，请在设备无线调试页面确认授权或重新配对</source>
        <translation>ADB chưa được ủy quyền, hãy xác nhận ủy quyền trên trang gỡ lỗi không dây của thiết bị hoặc ghép nối lại</translation>
    </message>
    <message>
        <source>ADB 未返回在线设备</source>
        <translation>ADB không trả về thiết bị trực tuyến</translation>
    </message>
    <message>
        <source>无附加信息</source>
        <translation>Không có thông tin bổ sung</translation>
    </message>
    <message>
        <source>◆ 需配对</source>
        <translation>◆ Cần ghép nối</translation>
    </message>
    <message>
        <source>请先在设备无线调试页面完成配对</source>
        <translation>Hãy hoàn tất ghép nối trên trang gỡ lỗi không dây của thiết bị trước</translation>
    </message>
    <message>
        <source>端口探测</source>
        <translation>Dò cổng</translation>
    </message>
    <message>
        <source>可靠复核</source>
        <translation>Kiểm tra lại tin cậy</translation>
    </message>
    <message>
        <source>重点复核</source>
        <translation>Kiểm tra lại ưu tiên</translation>
    </message>
    <message>
        <source>ADB 验证</source>
        <translation>Xác minh ADB</translation>
    </message>
    <message>
        <source>已完成</source>
        <translation>Đã hoàn tất</translation>
    </message>
    <message>
        <source>已停止</source>
        <translation>Đã dừng</translation>
    </message>
    <message>
        <source>重新扫描</source>
        <translation>Quét lại</translation>
    </message>
    <message>
        <source>IP×端口目标组合</source>
        <translation>tổ hợp mục tiêu IP × cổng</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>địa chỉ</translation>
    </message>
    <message numerus="yes">
        <source>扫描已停止：实际完成 %1/%2 个%3，发现 %n 台在线设备，用时 %4 秒。</source>
        <translation>
            <numerusform>Đã dừng quét: thực tế hoàn tất %1/%2 %3, tìm thấy %n thiết bị trực tuyến, mất %4 giây.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>扫描完成：检查 %1 个%2，发现 %n 台在线设备，用时 %3 秒。</source>
        <translation>
            <numerusform>Quét xong: đã kiểm tra %1 %2, tìm thấy %n thiết bị trực tuyến, mất %3 giây.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FleetScopeBar</name>
    <message>
        <source>设备作用域</source>
        <translation>Phạm vi thiết bị</translation>
    </message>
    <message>
        <source>开始投屏</source>
        <translation>Bắt đầu truyền màn hình</translation>
    </message>
    <message>
        <source>为画布蓝框选中的设备开始投屏</source>
        <translation>Bắt đầu truyền màn hình cho các thiết bị được chọn khung xanh trên canvas</translation>
    </message>
    <message>
        <source>关闭投屏</source>
        <translation>Dừng truyền màn hình</translation>
    </message>
    <message>
        <source>关闭画布蓝框选中设备的投屏</source>
        <translation>Dừng truyền màn hình của các thiết bị được chọn khung xanh trên canvas</translation>
    </message>
    <message>
        <source>小窗口控制</source>
        <translation>Điều khiển cửa sổ nhỏ</translation>
    </message>
    <message>
        <source>勾选后可直接在工作台小窗口（设备卡片）上操作；点开的大窗口始终可以直接控制</source>
        <translation>Khi bật, có thể thao tác trực tiếp trên các cửa sổ nhỏ (thẻ thiết bị) của bàn làm việc; cửa sổ lớn đã mở luôn có thể điều khiển trực tiếp</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Chọn tất cả</translation>
    </message>
    <message>
        <source>全选画布卡片</source>
        <translation>Chọn tất cả thẻ trên canvas</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>Đảo chọn</translation>
    </message>
    <message>
        <source>反选画布卡片</source>
        <translation>Đảo lựa chọn thẻ trên canvas</translation>
    </message>
    <message>
        <source>清空选择</source>
        <translation>Xóa lựa chọn</translation>
    </message>
    <message>
        <source>清除设备选择</source>
        <translation>Xóa lựa chọn thiết bị</translation>
    </message>
    <message>
        <source>分组：%1</source>
        <translation>Nhóm: %1</translation>
    </message>
    <message>
        <source>已选 %1</source>
        <translation>Đã chọn %1</translation>
    </message>
    <message>
        <source>可执行 %1</source>
        <translation>Sẵn sàng %1</translation>
    </message>
    <message>
        <source>不可执行 %1</source>
        <translation>Không sẵn sàng %1</translation>
    </message>
    <message>
        <source>画布%1显示</source>
        <translation>Hiển thị canvas %1</translation>
    </message>
    <message>
        <source>将画布中的设备卡片设为%1显示</source>
        <translation>Hiển thị các thẻ thiết bị trên canvas theo chiều %1</translation>
    </message>
    <message>
        <source>纵向</source>
        <translation>Dọc</translation>
    </message>
    <message>
        <source>横向</source>
        <translation>Ngang</translation>
    </message>
    <message numerus="yes">
        <source>%n 台</source>
        <translation>
            <numerusform>%n thiết bị</numerusform>
        </translation>
    </message>
    <message>
        <source>拖动卡片排序</source>
        <translation>Kéo thẻ để sắp xếp</translation>
    </message>
    <message>
        <source>可直接拖动投屏卡片调整顺序</source>
        <translation>Kéo trực tiếp các thẻ truyền màn hình để đổi thứ tự</translation>
    </message>
    <message>
        <source>投屏卡片尺寸</source>
        <translation>Kích thước thẻ truyền màn hình</translation>
    </message>
    <message>
        <source>调整投屏卡片尺寸</source>
        <translation>Điều chỉnh kích thước thẻ truyền màn hình</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Tất cả</translation>
    </message>
    <message>
        <source>未分组</source>
        <translation>Chưa phân nhóm</translation>
    </message>
    <message>
        <source>搜索：%1</source>
        <translation>Tìm kiếm: %1</translation>
    </message>
    <message numerus="yes">
        <source>列表共勾选 %n 台；开始/关闭投屏仅作用于画布蓝框选中的设备</source>
        <translation>
            <numerusform>Đã đánh dấu %n thiết bị trong danh sách; bắt đầu/dừng truyền màn hình chỉ áp dụng cho các thiết bị được chọn khung xanh trên canvas</numerusform>
        </translation>
    </message>
    <message>
        <source>不可用 %1</source>
        <translation>Không khả dụng %1</translation>
    </message>
    <message>
        <source>选择当前画布中的设备卡片</source>
        <translation>Chọn các thẻ thiết bị trên canvas hiện tại</translation>
    </message>
    <message>
        <source>当前画布没有可选择的设备卡片</source>
        <translation>Canvas hiện tại không có thẻ thiết bị nào để chọn</translation>
    </message>
    <message numerus="yes">
        <source>为画布蓝框选中的 %n 台在线设备开始投屏</source>
        <translation>
            <numerusform>Bắt đầu truyền màn hình cho %n thiết bị trực tuyến được chọn khung xanh trên canvas</numerusform>
        </translation>
    </message>
    <message>
        <source>请先在画布中选择设备；蓝框选中设备中需有可开始投屏的在线设备</source>
        <translation>Hãy chọn thiết bị trên canvas trước; trong các thiết bị được chọn khung xanh cần có thiết bị trực tuyến có thể bắt đầu truyền màn hình</translation>
    </message>
    <message numerus="yes">
        <source>关闭或取消画布蓝框选中的 %n 台设备的投屏</source>
        <translation>
            <numerusform>Dừng hoặc hủy truyền màn hình của %n thiết bị được chọn khung xanh trên canvas</numerusform>
        </translation>
    </message>
    <message>
        <source>请先在画布中选择设备；蓝框选中设备中需有投屏或等待中的任务</source>
        <translation>Hãy chọn thiết bị trên canvas trước; trong các thiết bị được chọn khung xanh cần có thiết bị đang truyền hoặc đang chờ</translation>
    </message>
    <message numerus="yes">
        <source>画布共 %n 台；%1。蓝框选择与左侧列表勾选相互独立。</source>
        <translation>
            <numerusform>Canvas có %n thiết bị; %1. Lựa chọn khung xanh độc lập với việc đánh dấu trong danh sách bên trái.</numerusform>
        </translation>
    </message>
    <message>
        <source>列表全选</source>
        <translation>Đã chọn hết</translation>
    </message>
    <message>
        <source>勾选%1台</source>
        <translation>Đã đánh dấu %1</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Xóa</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Bắt đầu</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Dừng</translation>
    </message>
    <message>
        <source>小窗控</source>
        <translation>Cửa sổ nhỏ</translation>
    </message>
    <message>
        <source>，搜索%1</source>
        <translation>, tìm kiếm %1</translation>
    </message>
    <message>
        <source>%1，筛选%2，列表勾选%3台，可执行%4台，不可用%5台，画布%6台，%7</source>
        <translation>%1, bộ lọc %2, %3 được đánh dấu trong danh sách, %4 sẵn sàng, %5 không khả dụng, %6 trên canvas, %7</translation>
    </message>
</context>
<context>
    <name>OptionTop</name>
    <message>
        <source>勾选设备后自动投屏</source>
        <translation>Tự động truyền màn hình khi chọn thiết bị</translation>
    </message>
    <message>
        <source>勾选后，在左侧勾选设备时就立刻开始投屏；不勾选则只把设备放上画布，需要手动点「开始投屏」</source>
        <translation>Khi bật, thiết bị được chọn ở bên trái sẽ bắt đầu truyền màn hình ngay; khi tắt, thiết bị chỉ được đặt lên khung hiển thị và bạn tự bấm «Bắt đầu truyền màn hình»</translation>
    </message>
    <message>
        <source>跟随独立窗口旋转</source>
        <translation>Xoay theo cửa sổ riêng</translation>
    </message>
    <message>
        <source>独立窗口方向改变时同步群控画面</source>
        <translation>Xoay các thẻ trên khung hiển thị khi cửa sổ riêng đổi hướng</translation>
    </message>
    <message>
        <source>窗口尺寸</source>
        <translation>Kích thước cửa sổ</translation>
    </message>
    <message>
        <source>独立窗口宽度</source>
        <translation>Chiều rộng cửa sổ riêng</translation>
    </message>
    <message>
        <source>群控窗口宽度</source>
        <translation>Chiều rộng thẻ</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>Ngôn ngữ giao diện</translation>
    </message>
    <message>
        <source>独立窗口宽度：%1 px</source>
        <translation>Chiều rộng cửa sổ riêng: %1 px</translation>
    </message>
    <message>
        <source>群控窗口宽度：%1 px</source>
        <translation>Chiều rộng thẻ: %1 px</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Ngôn ngữ</translation>
    </message>
    <message>
        <source>语言将在重启客户端后生效。</source>
        <translation>Ngôn ngữ sẽ có hiệu lực sau khi khởi động lại ứng dụng.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ScriptManagerDialog</name>
    <message>
        <source>脚本管理</source>
        <translation>Quản lý kịch bản</translation>
    </message>
    <message>
        <source>脚本管理窗口</source>
        <translation>Cửa sổ quản lý kịch bản</translation>
    </message>
    <message>
        <source>维护本地 JavaScript 脚本，并发送到当前已选设备上的 AutoX.js 执行。</source>
        <translation>Quản lý các kịch bản JavaScript cục bộ và gửi chúng tới AutoX.js trên các thiết bị đã chọn để chạy.</translation>
    </message>
    <message>
        <source>脚本列表</source>
        <translation>Danh sách kịch bản</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>Tạo mới</translation>
    </message>
    <message>
        <source>脚本名称</source>
        <translation>Tên kịch bản</translation>
    </message>
    <message>
        <source>仅支持字母、数字、中文、短横线和下划线</source>
        <translation>Chỉ gồm chữ cái, chữ số, chữ Hán, gạch ngang và gạch dưới</translation>
    </message>
    <message>
        <source>脚本内容</source>
        <translation>Nội dung kịch bản</translation>
    </message>
    <message>
        <source>脚本编辑器</source>
        <translation>Trình soạn kịch bản</translation>
    </message>
    <message>
        <source>// 在这里编写 AutoX.js 脚本
console.log(&apos;hello&apos;);</source>
        <translation>// Viết kịch bản AutoX.js tại đây
console.log(&apos;hello&apos;);</translation>
    </message>
    <message>
        <source>脚本保存在应用数据目录，不会覆盖源代码目录。</source>
        <translation>Kịch bản được lưu trong thư mục dữ liệu ứng dụng và không ghi đè thư mục mã nguồn.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Xóa</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Lưu</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Đóng</translation>
    </message>
    <message>
        <source>在已选设备运行</source>
        <translation>Chạy trên thiết bị đã chọn</translation>
    </message>
    <message>
        <source>无法读取脚本：%1</source>
        <translation>Không đọc được kịch bản: %1</translation>
    </message>
    <message>
        <source>已载入 %1</source>
        <translation>Đã tải %1</translation>
    </message>
    <message>
        <source>新脚本</source>
        <translation>Kịch bản mới</translation>
    </message>
    <message>
        <source>// AutoX.js 脚本
console.log(&apos;Vellora&apos;);
</source>
        <translation>// Kịch bản AutoX.js
console.log(&apos;Vellora&apos;);
</translation>
    </message>
    <message>
        <source>输入名称和内容后点击保存。</source>
        <translation>Nhập tên và nội dung rồi bấm Lưu.</translation>
    </message>
    <message>
        <source>名称无效：最多 40 个字符，不能包含路径或特殊符号。</source>
        <translation>Tên không hợp lệ: tối đa 40 ký tự, không chứa đường dẫn hoặc ký hiệu đặc biệt.</translation>
    </message>
    <message>
        <source>已存在同名脚本。</source>
        <translation>Đã có kịch bản cùng tên.</translation>
    </message>
    <message>
        <source>保存失败：%1</source>
        <translation>Lưu thất bại: %1</translation>
    </message>
    <message>
        <source>保存失败：无法提交文件。</source>
        <translation>Lưu thất bại: không thể hoàn tất ghi tệp.</translation>
    </message>
    <message>
        <source>脚本已保存。</source>
        <translation>Đã lưu kịch bản.</translation>
    </message>
    <message>
        <source>删除脚本</source>
        <translation>Xóa kịch bản</translation>
    </message>
    <message>
        <source>确定删除“%1”吗？此操作不可撤销。</source>
        <translation>Xóa “%1”? Thao tác này không thể hoàn tác.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>脚本已删除。</source>
        <translation>Đã xóa kịch bản.</translation>
    </message>
    <message>
        <source>删除失败，请检查文件权限。</source>
        <translation>Xóa thất bại, hãy kiểm tra quyền của tệp.</translation>
    </message>
    <message>
        <source>已提交执行，可在任务中心查看逐设备结果。</source>
        <translation>Đã gửi thực thi, xem kết quả từng thiết bị trong trung tâm tác vụ.</translation>
    </message>
</context>
<context>
    <name>TextDistributionDialog</name>
    <message>
        <source>文本分发</source>
        <translation>Phân phối văn bản</translation>
    </message>
    <message>
        <source>文本分发窗口</source>
        <translation>Cửa sổ phân phối văn bản</translation>
    </message>
    <message>
        <source>将同一段文本发送到当前已选设备，适合批量录入账号、地址和备注。</source>
        <translation>Gửi cùng một đoạn văn bản tới các thiết bị đã chọn, tiện cho việc nhập hàng loạt tài khoản, địa chỉ và ghi chú.</translation>
    </message>
    <message>
        <source>作用范围</source>
        <translation>Phạm vi</translation>
    </message>
    <message>
        <source>发送内容</source>
        <translation>Nội dung gửi</translation>
    </message>
    <message>
        <source>文本分发内容</source>
        <translation>Nội dung phân phối văn bản</translation>
    </message>
    <message>
        <source>请输入要批量发送的文本，最多 10,000 个字符</source>
        <translation>Nhập văn bản cần gửi hàng loạt, tối đa 10.000 ký tự</translation>
    </message>
    <message>
        <source>发送方式：剪贴板粘贴（兼容中文）</source>
        <translation>Cách gửi: dán qua bộ nhớ tạm (hỗ trợ tiếng Trung)</translation>
    </message>
    <message>
        <source>提示：请先让各设备上的输入框获得焦点。发送成功表示指令已进入设备控制通道。</source>
        <translation>Mẹo: hãy đặt tiêu điểm vào ô nhập trên từng thiết bị trước. Gửi thành công nghĩa là lệnh đã vào kênh điều khiển của thiết bị.</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Đóng</translation>
    </message>
    <message>
        <source>发送到已选设备</source>
        <translation>Gửi tới thiết bị đã chọn</translation>
    </message>
    <message>
        <source>发送文本到已选设备</source>
        <translation>Gửi văn bản tới các thiết bị đã chọn</translation>
    </message>
    <message numerus="yes">
        <source>文本分发 · %n 台设备</source>
        <translation>
            <numerusform>Phân phối văn bản · %n thiết bị</numerusform>
        </translation>
    </message>
    <message>
        <source>尚未选择设备</source>
        <translation>Chưa chọn thiết bị</translation>
    </message>
    <message numerus="yes">
        <source>已选 %n 台设备</source>
        <translation>
            <numerusform>Đã chọn %n thiết bị</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 / 10,000 字符 · %n 行</source>
        <translation>
            <numerusform>%1 / 10.000 ký tự · %n dòng</numerusform>
        </translation>
    </message>
    <message>
        <source>请先在左侧选择至少一台设备。</source>
        <translation>Hãy chọn ít nhất một thiết bị ở bên trái trước.</translation>
    </message>
    <message>
        <source>请输入需要发送的文本。</source>
        <translation>Hãy nhập văn bản cần gửi.</translation>
    </message>
    <message numerus="yes">
        <source>剪贴板粘贴 · %1 字符 · %n 台设备</source>
        <translation>
            <numerusform>Dán qua bộ nhớ tạm · %1 ký tự · %n thiết bị</numerusform>
        </translation>
    </message>
    <message>
        <source>正在提交文本到设备控制通道</source>
        <translation>Đang gửi văn bản vào kênh điều khiển thiết bị</translation>
    </message>
    <message>
        <source>已提交到设备控制通道</source>
        <translation>Đã gửi vào kênh điều khiển thiết bị</translation>
    </message>
    <message>
        <source>设备未连接或控制通道不可用</source>
        <translation>Thiết bị chưa kết nối hoặc kênh điều khiển không khả dụng</translation>
    </message>
</context>
</TS>
