#include "app/workbenchtoolpanels.h"

#include "app/workbenchtitlebar.h"
#include "batch/taskcenter.h"
#include "widgets/iconhelper.h"
#include "widgets/workbenchtheme.h"

#include <QAction>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

#include <algorithm>

namespace {

const QString logoResource = QStringLiteral(":/image/logo1.png");
const QString fallbackVersion = QStringLiteral("0.0.8.0");
constexpr int logoSizePx = 28;
constexpr int logoGapPx = 4;
constexpr int toggleGapPx = 6;
constexpr int toolbarMargins[4] = {10, 0, 4, 0};
constexpr int toolbarSpacingPx = 2;
const QSize appearanceSize(40, 36);

// The device command menu: entry text (context WorkbenchToolPanels) and the command it hands on.
// The separator goes before the last entry.
struct QuickCommandEntry
{
    const char *text;
    const char *command;
};
const QuickCommandEntry quickCommands[] = {
    {QT_TRANSLATE_NOOP("WorkbenchToolPanels", "返回桌面"), "shell input keyevent 3"},
    {QT_TRANSLATE_NOOP("WorkbenchToolPanels", "锁屏 / 唤醒"), "shell input keyevent 26"},
    {QT_TRANSLATE_NOOP("WorkbenchToolPanels", "音量静音"), "shell input keyevent 164"},
    {QT_TRANSLATE_NOOP("WorkbenchToolPanels", "清理后台"), "shell am kill-all"},
    {QT_TRANSLATE_NOOP("WorkbenchToolPanels", "开启自动旋转"),
     "shell settings put system accelerometer_rotation 1"},
    {QT_TRANSLATE_NOOP("WorkbenchToolPanels", "重启设备（需确认）"), "confirm:shell reboot"},
};

// Opens a menu below the anchor's bottom-left corner and returns the chosen entry, or null.
QAction *execBelow(QMenu &menu, QWidget *anchor)
{
    return menu.exec(anchor->mapToGlobal(anchor->rect().bottomLeft()
                                         + QPoint(0, WorkbenchToolPanels::menuOffsetYPx)));
}

} // namespace

WorkbenchToolPanels::ResponsiveTools WorkbenchToolPanels::responsiveToolsFor(int windowWidth)
{
    ResponsiveTools tools;
    tools.terminal = windowWidth >= terminalMinWindowWidthPx;
    tools.presets = windowWidth >= presetsMinWindowWidthPx;
    tools.more = windowWidth < presetsMinWindowWidthPx;
    return tools;
}

QRect WorkbenchToolPanels::drawerRect(const QSize &windowSize)
{
    const int width =
        std::clamp(windowSize.width() / drawerWidthDivisor, drawerMinWidthPx, drawerMaxWidthPx);
    const int height =
        windowSize.height() <= topAreaHeightPx ? 0 : windowSize.height() - topAreaHeightPx;
    return QRect(windowSize.width() - width, topAreaHeightPx, width, height);
}

int WorkbenchToolPanels::pageCount(int rows)
{
    return (std::max(rows, 0) + rowsPerPage - 1) / rowsPerPage;
}

int WorkbenchToolPanels::clampPage(int page, int rows)
{
    return std::clamp(page, 0, std::max(pageCount(rows) - 1, 0));
}

QString WorkbenchToolPanels::displayedVersion()
{
    const QString version = QCoreApplication::applicationVersion().trimmed();
    return version.isEmpty() ? fallbackVersion : version;
}

WorkbenchToolPanels::WorkbenchToolPanels(QWidget *mainWindow, QObject *parent)
    : QObject(parent)
    , m_mainWindow(mainWindow)
{
    if (mainWindow) {
        mainWindow->installEventFilter(this);
    }
}

WorkbenchToolPanels::~WorkbenchToolPanels()
{
    if (m_mainWindow) {
        m_mainWindow->removeEventFilter(this);
    }
}

void WorkbenchToolPanels::setTaskCenter(TaskCenter *center)
{
    m_taskCenter = center;
}

TaskCenter *WorkbenchToolPanels::taskCenter() const
{
    return m_taskCenter ? m_taskCenter.data() : TaskCenter::instance();
}

