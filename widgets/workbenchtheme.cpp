#include "widgets/workbenchtheme.h"

#include "core/session/settingsstore.h"
#include "platform/winutils.h"
#include "resources/resources.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QtMath>

namespace {

const QString settingKey = QStringLiteral("appearance/themeMode");
const QString darkName = QStringLiteral("dark");
const QString lightName = QStringLiteral("light");
const char themeModeProperty[] = "themeMode";

// Window fitting: share of the available area and caps, per kind of window.
constexpr qreal toolWindowShare = 0.72;
constexpr qreal dialogShare = 0.82;
constexpr int toolWindowMaxWidth = 960;
constexpr int toolWindowMaxHeight = 680;
constexpr int dialogMaxWidth = 1100;
constexpr int dialogMaxHeight = 760;
constexpr int expandableHeightMargin = 16;
constexpr int expandableMinHeight = 300;

constexpr int baseFontPixelSize = 13;

const char fallbackDarkSheet[] = "QWidget{color:#F1F5F9;background:#181E26;}"
                                 "QMenu{color:#CBD5E1;background:#202832;border:1px solid #3A4654;}"
                                 "QMenu::item:selected{color:#F1F5F9;background:#172A46;}";
const char fallbackLightSheet[] =
    "QWidget{color:#182230;background:#FFFFFF;}"
    "QMenu{color:#344054;background:#FFFFFF;border:1px solid #D0D5DD;}"
    "QMenu::item:selected{color:#1D4ED8;background:#EAF1FF;}";

struct RoleColours
{
    QPalette::ColorRole role;
    const char *dark;
    const char *light;
};

const RoleColours paletteColours[] = {
    {QPalette::Window, "#11151B", "#F4F6F8"},
    {QPalette::WindowText, "#F1F5F9", "#182230"},
    {QPalette::Base, "#181E26", "#FFFFFF"},
    {QPalette::AlternateBase, "#202832", "#F4F6F8"},
    {QPalette::ToolTipBase, "#202832", "#182230"},
    {QPalette::ToolTipText, "#F1F5F9", "#FFFFFF"},
    {QPalette::Text, "#F1F5F9", "#182230"},
    {QPalette::Button, "#202832", "#FFFFFF"},
    {QPalette::ButtonText, "#F1F5F9", "#344054"},
    {QPalette::BrightText, "#FFFFFF", "#FFFFFF"},
    {QPalette::Highlight, "#4F8CFF", "#2563EB"},
    {QPalette::HighlightedText, "#FFFFFF", "#FFFFFF"},
    {QPalette::Link, "#6BA0FF", "#2563EB"},
};

const RoleColours disabledColours[] = {
    {QPalette::Text, "#64748B", "#98A2B3"},
    {QPalette::ButtonText, "#64748B", "#98A2B3"},
};

QPalette paletteFor(WorkbenchTheme::ThemeMode mode, QPalette palette)
{
    const bool dark = mode == WorkbenchTheme::Dark;
    for (const RoleColours &entry : paletteColours) {
        palette.setColor(QPalette::All, entry.role, QColor(dark ? entry.dark : entry.light));
    }
    for (const RoleColours &entry : disabledColours) {
        palette.setColor(QPalette::Disabled, entry.role, QColor(dark ? entry.dark : entry.light));
    }
    return palette;
}

QFont baseFont(QFont font)
{
    const QStringList families = {QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Segoe UI"),
                                  QStringLiteral("Noto Sans SC"), QStringLiteral("sans-serif")};
    font.setFamily(families.first());
    font.setFamilies(families);
    font.setPixelSize(baseFontPixelSize);
    return font;
}

bool isWindowWidget(QObject *object, QWidget **widget)
{
    auto *candidate = qobject_cast<QWidget *>(object);
    if (!candidate || !candidate->isWindow()) {
        return false;
    }
    *widget = candidate;
    return true;
}

} // namespace

WorkbenchTheme *WorkbenchTheme::instance()
{
    static WorkbenchTheme *const theme = new WorkbenchTheme;
    return theme;
}

WorkbenchTheme::WorkbenchTheme(QObject *parent)
    : QObject(parent)
{
    initVantuResources();
    qRegisterMetaType<WorkbenchTheme::ThemeMode>("WorkbenchTheme::ThemeMode");
}

WorkbenchTheme::~WorkbenchTheme() = default;

QString WorkbenchTheme::nameOf(ThemeMode mode)
{
    return mode == Dark ? darkName : lightName;
}

WorkbenchTheme::ThemeMode WorkbenchTheme::modeFromName(const QString &name)
{
    return name.compare(darkName, Qt::CaseInsensitive) == 0 ? Dark : Light;
}

QString WorkbenchTheme::modeDisplayName() const
{
    return m_mode == Dark ? tr("深色") : tr("浅色");
}

void WorkbenchTheme::install()
{
    if (!QCoreApplication::instance() || m_installed) {
        return;
    }
    m_installed = true;
    QCoreApplication::instance()->installEventFilter(this);
    lmc::SettingsStore *store = lmc::settingsStore();
    const QString stored = store ? store->newSetting(settingKey, lightName).toString() : lightName;
    applyMode(modeFromName(stored), false);
}

