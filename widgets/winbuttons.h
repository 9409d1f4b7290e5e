#pragma once

#include "widgets/vxbuttons.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class vxLabel;

// The SVG's shape in one flat colour, on a transparent pixmap of the size.
QPixmap renderTintedSvg(const QString &svgPath, const QColor &colour, const QSize &size);

// An icon button of a title bar: one SVG in a normal and a hover tint, over a hover and a
// pressed background.
class vxIconBtn : public vxBtn
{
    Q_OBJECT

public:
    explicit vxIconBtn(QWidget *parent = nullptr);

    // Builds both icons (32 x 32, shown at 14 x 14) and the button's sheet.
    void setIcons(const QString &svg, const QColor &normal, const QColor &hover,
                  const QString &hoverBackground, const QString &pressedBackground);

    QIcon normalIcon() const { return m_normalIcon; }
    QIcon hoverIcon() const { return m_hoverIcon; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void applySheet();

    QIcon m_hoverIcon;
    QIcon m_normalIcon;
    QString m_hoverBackground;
    QString m_pressedBackground;
};

// The kit's title bar: a title followed by pin, minimise, maximise and close buttons, in one of
// three kinds (HeaderType). Its buttons act on the top-level window once a kind has been set up:
//   tool header: close hides the window; pinning makes it a pop-up without the other buttons;
//   main header: close asks the window to close (it is never deleted here); no pin;
//   cast header (the device window): flat themed buttons with the shared hover tip in place of
//     tool tips; close asks the window to close; pin keeps the window on top.
// Maximise toggles maximised and normal, minimise minimises. With close suppressed the close
// button only emits btnClick(1). The pin state is kept per window key as "<key>_ispin" (1 or 0)
// in the "newsetting" group. Set-up may run more than once; the buttons and the theme are
// connected once per header.
class WinButtons : public QWidget
{
    Q_OBJECT

public:
    enum HeaderType { ToolHeader = 1, MainHeader = 2, CastHeader = 3 };
    Q_ENUM(HeaderType)

    explicit WinButtons(QWidget *parent = nullptr);

    void setHeaderType(int type, const QString &title, const QString &key);
    // The device window's header (the cast header's set-up).
    void applyHeaderStyle(const QString &title, const QString &key);
    void setPinned(bool pinned);
    // For other kinds than the main header also restores the pin state (pinned by default).
    void setWindowKey(const QString &key);
    void setTitle(const QString &title);
    void hideButtons();
    void showButtons();
    void hideMaxButton();
    // Hides the title and the pin button.
    void hideTitle();
    void showTitle();
    void applyThemeIcons();

    bool isCloseSuppressed() const { return m_closeSuppressed; }
    void setCloseSuppressed(bool on) { m_closeSuppressed = on; }
    bool isPinned() const { return m_pinned; }
    QString windowKey() const { return m_windowKey; }
    int headerType() const { return m_headerType; }

    vxLabel *titleLabel() const { return m_title; }
    vxIconBtn *pinButton() const { return m_pin; }
    vxIconBtn *minButton() const { return m_min; }
    vxIconBtn *maxButton() const { return m_max; }
    vxIconBtn *closeButton() const { return m_close; }

Q_SIGNALS:
    void pinchange(bool ispining);
    // 1 close, 2 maximise or restore, 3 minimise.
    void btnClick(int type);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUi();
    void actOnClick(int type);
    void applyCastHeaderColors(bool dark);
    void updatePinIcon();
    bool isCastHeader() const;
    static bool themeIsDark();

    bool m_closeSuppressed = false;
    QHBoxLayout *m_layout = nullptr;
    vxLabel *m_title = nullptr;
    vxIconBtn *m_pin = nullptr;
    vxIconBtn *m_min = nullptr;
    vxIconBtn *m_max = nullptr;
    vxIconBtn *m_close = nullptr;
    bool m_pinned = true;
    QString m_windowKey;
    Qt::WindowFlags m_savedWindowFlags;
    int m_headerType = MainHeader;
    bool m_clicksHandled = false; // a kind was set up: the buttons act on the window
    bool m_themeConnected = false;
};
