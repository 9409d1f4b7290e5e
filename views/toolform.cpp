#include "views/toolform.h"

#include "core/session/idevice.h"
#include "core/session/idevicemanage.h"
#include "core/session/settingsstore.h"
#include "views/viewslog.h"
#include "widgets/casthovertip.h"
#include "widgets/iconhelper.h"
#include "widgets/vxbuttons.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QStyle>

namespace {

constexpr int formWidthPx = 37;
constexpr int formHeightPx = 334;
constexpr int layoutSideMarginPx = 4;
constexpr int layoutEndMarginPx = 8;
constexpr int layoutSpacingPx = 6;
constexpr int navSpacingPx = 6;
constexpr int dividerGapPx = 10;
constexpr int maxWidgetSize = 16777215;

const char deviceGroupSheet[] =
    "QPushButton { border: 0px; outline: 0px; }QPushButton:focus { border: 0px; outline: 0px; }"
    "QPushButton:hover { border: 0px; }QPushButton:pressed { border: 0px; }";

enum StripGroup { DeviceGroup = 0, HostGroup = 1, SystemGroup = 2, NavGroup = 3 };

QString groupName(int group)
{
    switch (group) {
    case HostGroup:
        return QStringLiteral("host");
    case SystemGroup:
        return QStringLiteral("system");
    case NavGroup:
        return QStringLiteral("nav");
    default:
        return QStringLiteral("device");
    }
}

// One button of the strip, in strip-table order. Texts in the context "CastStrip".
struct StripRow
{
    const char *objectName;
    int group;
    const char *role;
    ushort glyph;
    const char *toolTip;
    const char *accessibleName;
    bool create; // made when the form has no button of that name
};

const StripRow stripTable[] = {
    {"stripPreDeviceBtn", DeviceGroup, "pre", 0xF048, QT_TRANSLATE_NOOP("CastStrip", "上一台设备"),
     QT_TRANSLATE_NOOP("CastStrip", "上一台设备"), true},
    {"stripNextDeviceBtn", DeviceGroup, "next", 0xF051,
     QT_TRANSLATE_NOOP("CastStrip", "下一台设备"), QT_TRANSLATE_NOOP("CastStrip", "下一台设备"),
     true},
    {"expandNotifyBtn", SystemGroup, "notify", 0xF103,
     QT_TRANSLATE_NOOP("CastStrip", "展开通知栏（Ctrl+N）· 收起用 Ctrl+Shift+N"),
     QT_TRANSLATE_NOOP("CastStrip", "展开通知栏"), false},
    {"powerBtn", SystemGroup, "power", 0xF011,
     QT_TRANSLATE_NOOP("CastStrip", "电源键：锁屏 / 唤醒（Ctrl+P）"),
     QT_TRANSLATE_NOOP("CastStrip", "电源键"), false},
    {"volumeUpBtn", SystemGroup, "volume-up", 0xF028,
     QT_TRANSLATE_NOOP("CastStrip", "音量 +（可长按连续）（Ctrl+↑）"),
     QT_TRANSLATE_NOOP("CastStrip", "音量加"), false},
    {"volumeDownBtn", SystemGroup, "volume-down", 0xF027,
     QT_TRANSLATE_NOOP("CastStrip", "音量 −（可长按连续）（Ctrl+↓）"),
     QT_TRANSLATE_NOOP("CastStrip", "音量减"), false},
    {"screenShotBtn", SystemGroup, "screenshot", 0xF030,
     QT_TRANSLATE_NOOP("CastStrip", "截图（Ctrl+S）"), QT_TRANSLATE_NOOP("CastStrip", "截图"),
     false},
    {"fullScreenBtn", SystemGroup, "fullscreen", 0xF0B2,
     QT_TRANSLATE_NOOP("CastStrip", "最大化 / 还原窗口（Ctrl+F，或最大化时按 Esc）"),
     QT_TRANSLATE_NOOP("CastStrip", "最大化窗口"), false},
    {"groupControlBtn", HostGroup, "group", 0xF0C0,
     QT_TRANSLATE_NOOP("CastStrip", "设为主控：开启后显示蓝底白色图标"),
     QT_TRANSLATE_NOOP("CastStrip", "主控：未开启"), false},
    {"appSwitchBtn", NavGroup, "app-switch", 0xF24D,
     QT_TRANSLATE_NOOP("CastStrip", "最近任务（Ctrl+M）"),
     QT_TRANSLATE_NOOP("CastStrip", "最近任务"), false},
    {"homeBtn", NavGroup, "home", 0xF015, QT_TRANSLATE_NOOP("CastStrip", "主屏幕（Ctrl+H）"),
     QT_TRANSLATE_NOOP("CastStrip", "主屏幕"), false},
    {"returnBtn", NavGroup, "return", 0xF053, QT_TRANSLATE_NOOP("CastStrip", "返回（Ctrl+B）"),
     QT_TRANSLATE_NOOP("CastStrip", "返回"), false},
};

QString stripText(const char *source)
{
    return QCoreApplication::translate("CastStrip", source);
}

} // namespace

