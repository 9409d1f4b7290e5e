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
</TS>