QString WorkbenchTheme::sheetFor(ThemeMode mode)
{
    QString &slot = mode == Dark ? m_darkSheet : m_lightSheet;
    if (!slot.isEmpty()) {
        return slot;
    }
    const QString path = QStringLiteral(":/qss/workbench-%1.qss").arg(nameOf(mode));
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        slot = QString::fromUtf8(file.readAll());
    }
    if (slot.isEmpty()) {
        qCritical() << "Failed to load workbench theme resource" << path << file.errorString();
        // Cached too, so that a missing resource is not looked for again.
        slot = QString::fromLatin1(mode == Dark ? fallbackDarkSheet : fallbackLightSheet);
    }
    return slot;
}

QString WorkbenchTheme::styleSheet()
{
    return sheetFor(m_mode);
}

void WorkbenchTheme::applyMode(WorkbenchTheme::ThemeMode mode, bool persist)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app) {
        return;
    }
    const ThemeMode oldMode = m_mode;
    m_mode = mode;
    const QString name = nameOf(mode);
    app->setProperty(themeModeProperty, name);

    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        window->setUpdatesEnabled(false);
    }

    QApplication::setPalette(paletteFor(mode, QApplication::palette()));
    const QFont font = baseFont(QApplication::font());
    if (!(font == QApplication::font())) {
        QApplication::setFont(font);
    }
    app->setStyleSheet(sheetFor(mode));

    for (QWidget *window : windows) {
        if (!window) {
            continue;
        }
        window->setProperty(themeModeProperty, name);
        if (const WId handle = window->winId()) {
            WinUtils::setDarkBorderToWindow(handle, mode == Dark);
        }
        window->setUpdatesEnabled(true);
        window->update();
    }

    if (persist) {
        lmc::SettingsStore *store = lmc::settingsStore();
        if (!store || !store->setNewSetting(settingKey, name)) {
            const QString message =
                tr("主题已切换，但无法写入配置文件；重新启动后可能恢复为上一次主题。");
            qWarning().noquote() << message;
            emit persistenceError(message);
        }
    }

    if (mode != oldMode) {
        emit themeChanged(mode);
    }
}

void WorkbenchTheme::applyToWidget(QWidget *widget, bool recurse)
{
    if (!widget) {
        return;
    }
    widget->setProperty(themeModeProperty, modeName());
    widget->setStyleSheet(styleSheet());
    QList<QWidget *> widgets {widget};
    if (recurse) {
        widgets += widget->findChildren<QWidget *>();
    }
    for (QWidget *entry : qAsConst(widgets)) {
        entry->style()->unpolish(entry);
        entry->style()->polish(entry);
        entry->update();
    }
}

QRect WorkbenchTheme::fittedGeometry(const QRect &geometry, const QRect &available, bool toolWindow,
                                     bool expandableHeight)
{
    const qreal share = toolWindow ? toolWindowShare : dialogShare;
    const int maxWidth =
        qMin(toolWindow ? toolWindowMaxWidth : dialogMaxWidth, qRound(available.width() * share));
    const int maxHeight = expandableHeight
        ? qMax(available.height() - expandableHeightMargin, expandableMinHeight)
        : qMin(toolWindow ? toolWindowMaxHeight : dialogMaxHeight,
               qRound(available.height() * share));
    if (geometry.width() <= maxWidth && geometry.height() <= maxHeight) {
        return geometry;
    }
    const QPoint centre = geometry.center();
    const int width = qMin(geometry.width(), maxWidth);
    const int height = qMin(geometry.height(), maxHeight);
    return QRect(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

void WorkbenchTheme::fitToScreen(QWidget *window) const
{
    const bool toolWindow = window->property("workbenchToolWindow").toBool();
    if (!toolWindow && !window->property("workbenchDialog").toBool()) {
        return;
    }
    QScreen *screen = window->screen();
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen) {
        return;
    }
    const QRect current = window->geometry();
    const QRect fitted = fittedGeometry(current, screen->availableGeometry(), toolWindow,
                                        window->property("workbenchExpandableHeight").toBool());
    if (fitted != current) {
        window->resize(fitted.size());
        window->move(fitted.topLeft());
    }
}

bool WorkbenchTheme::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    QWidget *window = nullptr;
    if ((type != QEvent::Show && type != QEvent::WinIdChange)
        || !isWindowWidget(watched, &window)) {
        return false;
    }
    fitToScreen(window);
    window->setProperty(themeModeProperty, modeName());
    if (const WId handle = window->internalWinId()) {
        WinUtils::setDarkBorderToWindow(handle, m_mode == Dark);
    }
    if (type == QEvent::Show) {
        // The window manager may only honour the variant once the window is mapped.
        QPointer<WorkbenchTheme> theme(this);
        QPointer<QWidget> guarded(window);
        QTimer::singleShot(0, window, [theme, guarded] {
            if (theme && guarded && guarded->isWindow() && guarded->internalWinId()) {
                WinUtils::setDarkBorderToWindow(guarded->internalWinId(), theme->mode() == Dark);
            }
        });
    }
    return false;
}