// The strip's form: the fourteen buttons it is drawn with, four of which the strip never shows.
// Tool tips in the context "ToolForm"; the strip table replaces those of the buttons it shows.
struct ToolFormUi
{
    vxBtn2 *groupControlBtn = nullptr;
    vxBtn2 *fullScreenBtn = nullptr;
    vxBtn2 *expandNotifyBtn = nullptr;
    vxBtn2 *touchBtn = nullptr;
    vxBtn2 *openScreenBtn = nullptr;
    vxBtn2 *closeScreenBtn = nullptr;
    vxBtn2 *powerBtn = nullptr;
    vxBtn2 *volumeUpBtn = nullptr;
    vxBtn2 *volumeDownBtn = nullptr;
    vxBtn2 *appSwitchBtn = nullptr;
    vxBtn2 *menuBtn = nullptr;
    vxBtn2 *homeBtn = nullptr;
    vxBtn2 *returnBtn = nullptr;
    vxBtn2 *screenShotBtn = nullptr;

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty()) {
            form->setObjectName(QStringLiteral("ToolForm"));
        }
        form->resize(formWidthPx, formHeightPx);
        const struct
        {
            vxBtn2 **button;
            const char *name;
            const char *toolTip;
        } buttons[] = {
            {&groupControlBtn, "groupControlBtn", QT_TRANSLATE_NOOP("ToolForm", "group control")},
            {&fullScreenBtn, "fullScreenBtn", QT_TRANSLATE_NOOP("ToolForm", "full screen")},
            {&expandNotifyBtn, "expandNotifyBtn", QT_TRANSLATE_NOOP("ToolForm", "expand notify")},
            {&touchBtn, "touchBtn", QT_TRANSLATE_NOOP("ToolForm", "touch switch")},
            {&openScreenBtn, "openScreenBtn", QT_TRANSLATE_NOOP("ToolForm", "open screen")},
            {&closeScreenBtn, "closeScreenBtn", QT_TRANSLATE_NOOP("ToolForm", "close screen")},
            {&powerBtn, "powerBtn", QT_TRANSLATE_NOOP("ToolForm", "power")},
            {&volumeUpBtn, "volumeUpBtn", QT_TRANSLATE_NOOP("ToolForm", "volume up")},
            {&volumeDownBtn, "volumeDownBtn", QT_TRANSLATE_NOOP("ToolForm", "volume down")},
            {&appSwitchBtn, "appSwitchBtn", QT_TRANSLATE_NOOP("ToolForm", "app switch")},
            {&menuBtn, "menuBtn", QT_TRANSLATE_NOOP("ToolForm", "menu")},
            {&homeBtn, "homeBtn", QT_TRANSLATE_NOOP("ToolForm", "home")},
            {&returnBtn, "returnBtn", QT_TRANSLATE_NOOP("ToolForm", "return")},
            {&screenShotBtn, "screenShotBtn", QT_TRANSLATE_NOOP("ToolForm", "screen shot")},
        };
        for (const auto &entry : buttons) {
            *entry.button = new vxBtn2(form);
            (*entry.button)->setObjectName(QLatin1String(entry.name));
            (*entry.button)->setToolTip(QCoreApplication::translate("ToolForm", entry.toolTip));
            (*entry.button)->setText(QString());
        }
    }
};

