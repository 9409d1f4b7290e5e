#include "app/mainwinform.h"

#include "widgets/vxbuttons.h"
#include "widgets/vxinputs.h"
#include "widgets/winbuttons.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QSize formSize(1150, 600);
constexpr int titleRowHeightPx = 44;
constexpr int outerMarginPx = 5;
constexpr int sidebarMinimumWidthPx = 280;
constexpr int sidebarSpacingPx = 3;
constexpr int panelMarginPx = 2;
constexpr int listMarginPx = 4;
constexpr int comboMinimumHeightPx = 26;
constexpr int comboPointSize = 10;
constexpr int comboStretch = 3;
constexpr int bottomHeightPx = 24;
const QSize logoSize(220, 60);
const QRect viewPaneGeometry(0, 0, 848, 518);
const QSize titleSpacerSize(40, 20);

template<class Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

template<class Layout>
Layout *namedLayout(Layout *layout, const char *name, int spacing, int margin)
{
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(margin, margin, margin, margin);
    return layout;
}

// A hidden row of the form's former buttons.
QWidget *legacyRow(QWidget *parent, const char *name, std::initializer_list<QPushButton **> buttons,
                   std::initializer_list<const char *> names)
{
    QWidget *row = named(new QWidget(parent), name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto nameIt = names.begin();
    for (QPushButton **slot : buttons) {
        *slot = named(new QPushButton(row), *nameIt++);
        layout->addWidget(*slot);
    }
    row->hide();
    return row;
}

} // namespace