void WorkbenchToolPanels::install(QBoxLayout *layout, int index,
                                  const WorkbenchToolActions &actions)
{
    if (!m_mainWindow || !layout || m_toolBar) {
        return;
    }
    m_actions = actions;
    if (!m_taskCenter) {
        m_taskCenter = TaskCenter::instance();
    }

    m_toolBar = new WorkbenchTitleBar(m_mainWindow);
    m_toolBar->setAttribute(Qt::WA_StyledBackground, true);
    m_toolBar->setObjectName(QStringLiteral("stage4Toolbar"));
    m_toolBar->setFixedHeight(toolbarHeightPx);
    auto *bar = new QHBoxLayout(m_toolBar);
    bar->setContentsMargins(toolbarMargins[0], toolbarMargins[1], toolbarMargins[2],
                            toolbarMargins[3]);
    bar->setSpacing(toolbarSpacingPx);
    addBrand(bar);
    addSidebarToggle(bar);
    addToolButtons(bar);

    connect(WorkbenchTheme::instance(), &WorkbenchTheme::themeChanged, this,
            &WorkbenchToolPanels::updateAppearanceButton);
    updateAppearanceButton();
    layout->insertWidget(index, m_toolBar, 1);

    m_taskDrawer = buildTaskDrawer();
    m_accountDrawer = buildAccountDrawer();
    updateDrawerGeometry();
}

void WorkbenchToolPanels::addBrand(QBoxLayout *layout)
{
    auto *logo = new QLabel(m_toolBar);
    logo->setObjectName(QStringLiteral("stage4BrandLogo"));
    logo->setAccessibleName(tr("Vellora标志"));
    logo->setFixedSize(logoSizePx, logoSizePx);
    logo->setPixmap(QPixmap(logoResource));
    logo->setScaledContents(true);
    layout->addWidget(logo, 0, Qt::AlignVCenter);
    layout->addSpacing(logoGapPx);

    auto *brand = new QLabel(tr("Vellora"), m_toolBar);
    brand->setObjectName(QStringLiteral("stage4Brand"));
    layout->addWidget(brand);

    const QString version = displayedVersion();
    auto *versionLabel = new QLabel(version, m_toolBar);
    versionLabel->setObjectName(QStringLiteral("stage4Version"));
    versionLabel->setAccessibleName(tr("版本 %1").arg(version));
    layout->addWidget(versionLabel, 0, Qt::AlignVCenter);
}

void WorkbenchToolPanels::addSidebarToggle(QBoxLayout *layout)
{
    m_sidebarToggle = new SidebarToggleButton(m_toolBar);
    layout->addWidget(m_sidebarToggle, 0, Qt::AlignVCenter);
    layout->addSpacing(toggleGapPx);
    connect(m_sidebarToggle, &QToolButton::toggled, this, [this](bool expanded) {
        setSidebarExpanded(expanded);
        if (m_actions.sidebarToggled) {
            m_actions.sidebarToggled(expanded);
        }
    });
    connect(WorkbenchTheme::instance(), &WorkbenchTheme::themeChanged, m_sidebarToggle,
            [toggle = m_sidebarToggle] { toggle->update(); });
    setSidebarExpanded(true);
}

QToolButton *WorkbenchToolPanels::makeToolButton(const QString &text, const char *objectName)
{
    auto *button = new QToolButton(m_toolBar);
    button->setText(text);
    button->setObjectName(QLatin1String(objectName));
    button->setAccessibleName(text);
    button->setProperty("stage4Tool", true);
    button->setCheckable(true);
    button->setAutoExclusive(false);
    button->setCursor(Qt::PointingHandCursor);
    m_toolBar->layout()->addWidget(button);
    return button;
}