ToolForm::ToolForm(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<ToolFormUi>())
{
    ui->setupUi(this);
    connectButtons();

    setObjectName(QStringLiteral("toolForm"));
    setProperty("workbenchToolStrip", true);
    setAttribute(Qt::WA_StyledBackground);

    m_repeatTimer.setInterval(volumeRepeatMs);
    connect(&m_repeatTimer, &QTimer::timeout, this, [this] {
        if (m_repeatingButton && m_repeatAction) {
            (this->*m_repeatAction)();
        }
    });
    m_toastTimer.setInterval(toastMs);
    m_toastTimer.setSingleShot(true);
    connect(&m_toastTimer, &QTimer::timeout, this, [this] {
        if (m_toast) {
            m_toast->hide();
        }
    });

    buildStripButtons();

    m_previousButton = findStripButton(QStringLiteral("stripPreDeviceBtn"));
    m_nextButton = findStripButton(QStringLiteral("stripNextDeviceBtn"));
    if (auto *previous = qobject_cast<QAbstractButton *>(m_previousButton)) {
        connect(previous, &QAbstractButton::clicked, this, [this] { emit preDevice(m_serial); });
    }
    if (auto *next = qobject_cast<QAbstractButton *>(m_nextButton)) {
        connect(next, &QAbstractButton::clicked, this, [this] { emit nextDevice(m_serial); });
    }

    ui->groupControlBtn->setCheckable(true);
    setOrientation(Vertical);

    const QList<vxBtn2 *> all = findChildren<vxBtn2 *>();
    for (vxBtn2 *button : all) {
        if (!m_stripButtons.contains(button)) {
            button->hide();
        }
    }

    setUpVolumeRepeat(ui->volumeUpBtn, &ToolForm::on_volumeUpBtn_clicked);
    setUpVolumeRepeat(ui->volumeDownBtn, &ToolForm::on_volumeDownBtn_clicked);
    refreshMainControlButton();
}

ToolForm::~ToolForm()
{
    castHoverTipLabel()->hide();
}

// Each button's click runs its slot, except the volume buttons: their press sends the first
// step and the repeat the others, so the release adds none.
void ToolForm::connectButtons()
{
    const struct
    {
        vxBtn2 *button;
        Action slot;
    } clicks[] = {
        {ui->fullScreenBtn, &ToolForm::on_fullScreenBtn_clicked},
        {ui->returnBtn, &ToolForm::on_returnBtn_clicked},
        {ui->homeBtn, &ToolForm::on_homeBtn_clicked},
        {ui->menuBtn, &ToolForm::on_menuBtn_clicked},
        {ui->appSwitchBtn, &ToolForm::on_appSwitchBtn_clicked},
        {ui->powerBtn, &ToolForm::on_powerBtn_clicked},
        {ui->screenShotBtn, &ToolForm::on_screenShotBtn_clicked},
        {ui->closeScreenBtn, &ToolForm::on_closeScreenBtn_clicked},
        {ui->expandNotifyBtn, &ToolForm::on_expandNotifyBtn_clicked},
        {ui->touchBtn, &ToolForm::on_touchBtn_clicked},
        {ui->groupControlBtn, &ToolForm::on_groupControlBtn_clicked},
        {ui->openScreenBtn, &ToolForm::on_openScreenBtn_clicked},
    };
    for (const auto &click : clicks) {
        const Action slot = click.slot;
        connect(click.button, &QAbstractButton::clicked, this, [this, slot] { (this->*slot)(); });
    }
}

