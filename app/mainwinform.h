#pragma once

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QVBoxLayout;
class QWidget;
class WinButtons;
class vxBtn4;
class vxComboBox;
class vxLineEditor;

namespace Ui {

// The main window's form, written by hand. Style sheets select on these object names, so every
// one of them exists, the hidden legacy widgets included.
class mainwin
{
public:
    void setupUi(QWidget *window);
    void retranslateUi(QWidget *window);

    QVBoxLayout *verticalLayout_4 = nullptr;
    QWidget *widget_top = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QWidget *widget_top2 = nullptr;
    QPushButton *pushButton_sendfile = nullptr;
    QPushButton *pushButton_scanWifi = nullptr;
    QPushButton *pushButton_adbCmd = nullptr;
    QWidget *widget_topBar = nullptr;
    QPushButton *pushButton_sideBar = nullptr;
    QPushButton *pushButton_option = nullptr;
    QPushButton *pushButton_cmd2 = nullptr;
    QPushButton *pushButton_js = nullptr;
    QPushButton *pushButton_selectAll = nullptr;
    QPushButton *pushButton_unSelectAll = nullptr;
    QPushButton *pushButton_previous = nullptr;
    QPushButton *pushButton_current = nullptr;
    QPushButton *pushButton_next = nullptr;
    WinButtons *widget_winbtns = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QWidget *widget_2 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QFrame *frame2 = nullptr;
    QGridLayout *gridLayout = nullptr;
    QPushButton *pushButton_quickCmd = nullptr;
    QWidget *widget_btnleft = nullptr;
    QVBoxLayout *verticalLayout_5 = nullptr;
    QHBoxLayout *horizontalLayout_6 = nullptr;
    vxComboBox *comboBox = nullptr;
    vxBtn4 *pushButton_addgroup = nullptr;
    vxBtn4 *pushButton_delgroup = nullptr;
    vxBtn4 *pushButton_editgp = nullptr;
    QHBoxLayout *horizontalLayout_search = nullptr;
    vxLineEditor *lineEdit_search = nullptr;
    vxBtn4 *pushButton_all = nullptr;
    vxBtn4 *pushButton_usb = nullptr;
    vxBtn4 *pushButton_wireless = nullptr;
    QFrame *frame1 = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QTableWidget *tableWidget = nullptr;
    QLabel *label = nullptr;
    QHBoxLayout *horizontalLayout_8 = nullptr;
    QLabel *label_2 = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *widget_viewPane = nullptr;
    QLabel *label_bottom = nullptr;
    QWidget *widget_bottom = nullptr;
};

} // namespace Ui