void WorkbenchToolPanels::addToolButtons(QBoxLayout *layout)
{
    QToolButton *cast = makeToolButton(tr("投屏设置"), "topTool_cast");
    connect(cast, &QToolButton::clicked, this,
            [this, cast] { runActionButton(cast, m_actions.openCastSettings); });

    QToolButton *quick = makeToolButton(tr("设备指令"), "topTool_quick");
    connect(quick, &QToolButton::clicked, this, [this, quick] {
        closeDrawers();
        showQuickCommandMenu(quick);
    });

    m_adbTerminalButton = makeToolButton(tr("ADB 终端"), "topTool_adbCommand");
    connect(m_adbTerminalButton, &QToolButton::clicked, this,
            [this] { runActionButton(m_adbTerminalButton, m_actions.openAdbTerminal); });

    m_adbPresetsButton = makeToolButton(tr("ADB 预设"), "topTool_adbTools");
    connect(m_adbPresetsButton, &QToolButton::clicked, this,
            [this] { runActionButton(m_adbPresetsButton, m_actions.openAdbPresets); });

    m_moreButton = makeToolButton(tr("更多"), "topTool_more");
    m_moreButton->setToolTip(tr("显示收起的工具"));
    connect(m_moreButton, &QToolButton::clicked, this, &WorkbenchToolPanels::showOverflowMenu);

    layout->addStretch();

    m_appearanceButton = makeToolButton(QString(), "topTool_appearance");
    m_appearanceButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_appearanceButton->setFixedSize(appearanceSize);
    connect(m_appearanceButton, &QToolButton::clicked, this, &WorkbenchToolPanels::toggleTheme);

    m_tasksButton = makeToolButton(tr("任务中心"), "topTool_tasks");
    connect(m_tasksButton, &QToolButton::clicked, this,
            [this] { toggleDrawer(m_taskDrawer, m_tasksButton); });

    m_accountButton = makeToolButton(tr("账号与授权"), "topTool_account");
    connect(m_accountButton, &QToolButton::clicked, this,
            [this] { toggleDrawer(m_accountDrawer, m_accountButton); });
    setSelectedDeviceCount(m_selectedDeviceCount);
}

void WorkbenchToolPanels::setActiveButton(QAbstractButton *button)
{
    if (m_activeButton && m_activeButton != button) {
        m_activeButton->setChecked(false);
    }
    m_activeButton = button;
    if (button) {
        button->setChecked(true);
    }
}

void WorkbenchToolPanels::runActionButton(QAbstractButton *button,
                                          const std::function<void(QAbstractButton *)> &action)
{
    closeDrawers();
    setActiveButton(button);
    // A copy: the action may replace the panels' actions while it runs.
    const std::function<void(QAbstractButton *)> run = action;
    if (run) {
        run(button);
    }
    button->setChecked(false);
    m_activeButton = nullptr;
}

void WorkbenchToolPanels::toggleDrawer(QFrame *drawer, QAbstractButton *button)
{
    if (!drawer) {
        return;
    }
    const bool wasOpen = !drawer->isHidden();
    closeDrawers();
    if (wasOpen) {
        return;
    }
    drawer->show();
    if (drawer == m_taskDrawer) {
        rebuildTaskList();
    } else {
        refreshAccountCard();
    }
    drawer->raise();
    setActiveButton(button);
    updateDrawerGeometry();
}

void WorkbenchToolPanels::closeDrawers()
{
    for (QFrame *drawer : {m_taskDrawer.data(), m_accountDrawer.data()}) {
        if (drawer) {
            drawer->hide();
        }
    }
    for (QToolButton *button : {m_tasksButton, m_accountButton}) {
        if (!button) {
            continue;
        }
        button->setChecked(false);
        if (m_activeButton == button) {
            m_activeButton = nullptr;
        }
    }
}

void WorkbenchToolPanels::updateDrawerGeometry()
{
    updateResponsiveTools();
    if (!m_mainWindow) {
        return;
    }
    const QRect rect = drawerRect(m_mainWindow->size());
    // The drawers are windows of their own: on the screen, over the main window's right side.
    const QRect onScreen(m_mainWindow->mapToGlobal(rect.topLeft()), rect.size());
    for (QFrame *drawer : {m_taskDrawer.data(), m_accountDrawer.data()}) {
        if (drawer) {
            drawer->setGeometry(drawer->isWindow() ? onScreen : rect);
        }
    }
}

void WorkbenchToolPanels::updateResponsiveTools()
{
    if (!m_mainWindow || !m_moreButton) {
        return;
    }
    const ResponsiveTools tools = responsiveToolsFor(m_mainWindow->width());
    if (m_adbTerminalButton) {
        m_adbTerminalButton->setVisible(tools.terminal);
    }
    if (m_adbPresetsButton) {
        m_adbPresetsButton->setVisible(tools.presets);
    }
    m_moreButton->setVisible(tools.more);
}