void ToolForm::buildStripButtons()
{
    for (const StripRow &row : stripTable) {
        const QString name = QLatin1String(row.objectName);
        vxBtn2 *button = findChild<vxBtn2 *>(name);
        if (!button) {
            if (!row.create) {
                continue;
            }
            button = new vxBtn2(this);
            button->setObjectName(name);
        }
        m_stripButtons.append(button);
        prepareStripButton(button, groupName(row.group), QLatin1String(row.role));
        button->setToolTip(stripText(row.toolTip));
        button->setAccessibleName(stripText(row.accessibleName));
        IconHelper::instance()->setIcon(button, QChar(row.glyph), glyphPointSize);
    }
}

void ToolForm::prepareStripButton(QWidget *button, const QString &group, const QString &role)
{
    if (!button) {
        return;
    }
    button->setProperty("toolStripButton", true);
    button->setProperty("toolStripGroup", group);
    if (!role.isEmpty()) {
        button->setProperty("toolStripRole", role);
    }
    button->setStyleSheet(QString());
    if (group == QLatin1String("device")) {
        if (auto *push = qobject_cast<QPushButton *>(button)) {
            push->setFlat(true);
            push->setDefault(false);
            push->setAutoDefault(false);
        }
        button->setAttribute(Qt::WA_StyledBackground);
        button->setStyleSheet(QLatin1String(deviceGroupSheet));
    }
    button->setFixedSize(buttonSidePx, buttonSidePx);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAttribute(Qt::WA_MacShowFocusRect, false);
    button->clearFocus();
    button->installEventFilter(this);
}

void ToolForm::setUpVolumeRepeat(vxBtn2 *button, Action action)
{
    button->setAutoRepeat(false);
    connect(button, &QAbstractButton::pressed, this, [this, button, action] {
        m_repeatTimer.stop();
        m_repeatingButton = button;
        m_repeatAction = action;
        (this->*action)();
        m_repeatTimer.start();
    });
    connect(button, &QAbstractButton::released, this, &ToolForm::stopVolumeRepeat);
}

void ToolForm::stopVolumeRepeat()
{
    m_repeatingButton = nullptr;
    m_repeatAction = nullptr;
    m_repeatTimer.stop();
}

QWidget *ToolForm::findStripButton(const QString &name) const
{
    for (QWidget *button : m_stripButtons) {
        if (button->objectName() == name) {
            return button;
        }
    }
    return nullptr;
}

lmc::IDevice *ToolForm::session() const
{
    if (m_serial.isEmpty()) {
        return nullptr;
    }
    return lmc::IDeviceManage::instance()->device(m_serial).data();
}

void ToolForm::setSerial(const QString &serial)
{
    m_serial = serial;
}

void ToolForm::setMainControl(bool on)
{
    m_mainControl = on;
    if (ui->groupControlBtn->isChecked() != on) {
        const QSignalBlocker blocker(ui->groupControlBtn);
        ui->groupControlBtn->setChecked(on);
    }
    refreshMainControlButton();
}

bool ToolForm::isMainControl() const
{
    lmc::IDevice *device = session();
    return device && device->isMainControl();
}

void ToolForm::refreshMainControlButton()
{
    vxBtn2 *button = ui->groupControlBtn;
    if (m_mainControl) {
        button->setAccessibleName(tr("主控：已开启"));
        button->setToolTip(tr("点击取消主控（当前已开启）"));
    } else {
        button->setAccessibleName(tr("主控：未开启"));
        button->setToolTip(tr("点击设为主控设备"));
    }
    button->update();
}

