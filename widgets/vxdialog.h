#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

class QPushButton;
class vxWinControl;

// The base of every dialog: frameless and theme-painted, moved and resized by a controller, with
// a "×" close button 12 px from the top-right corner ("dialogCloseButton"), Escape handling and an
// optional geometry key under which its rectangle is saved. Closing by "×", Escape or the window's
// close ends a modal dialog with done(0). A dialog is not deleted on close.
class vxDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int closeButtonSidePx = 30;
    static constexpr int closeButtonInsetPx = 12;

    // Tool-window limits on the available area A.
    static constexpr qreal toolWindowShare = 0.72;
    static constexpr qreal dialogShare = 0.82;
    static constexpr int toolWindowMaxWidth = 960;
    static constexpr int dialogMaxWidth = 1100;
    static constexpr int toolWindowMaxHeight = 680;
    static constexpr int dialogMaxHeight = 760;
    static constexpr int minimumWidthCap = 420;
    static constexpr int minimumHeightCap = 300;
    static constexpr int expandableHeightMarginPx = 16;
    static constexpr int fallbackAreaWidth = 800;
    static constexpr int fallbackAreaHeight = 600;

    explicit vxDialog(QWidget *parent = nullptr);

    QPushButton *closeButton() const { return m_closeButton; }
    vxWinControl *winControl() const { return m_control; }
    QString geometryKey() const { return m_geometryKey; }

    // The rectangle of a tool window on the available area: the saved one clamped to the limits
    // and kept on the area, or (when invalid or below the minimum) the default size clamped and
    // centred. tool and expandableHeight are the workbenchToolWindow and
    // workbenchExpandableHeight properties.
    static QRect toolWindowGeometry(const QRect &saved, const QRect &available, bool tool,
                                    bool expandableHeight, int defaultWidth, int defaultHeight);

    // Makes the dialog a workbench tool window (a pop-up becomes a dialog) whose rectangle is
    // restored from and at once saved under the trimmed key; an empty key only resizes to the
    // default size. titleBar and flag have no effect.
    void setupToolWindow(QWidget *titleBar, const QString &key, bool flag, int defaultWidth,
                         int defaultHeight);

public Q_SLOTS:
    // The close action of "×" and Escape: saves the geometry, then done(0) when modal, else
    // close() and brings the parent's window to the front.
    void onCloseRequested();
    // Saves the rectangle (the normal one when minimised or maximised) under the geometry key.
    void storeGeometry();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    vxWinControl *m_control = nullptr;
    QPushButton *m_closeButton = nullptr;
    QString m_geometryKey;
};

// The usage declaration, shown at start-up until accepted once. exec() gives Accepted only for
// "我同意以上条款"; "关闭程序", "×", Escape and the window's close give Rejected.
class vxWinDeclare : public vxDialog
{
    Q_OBJECT

public:
    explicit vxWinDeclare(QWidget *parent = nullptr);

    QString declarationText() const { return m_text; }
    QPushButton *acceptButton() const { return m_acceptButton; }
    QPushButton *closeProgramButton() const { return m_closeProgramButton; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class vxLabel *m_label = nullptr;
    QString m_text;
    QPushButton *m_acceptButton = nullptr;
    QPushButton *m_closeProgramButton = nullptr;
};
