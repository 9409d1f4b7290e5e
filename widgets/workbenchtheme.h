#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QWidget;

// The process-wide light or dark look of the user interface. Applying a mode sets the
// application palette and font, the application style sheet (":/qss/workbench-<mode>.qss"), the
// property themeMode ("dark" or "light") of the application and of every top-level window, and
// the window manager's title-bar variant. The mode is stored as "appearance/themeMode" in the
// group "newsetting" through the settings store hook, and restored by install().
//
// Installed as the application's event filter, the theme also handles every window's Show and
// WinIdChange: workbench dialogs and tool windows are shrunk to fit their screen, and the
// window's themeMode and title-bar variant are set again. GUI thread only.
class WorkbenchTheme : public QObject
{
    Q_OBJECT

public:
    enum ThemeMode { Light = 0, Dark = 1 };
    Q_ENUM(ThemeMode)

    // The process-wide theme, created on the first call.
    static WorkbenchTheme *instance();

    // The program uses instance(); tests make their own.
    explicit WorkbenchTheme(QObject *parent = nullptr);
    ~WorkbenchTheme() override;

    // Once per theme: becomes the application's event filter and applies the stored mode ("dark"
    // in any letter case gives Dark, anything else Light) without storing it.
    void install();

    ThemeMode mode() const { return m_mode; }
    QString modeName() const { return nameOf(m_mode); }
    // "深色" or "浅色", translated.
    QString modeDisplayName() const;

    // The sheet of the current mode, loaded once and cached (a fallback sheet when the resource
    // cannot be read).
    QString styleSheet();

    // Gives a widget that carries its own style sheet (pop-ups, button boxes) the current mode:
    // its themeMode property and the mode's sheet, then re-polishes it, and with recurse all its
    // descendants.
    void applyToWidget(QWidget *widget, bool recurse);

    static QString nameOf(ThemeMode mode);
    static ThemeMode modeFromName(const QString &name);

    // The geometry a window shown on a screen with the available area gets: limited to a share of
    // the area (0.72 and at most 960 x 680 for tool windows, else 0.82 and 1100 x 760; with an
    // expandable height the height limit is the area's height - 16, at least 300) and, when it
    // had to shrink, centred on where it was.
    static QRect fittedGeometry(const QRect &geometry, const QRect &available, bool toolWindow,
                                bool expandableHeight);

public Q_SLOTS:
    // Switches the application to the mode; with persist the mode is stored, and a failed store
    // emits persistenceError (the mode stays applied). themeChanged follows a real change only.
    void applyMode(WorkbenchTheme::ThemeMode mode, bool persist = false);

Q_SIGNALS:
    void themeChanged(WorkbenchTheme::ThemeMode mode);
    void persistenceError(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString sheetFor(ThemeMode mode);
    void fitToScreen(QWidget *window) const;

    ThemeMode m_mode = Light;
    bool m_installed = false;
    QString m_lightSheet;
    QString m_darkSheet;
};

Q_DECLARE_METATYPE(WorkbenchTheme::ThemeMode)