void ToolForm::setOrientation(int orientation)
{
    if (m_stripLayout && orientation == m_orientation) {
        return;
    }
    m_orientation = orientation;
    const bool vertical = orientation == Vertical;
    setProperty("stripOrientation",
                vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal"));
    if (vertical) {
        setMinimumHeight(0);
        setMaximumHeight(maxWidgetSize);
        setMinimumWidth(thicknessPx);
        setMaximumWidth(thicknessPx);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    } else {
        setMinimumWidth(0);
        setMaximumWidth(maxWidgetSize);
        setMinimumHeight(thicknessPx);
        setMaximumHeight(thicknessPx);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    rebuildStripLayout();
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void ToolForm::rebuildStripLayout()
{
    if (m_stripLayout) {
        while (QLayoutItem *item = m_stripLayout->takeAt(0)) {
            delete item;
        }
        delete m_stripLayout;
        m_stripLayout = nullptr;
    }
    qDeleteAll(m_dividers);
    m_dividers.clear();

    if (m_orientation == Vertical) {
        m_stripLayout = new QVBoxLayout(this);
    } else {
        m_stripLayout = new QHBoxLayout(this);
    }
    // The thin side is across the strip and the wide one at its ends, in either orientation:
    // a 36 px strip leaves its 32 px buttons whole only with the thin margins across it.
    if (m_orientation == Vertical) {
        m_stripLayout->setContentsMargins(layoutSideMarginPx, layoutEndMarginPx, layoutSideMarginPx,
                                          layoutEndMarginPx);
    } else {
        m_stripLayout->setContentsMargins(layoutEndMarginPx, layoutSideMarginPx, layoutEndMarginPx,
                                          layoutSideMarginPx);
    }
    m_stripLayout->setSpacing(layoutSpacingPx);

    addGroupButtons(QStringLiteral("device"));
    addDivider(false);
    addGroupButtons(QStringLiteral("system"));
    addDivider(true);
    addGroupButtons(QStringLiteral("host"));
    addDivider(false);
    addGroupButtons(QStringLiteral("nav"));
}

void ToolForm::addGroupButtons(const QString &group)
{
    bool first = true;
    for (QWidget *button : qAsConst(m_stripButtons)) {
        if (button->property("toolStripGroup").toString() != group) {
            continue;
        }
        if (group == QLatin1String("nav") && !first) {
            m_stripLayout->addSpacing(navSpacingPx);
        }
        first = false;
        m_stripLayout->addWidget(button, 0, Qt::AlignCenter);
    }
}

void ToolForm::addDivider(bool stretchFirst)
{
    if (stretchFirst) {
        m_stripLayout->addStretch(1);
    }
    m_stripLayout->addSpacing(dividerGapPx);
    auto *divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("castStripSeparator"));
    divider->setProperty("deviceDivider", m_dividers.isEmpty());
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setFrameShape(QFrame::NoFrame);
    if (m_orientation == Vertical) {
        divider->setFixedSize(dividerLengthPx, 1);
    } else {
        divider->setFixedSize(1, dividerLengthPx);
    }
    divider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_stripLayout->addWidget(divider, 0, Qt::AlignCenter);
    m_stripLayout->addSpacing(dividerGapPx);
    m_dividers.append(divider);
}

void ToolForm::on_fullScreenBtn_clicked()
{
    emit fullScreenRequested();
}

void ToolForm::on_returnBtn_clicked()
{
    if (lmc::IDevice *device = session()) {
        device->sendBackKey();
    }
}

void ToolForm::on_homeBtn_clicked()
{
    if (lmc::IDevice *device = session()) {
        device->sendHomeKey();
    }
}

void ToolForm::on_menuBtn_clicked()
{
    if (lmc::IDevice *device = session()) {
        device->sendMenuKey();
    }
}

void ToolForm::on_appSwitchBtn_clicked()
{
    if (lmc::IDevice *device = session()) {
        device->sendAppSwitchKey();
    }
}

void ToolForm::on_powerBtn_clicked()
{
    if (lmc::IDevice *device = session()) {
        device->sendPowerKey();
        showToast(tr("已发送电源键（锁屏 / 唤醒）"));
    }
}

void ToolForm::on_screenShotBtn_clicked()
{
    takeScreenshot();
}

void ToolForm::on_volumeUpBtn_clicked()
{
    if (lmc::IDevice *device = session()) {
        device->sendVolumeUpKey();
    }
}

void ToolForm::on_volumeDownBtn_clicked()
{
    if (lmc::IDevice *device = session()) {
        device->sendVolumeDownKey();
    }
}

void ToolForm::on_closeScreenBtn_clicked()
{
    if (lmc::IDevice *device = session()) {
        device->setScreenPowerMode(false);
    }
}

void ToolForm::on_expandNotifyBtn_clicked()
{
    if (lmc::IDevice *device = session()) {
        device->expandNotificationPanel();
    }
}

void ToolForm::on_touchBtn_clicked()
{
    if (lmc::IDevice *device = session()) {
        m_showTouches = !m_showTouches;
        device->showTouch(m_showTouches);
    }
}

// The receivers change the session's flag before the signal returns; the button then shows
// what the session says, whatever the click did to its checked state.
void ToolForm::on_groupControlBtn_clicked()
{
    if (isMainControl()) {
        emit mainControlCancelled(m_serial);
    } else {
        emit mainControlRequested(m_serial);
    }
    setMainControl(isMainControl());
}

void ToolForm::on_openScreenBtn_clicked()
{
    if (lmc::IDevice *device = session()) {
        device->setScreenPowerMode(true);
    }
}

void ToolForm::takeScreenshot()
{
    lmc::IDevice *device = session();
    if (!device) {
        showToast(tr("截图失败：设备未连接"));
        return;
    }
    const QString folder = lmc::storedCaptureFolder().trimmed();
    if (folder.isEmpty()) {
        showToast(tr("截图失败：无法创建默认保存目录，请检查目录权限"));
        return;
    }
    const QString shown = QDir::toNativeSeparators(folder);
    if (!QDir().mkpath(folder)) {
        showToast(tr("截图失败：无法创建保存目录 %1").arg(shown));
        return;
    }
    device->screenshot();
    showToast(tr("正在截图，保存到 %1").arg(shown));
}

void ToolForm::showToast(const QString &text)
{
    QWidget *host = window();
    if (!host) {
        return;
    }
    if (!m_toast) {
        m_toast = new QLabel(host);
        m_toast->setObjectName(QStringLiteral("castToast"));
        m_toast->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_toast->setAlignment(Qt::AlignCenter);
        m_toast->setWordWrap(false);
        m_toast->hide();
    }
    m_toast->setText(text);
    m_toast->setWordWrap(false);
    m_toast->adjustSize();
    const QRect r = host->rect();
    // A text wider than the window wraps inside it, a margin from either edge.
    const int room = r.width() - 2 * toastMinEdgePx;
    if (m_toast->width() > room && room > 0) {
        m_toast->setWordWrap(true);
        m_toast->resize(room, m_toast->heightForWidth(room));
    }
    const int x = qMax(toastMinEdgePx, r.center().x() - m_toast->width() / 2);
    const int y = qMax(toastMinEdgePx, r.bottom() - (m_toast->height() + toastBottomGapPx));
    m_toast->move(x, y);
    m_toast->raise();
    m_toast->show();
    m_toastTimer.start();
    emit statusMessage(text);
}

bool ToolForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<vxBtn2 *>(watched);
    if (button && m_stripButtons.contains(button) && filterCastHoverTipEvent(button, event)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ToolForm::showEvent(QShowEvent *event)
{
    qCDebug(lcViews) << "show event";
    QWidget::showEvent(event);
}

void ToolForm::hideEvent(QHideEvent *event)
{
    stopVolumeRepeat();
    if (m_toast) {
        m_toast->hide();
    }
    castHoverTipLabel()->hide();
    QWidget::hideEvent(event);
}