void WorkbenchToolPanels::showOverflowMenu()
{
    if (!m_moreButton) {
        return;
    }
    QMenu menu(m_moreButton);
    menu.setAccessibleName(tr("更多工具"));
    menu.setStyleSheet(WorkbenchTheme::instance()->styleSheet());
    QHash<QAction *, QPointer<QToolButton>> targets;
    for (QToolButton *button : {m_adbTerminalButton, m_adbPresetsButton}) {
        if (button && button->isHidden()) {
            QAction *entry = menu.addAction(button->text());
            entry->setEnabled(button->isEnabled());
            targets.insert(entry, button);
        }
    }
    if (!targets.isEmpty()) {
        QAction *chosen = execBelow(menu, m_moreButton);
        if (const QPointer<QToolButton> target = targets.value(chosen)) {
            target->click();
        }
    }
    m_moreButton->setChecked(false);
}

void WorkbenchToolPanels::showQuickCommandMenu(QAbstractButton *button)
{
    setActiveButton(button);
    QMenu menu(button);
    menu.setAccessibleName(tr("快捷操作菜单"));
    menu.setStyleSheet(WorkbenchTheme::instance()->styleSheet());
    const int count = int(std::size(quickCommands));
    for (int i = 0; i < count; ++i) {
        if (i == count - 1) {
            menu.addSeparator();
        }
        QAction *entry = menu.addAction(tr(quickCommands[i].text));
        entry->setData(QString::fromLatin1(quickCommands[i].command));
    }
    QAction *chosen = execBelow(menu, button);
    const QString command = chosen ? chosen->data().toString() : QString();
    button->setChecked(false);
    m_activeButton = nullptr;
    const std::function<void(const QString &)> run = m_actions.runQuickCommand;
    if (!command.isEmpty() && run) {
        run(command);
    }
}

void WorkbenchToolPanels::toggleTheme()
{
    closeDrawers();
    WorkbenchTheme *theme = WorkbenchTheme::instance();
    theme->applyMode(theme->mode() == WorkbenchTheme::Light ? WorkbenchTheme::Dark
                                                            : WorkbenchTheme::Light,
                     true);
    if (m_appearanceButton) {
        m_appearanceButton->setChecked(false);
    }
}

void WorkbenchToolPanels::updateAppearanceButton()
{
    if (!m_appearanceButton) {
        return;
    }
    WorkbenchTheme *theme = WorkbenchTheme::instance();
    const bool dark = theme->mode() == WorkbenchTheme::Dark;
    IconHelper::instance()->setIcon(
        m_appearanceButton, QChar(dark ? glyphDarkMode : glyphLightMode), appearanceGlyphPointSize);
    m_appearanceButton->setAccessibleName(tr("外观，当前%1模式").arg(theme->modeDisplayName()));
    m_appearanceButton->setToolTip(tr("切换到%1").arg(dark ? tr("浅色模式") : tr("深色模式")));
}

void WorkbenchToolPanels::setSelectedDeviceCount(int count)
{
    m_selectedDeviceCount = std::max(count, 0);
    if (m_tasksButton) {
        m_tasksButton->setToolTip(tr("当前选中 %n 台设备", nullptr, m_selectedDeviceCount));
    }
}

void WorkbenchToolPanels::setSidebarExpanded(bool expanded)
{
    if (m_sidebarToggle) {
        m_sidebarToggle->setExpanded(expanded);
    }
}

bool WorkbenchToolPanels::eventFilter(QObject *watched, QEvent *event)
{
    const bool drawer = watched == m_taskDrawer || watched == m_accountDrawer;
    if ((watched != m_mainWindow && !drawer) || !m_toolBar) {
        return QObject::eventFilter(watched, event);
    }
    const QEvent::Type type = event->type();
    if (!drawer && (type == QEvent::Resize || type == QEvent::Move)) {
        // The drawers follow here as well, so they cover the right edge whoever resizes.
        updateDrawerGeometry();
    } else if (!drawer
               && (type == QEvent::Hide
                   || (type == QEvent::WindowStateChange && m_mainWindow->isMinimized()))) {
        // Windows of their own stay on the screen unless they are closed with the main window.
        closeDrawers();
    } else if (type == QEvent::KeyPress
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        const bool open = (m_taskDrawer && !m_taskDrawer->isHidden())
            || (m_accountDrawer && !m_accountDrawer->isHidden());
        if (open) {
            closeDrawers();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
