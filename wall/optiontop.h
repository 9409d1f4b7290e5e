#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QTimer;
class QVBoxLayout;

// The languages the options pop-up offers and how a choice is kept; the application fills it
// from its language settings.
struct UiLanguageChoices
{
    QStringList codes; // in the order shown ("system" first)
    std::function<QString(const QString &code)> displayName; // null: the code itself
    QString stored; // the stored choice
    QString effective; // the language in effect, shown when the stored choice is not offered
    std::function<bool(const QString &code)> store; // false when it could not be stored
};

// The widgets of the options pop-up, by their form names.
struct OptionTopForm
{
    QVBoxLayout *verticalLayout_2 = nullptr; // the pop-up's own layout
    QWidget *verticalWidget = nullptr; // the surface ("optionTopSurface")
    QVBoxLayout *verticalLayout = nullptr; // the surface's layout
    QCheckBox *checkBox_autoStartCast = nullptr;
    QCheckBox *checkBox_autoHV = nullptr;
    QLabel *label_windowTitle = nullptr; // "sectionTitle"
    QLabel *label = nullptr; // the device window's width
    QSlider *horizontalSlider = nullptr;
    QLabel *label_2 = nullptr; // the card size
    QSlider *horizontalSlider_gp = nullptr;
    QLabel *label_language = nullptr; // "sectionTitle"
    QComboBox *comboBox_language = nullptr;
};

// The wall's options pop-up: start casting as soon as a phone is ticked, let the cards follow the
// device window's rotation, the device window's width, the card size and the interface
// language. Created without a parent; its surface makes it a frameless pop-up window that a
// click outside closes. Follows the theme while shown. GUI thread only.
//
// Settings (group "newsetting"): "autoStartCast" (default true), "indepformautohv" (default
// false), "indepformwidth" (default 480, written 300 ms after the last move of its slider or at
// once when the slider is released), "viewwidth" (read only: the card size the slider starts
// at). A changed language is stored and takes effect at the next start.
class OptionTop : public QWidget
{
    Q_OBJECT

public:
    static constexpr int formWidthMin = 480;
    static constexpr int formWidthMax = 1080;
    static constexpr int formWidthDefault = 480;
    static constexpr int formWidthPageStep = 20;
    static constexpr int cardSizeMin = 84;
    static constexpr int cardSizeMax = 260;
    static constexpr int cardSizePageStep = 10;
    static constexpr int saveDelayMs = 300;
    static constexpr int initialWidth = 198;
    static constexpr int initialHeight = 155;
    static constexpr int surfaceSpacingPx = 8;
    static constexpr int surfaceMarginPx = 12;

    static const QString autoStartCastKey; // "autoStartCast"
    static const QString autoHVKey; // "indepformautohv"
    static const QString formWidthKey; // "indepformwidth"

    explicit OptionTop(const UiLanguageChoices &languages = UiLanguageChoices(),
                       QWidget *parent = nullptr);
    ~OptionTop() override;

    const OptionTopForm &form() const { return *ui; }
    // The card-size slider and its label, clamped to 84..260, without signals.
    void setGroupWidth(int width);
    // The device-window width the save writes.
    int pendingFormWidth() const { return m_pendingFormWidth; }
    bool isSavePending() const;

    // Writes "indepformwidth" now and stops the save timer.
    void saveFormWidth();

Q_SIGNALS:
    // After the check box stored the setting.
    void autoStartCastChanged(bool enabled);
    // After the check box stored "indepformautohv".
    void setAutoHV(bool b);
    // On every move of the device-window width slider.
    void formWidthChange(int w);
    // On every move of the card-size slider, clamped to 84..260.
    void gpWidthChange(int w);

private Q_SLOTS:
    void on_checkBox_autoStartCast_toggled(bool checked);
    void on_checkBox_autoHV_toggled(bool checked);
    void on_horizontalSlider_valueChanged(int value);
    void on_horizontalSlider_gp_valueChanged(int value);
    void onLanguageChosen(int index);

private:
    void buildForm();
    void fillLanguages();
    void showFormWidth(int width);
    void showGroupWidth(int width);

    std::unique_ptr<OptionTopForm> ui;
    QTimer *m_saveTimer = nullptr;
    int m_pendingFormWidth = formWidthDefault;
    UiLanguageChoices m_languages;
};
