#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

class QBoxLayout;
class vxBtn2;

namespace lmc {
class IDevice;
}

struct ToolFormUi;

// The device window's cast tool strip: a 36 px bar of icon buttons in four groups (device:
// previous and next phone; system: notification shade, power, volume, screenshot, enlarge;
// host: group control; nav: recent tasks, home, back), separated by thin dividers. Vertical at
// the right of a portrait picture, horizontal below a landscape one.
//
// Each action looks the session up by the strip's serial at the moment it runs and does nothing
// without one. The buttons show the shared hover tip in place of Qt's tool tip; confirmations
// appear as a toast over the window for toastMs. GUI thread only.
class ToolForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int thicknessPx = 36;
    static constexpr int buttonSidePx = 32;
    static constexpr int glyphPointSize = 14;
    static constexpr int volumeRepeatMs = 110;
    static constexpr int toastMs = 3000;
    static constexpr int toastBottomGapPx = 24;
    static constexpr int toastMinEdgePx = 8;
    static constexpr int dividerLengthPx = 20;
    enum Orientation { Horizontal = 1, Vertical = 2 };

    explicit ToolForm(QWidget *parent = nullptr);
    ~ToolForm() override;

    QString serial() const { return m_serial; }
    void setSerial(const QString &serial);
    // Mirrors the main-control state on the group-control button without emitting anything.
    void setMainControl(bool on);
    // The session's main-control flag; false without a session.
    bool isMainControl() const;
    bool mainControlFlag() const { return m_mainControl; }

    // 1 horizontal, 2 vertical; the current value once a layout exists changes nothing.
    void setOrientation(int orientation);
    int orientation() const { return m_orientation; }

    void takeScreenshot();
    void showToast(const QString &text);

    // The strip's buttons in table order, its current dividers and layout.
    QList<QWidget *> stripButtons() const { return m_stripButtons; }
    QList<QWidget *> dividers() const { return m_dividers; }
    QBoxLayout *stripLayout() const { return m_stripLayout; }
    QWidget *findStripButton(const QString &name) const;
    // The timers of the volume repeat and of the toast; tests fire them.
    QTimer *repeatTimer() { return &m_repeatTimer; }
    QTimer *toastTimer() { return &m_toastTimer; }
    QLabel *toastLabel() const { return m_toast.data(); }

Q_SIGNALS:
    void nextDevice(const QString &serialCurrent);
    void preDevice(const QString &serialCurrent);
    void mainControlRequested(const QString &serial);
    void mainControlCancelled(const QString &serial);
    void fullScreenRequested();
    // Every toast's text; nothing in the program listens.
    void statusMessage(const QString &text);

private Q_SLOTS:
    void on_fullScreenBtn_clicked();
    void on_returnBtn_clicked();
    void on_homeBtn_clicked();
    void on_menuBtn_clicked();
    void on_appSwitchBtn_clicked();
    void on_powerBtn_clicked();
    void on_screenShotBtn_clicked();
    void on_volumeUpBtn_clicked();
    void on_volumeDownBtn_clicked();
    void on_closeScreenBtn_clicked();
    void on_expandNotifyBtn_clicked();
    void on_touchBtn_clicked();
    void on_groupControlBtn_clicked();
    void on_openScreenBtn_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    using Action = void (ToolForm::*)();

    lmc::IDevice *session() const;
    void connectButtons();
    void buildStripButtons();
    void prepareStripButton(QWidget *button, const QString &group, const QString &role);
    void setUpVolumeRepeat(vxBtn2 *button, Action action);
    void stopVolumeRepeat();
    void rebuildStripLayout();
    void addGroupButtons(const QString &group);
    void addDivider(bool stretchFirst);
    void refreshMainControlButton();

    std::unique_ptr<ToolFormUi> ui;
    QString m_serial;
    bool m_showTouches = false;
    bool m_mainControl = false;
    QList<QWidget *> m_stripButtons;
    QList<QWidget *> m_dividers;
    QBoxLayout *m_stripLayout = nullptr;
    int m_orientation = Vertical;
    QWidget *m_nextButton = nullptr;
    QWidget *m_previousButton = nullptr;
    QTimer m_repeatTimer;
    QPointer<QWidget> m_repeatingButton;
    Action m_repeatAction = nullptr;
    QPointer<QLabel> m_toast; // a child of the window, which may outlive the strip or not
    QTimer m_toastTimer;
};