namespace Ui {

void mainwin::setupUi(QWidget *window)
{
    if (window->objectName().isEmpty()) {
        window->setObjectName(QStringLiteral("mainwin"));
    }
    window->resize(formSize);
    window->setAutoFillBackground(true);

    verticalLayout_4 = namedLayout(new QVBoxLayout(window), "verticalLayout_4", 0, outerMarginPx);

    widget_top = named(new QWidget(window), "widget_top");
    widget_top->setFixedHeight(titleRowHeightPx);
    widget_top->setAttribute(Qt::WA_StyledBackground, true);
    horizontalLayout_3 = namedLayout(new QHBoxLayout(widget_top), "horizontalLayout_3", 0, 0);
    widget_top2 = legacyRow(widget_top, "widget_top2",
                            {&pushButton_sendfile, &pushButton_scanWifi, &pushButton_adbCmd},
                            {"pushButton_sendfile", "pushButton_scanWifi", "pushButton_adbCmd"});
    horizontalLayout_3->addWidget(widget_top2);
    widget_topBar = legacyRow(widget_top, "widget_topBar",
                              {&pushButton_sideBar, &pushButton_option, &pushButton_cmd2,
                               &pushButton_js, &pushButton_selectAll, &pushButton_unSelectAll,
                               &pushButton_previous, &pushButton_current, &pushButton_next},
                              {"pushButton_sideBar", "pushButton_option", "pushButton_cmd2",
                               "pushButton_js", "pushButton_selectAll", "pushButton_unSelectAll",
                               "pushButton_previous", "pushButton_current", "pushButton_next"});
    horizontalLayout_3->addWidget(widget_topBar);
    horizontalLayout_3->addItem(new QSpacerItem(titleSpacerSize.width(), titleSpacerSize.height(),
                                                QSizePolicy::Expanding, QSizePolicy::Minimum));
    widget_winbtns = named(new WinButtons(widget_top), "widget_winbtns");
    widget_winbtns->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    widget_winbtns->setMinimumWidth(20);
    horizontalLayout_3->addWidget(widget_winbtns, 0, Qt::AlignTop);
    verticalLayout_4->addWidget(widget_top);

    horizontalLayout = namedLayout(new QHBoxLayout(), "horizontalLayout", 0, 0);
    horizontalLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    horizontalLayout_4 = namedLayout(new QHBoxLayout(), "horizontalLayout_4", 0, 0);

    widget_2 = named(new QWidget(window), "widget_2");
    widget_2->setMinimumWidth(sidebarMinimumWidthPx);
    widget_2->setMaximumWidth(sidebarMinimumWidthPx);
    widget_2->setMouseTracking(true);
    widget_2->setFocusPolicy(Qt::TabFocus);
    widget_2->setAutoFillBackground(false);
    verticalLayout = namedLayout(new QVBoxLayout(widget_2), "verticalLayout", sidebarSpacingPx, 0);

    frame2 = named(new QFrame(widget_2), "frame2");
    frame2->setFrameShape(QFrame::StyledPanel);
    frame2->setFrameShadow(QFrame::Raised);
    gridLayout = namedLayout(new QGridLayout(frame2), "gridLayout", -1, panelMarginPx);
    pushButton_quickCmd = named(new QPushButton(frame2), "pushButton_quickCmd");
    gridLayout->addWidget(pushButton_quickCmd, 0, 0);
    verticalLayout->addWidget(frame2);

    widget_btnleft = named(new QWidget(widget_2), "widget_btnleft");
    verticalLayout_5 =
        namedLayout(new QVBoxLayout(widget_btnleft), "verticalLayout_5", -1, panelMarginPx);
    horizontalLayout_6 = namedLayout(new QHBoxLayout(), "horizontalLayout_6", 1, 0);
    comboBox = named(new vxComboBox(widget_btnleft), "comboBox");
    QFont comboFont = comboBox->font();
    comboFont.setPointSize(comboPointSize);
    comboFont.setWeight(QFont::Normal);
    comboBox->setFont(comboFont);
    comboBox->setMinimumHeight(comboMinimumHeightPx);
    comboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    horizontalLayout_6->addWidget(comboBox, comboStretch);
    pushButton_addgroup = named(new vxBtn4(widget_btnleft), "pushButton_addgroup");
    pushButton_delgroup = named(new vxBtn4(widget_btnleft), "pushButton_delgroup");
    pushButton_editgp = named(new vxBtn4(widget_btnleft), "pushButton_editgp");
    for (vxBtn4 *button : {pushButton_addgroup, pushButton_delgroup, pushButton_editgp}) {
        horizontalLayout_6->addWidget(button);
    }
    verticalLayout_5->addLayout(horizontalLayout_6);
    horizontalLayout_search = namedLayout(new QHBoxLayout(), "horizontalLayout_search", 1, 0);
    lineEdit_search = named(new vxLineEditor(widget_btnleft), "lineEdit_search");
    horizontalLayout_search->addWidget(lineEdit_search, comboStretch);
    pushButton_all = named(new vxBtn4(widget_btnleft), "pushButton_all");
    pushButton_usb = named(new vxBtn4(widget_btnleft), "pushButton_usb");
    pushButton_wireless = named(new vxBtn4(widget_btnleft), "pushButton_wireless");
    for (vxBtn4 *chip : {pushButton_all, pushButton_usb, pushButton_wireless}) {
        horizontalLayout_search->addWidget(chip);
    }
    verticalLayout_5->addLayout(horizontalLayout_search);
    verticalLayout->addWidget(widget_btnleft);

    frame1 = named(new QFrame(widget_2), "frame1");
    frame1->setFrameShape(QFrame::NoFrame);
    frame1->setFrameShadow(QFrame::Plain);
    verticalLayout_2 = namedLayout(new QVBoxLayout(frame1), "verticalLayout_2", -1, listMarginPx);
    tableWidget = named(new QTableWidget(frame1), "tableWidget");
    verticalLayout_2->addWidget(tableWidget);
    label = named(new QLabel(frame1), "label");
    label->setFixedSize(logoSize);
    label->setPixmap(QPixmap(QStringLiteral(":/image/logo.png")));
    label->setScaledContents(true);
    label->hide();
    verticalLayout_2->addWidget(label);
    horizontalLayout_8 = namedLayout(new QHBoxLayout(), "horizontalLayout_8", -1, 0);
    label_2 = named(new QLabel(frame1), "label_2");
    label_2->hide();
    horizontalLayout_8->addWidget(label_2);
    verticalLayout_2->addLayout(horizontalLayout_8);
    verticalLayout->addWidget(frame1);
    horizontalLayout_4->addWidget(widget_2);

    verticalLayout_3 = namedLayout(new QVBoxLayout(), "verticalLayout_3", 0, 0);
    scrollArea = named(new QScrollArea(window), "scrollArea");
    scrollArea->setFrameShadow(QFrame::Plain);
    scrollArea->setLineWidth(0);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    scrollArea->setWidgetResizable(true);
    widget_viewPane = named(new QWidget(), "widget_viewPane");
    widget_viewPane->setGeometry(viewPaneGeometry);
    scrollArea->setWidget(widget_viewPane);
    verticalLayout_3->addWidget(scrollArea, 1);
    label_bottom = named(new QLabel(window), "label_bottom");
    label_bottom->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    verticalLayout_3->addWidget(label_bottom);
    horizontalLayout_4->addLayout(verticalLayout_3);
    horizontalLayout->addLayout(horizontalLayout_4);
    verticalLayout_4->addLayout(horizontalLayout);

    widget_bottom = named(new QWidget(window), "widget_bottom");
    widget_bottom->setFixedHeight(bottomHeightPx);
    verticalLayout_4->addWidget(widget_bottom);

    retranslateUi(window);
    QMetaObject::connectSlotsByName(window);
}

void mainwin::retranslateUi(QWidget *)
{
    label_bottom->setText(QCoreApplication::translate("mainwin", "设备总数:"));
}

} // namespace Ui
