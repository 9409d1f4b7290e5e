#include "wall/optiontop.h"

#include "core/session/settingsstore.h"
#include "wall/popupplacement.h"
#include "widgets/vxmsgbox.h"
#include "widgets/vxpopups.h"
#include "widgets/workbenchtheme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

const QString OptionTop::autoStartCastKey = QStringLiteral("autoStartCast");
const QString OptionTop::autoHVKey = QStringLiteral("indepformautohv");
const QString OptionTop::formWidthKey = QStringLiteral("indepformwidth");

namespace {

constexpr bool autoStartCastDefault = true;
constexpr bool autoHVDefault = false;

QVariant storedSetting(const QString &key, const QVariant &defaultValue)
{
    lmc::SettingsStore *store = lmc::settingsStore();
    return store ? store->newSetting(key, defaultValue) : defaultValue;
}

void storeSetting(const QString &key, const QVariant &value)
{
    if (lmc::SettingsStore *store = lmc::settingsStore())
        store->setNewSetting(key, value);
}

} // namespace

OptionTop::OptionTop(const UiLanguageChoices &languages, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<OptionTopForm>())
    , m_languages(languages)
{
    buildForm();

    m_saveTimer = new QTimer(this);
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(saveDelayMs);
    connect(m_saveTimer, &QTimer::timeout, this, &OptionTop::saveFormWidth);
    connect(ui->horizontalSlider, &QSlider::sliderReleased, this, &OptionTop::saveFormWidth);

    {
        const QSignalBlocker blocker(ui->checkBox_autoStartCast);
        ui->checkBox_autoStartCast->setChecked(
            storedSetting(autoStartCastKey, autoStartCastDefault).toBool());
    }
    setGroupWidth(lmc::storedViewWidth());
    {
        const int width = std::clamp(storedSetting(formWidthKey, formWidthDefault).toInt(),
                                     formWidthMin, formWidthMax);
        const QSignalBlocker blocker(ui->horizontalSlider);
        ui->horizontalSlider->setValue(width);
        showFormWidth(width);
        m_pendingFormWidth = width;
    }
    {
        const QSignalBlocker blocker(ui->checkBox_autoHV);
        ui->checkBox_autoHV->setChecked(storedSetting(autoHVKey, autoHVDefault).toBool());
    }
    fillLanguages();

    // While shown the pop-up follows the theme; a hidden one takes it when it is opened.
    connect(WorkbenchTheme::instance(), &WorkbenchTheme::themeChanged, this,
            [this](WorkbenchTheme::ThemeMode mode) {
                if (isVisible())
                    setThemeMode(this, WorkbenchTheme::nameOf(mode), false);
            });
}

OptionTop::~OptionTop() = default;

void OptionTop::buildForm()
{
    setObjectName(QStringLiteral("OptionTop"));
    setWindowTitle(QStringLiteral("Form"));
    resize(initialWidth, initialHeight);

    ui->verticalLayout_2 = new QVBoxLayout(this);
    ui->verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    ui->verticalLayout_2->setSpacing(0);
    ui->verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    ui->verticalWidget = new vxPopWin_MainWidget(this);
    ui->verticalWidget->setObjectName(QStringLiteral("verticalWidget"));
    ui->verticalLayout_2->addWidget(ui->verticalWidget);
    ui->verticalLayout = new QVBoxLayout(ui->verticalWidget);
    ui->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui->verticalLayout->setSpacing(surfaceSpacingPx);
    ui->verticalLayout->setContentsMargins(surfaceMarginPx, surfaceMarginPx, surfaceMarginPx,
                                           surfaceMarginPx);

    auto named = [this](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        ui->verticalLayout->addWidget(widget);
        return widget;
    };
    QWidget *surface = ui->verticalWidget;
    ui->checkBox_autoStartCast = named(new QCheckBox(surface), "checkBox_autoStartCast");
    ui->checkBox_autoStartCast->setText(tr("勾选设备后自动投屏"));
    ui->checkBox_autoStartCast->setAccessibleName(ui->checkBox_autoStartCast->text());
    ui->checkBox_autoStartCast->setToolTip(tr("勾选后，在左侧勾选设备时就立刻开始投屏；不勾选则只把"
                                              "设备放上画布，需要手动点「开始投屏」"));
    ui->checkBox_autoHV = named(new QCheckBox(surface), "checkBox_autoHV");
    ui->checkBox_autoHV->setText(tr("跟随独立窗口旋转"));
    ui->checkBox_autoHV->setAccessibleName(ui->checkBox_autoHV->text());
    ui->checkBox_autoHV->setToolTip(tr("独立窗口方向改变时同步群控画面"));

    ui->label_windowTitle = named(new QLabel(tr("窗口尺寸"), surface), "label_windowTitle");
    ui->label = named(new QLabel(surface), "label");
    ui->horizontalSlider = named(new QSlider(Qt::Horizontal, surface), "horizontalSlider");
    ui->horizontalSlider->setRange(formWidthMin, formWidthMax);
    ui->horizontalSlider->setPageStep(formWidthPageStep);
    ui->horizontalSlider->setAccessibleName(tr("独立窗口宽度"));
    ui->label_2 = named(new QLabel(surface), "label_2");
    ui->horizontalSlider_gp = named(new QSlider(Qt::Horizontal, surface), "horizontalSlider_gp");
    ui->horizontalSlider_gp->setRange(cardSizeMin, cardSizeMax);
    ui->horizontalSlider_gp->setPageStep(cardSizePageStep);
    ui->horizontalSlider_gp->setAccessibleName(tr("群控窗口宽度"));

    ui->label_language = named(new QLabel(tr("界面语言"), surface), "label_language");
    ui->comboBox_language = named(new QComboBox(surface), "comboBox_language");
    ui->comboBox_language->setAccessibleName(tr("界面语言"));
    showFormWidth(formWidthDefault);
    showGroupWidth(cardSizeMin);

    setTabOrder(ui->checkBox_autoStartCast, ui->checkBox_autoHV);
    setTabOrder(ui->checkBox_autoHV, ui->horizontalSlider);
    setTabOrder(ui->horizontalSlider, ui->horizontalSlider_gp);
    setTabOrder(ui->horizontalSlider_gp, ui->comboBox_language);

    QMetaObject::connectSlotsByName(this);
    // The names the style sheets select on, given once the slots are connected.
    ui->verticalWidget->setObjectName(QStringLiteral("optionTopSurface"));
    ui->label_windowTitle->setObjectName(QStringLiteral("sectionTitle"));
    ui->label_language->setObjectName(QStringLiteral("sectionTitle"));
    setObjectName(QStringLiteral("optionTop"));
}

void OptionTop::fillLanguages()
{
    QComboBox *box = ui->comboBox_language;
    QSignalBlocker blocker(box);
    for (const QString &code : qAsConst(m_languages.codes)) {
        box->addItem(m_languages.displayName ? m_languages.displayName(code) : code, code);
    }
    const QString shown =
        m_languages.codes.contains(m_languages.stored) ? m_languages.stored : m_languages.effective;
    box->setCurrentIndex(box->findData(shown));
    blocker.unblock();
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OptionTop::onLanguageChosen);
}

void OptionTop::showFormWidth(int width)
{
    ui->label->setText(tr("独立窗口宽度：%1 px").arg(width));
}

void OptionTop::showGroupWidth(int width)
{
    ui->label_2->setText(tr("群控窗口宽度：%1 px").arg(width));
}

void OptionTop::setGroupWidth(int width)
{
    const int clamped = std::clamp(width, cardSizeMin, cardSizeMax);
    const QSignalBlocker blocker(ui->horizontalSlider_gp);
    ui->horizontalSlider_gp->setValue(clamped);
    showGroupWidth(clamped);
}

bool OptionTop::isSavePending() const
{
    return m_saveTimer->isActive();
}

void OptionTop::saveFormWidth()
{
    m_saveTimer->stop();
    storeSetting(formWidthKey, m_pendingFormWidth);
}

void OptionTop::on_checkBox_autoStartCast_toggled(bool checked)
{
    storeSetting(autoStartCastKey, checked);
    emit autoStartCastChanged(checked);
}

void OptionTop::on_checkBox_autoHV_toggled(bool checked)
{
    storeSetting(autoHVKey, checked);
    emit setAutoHV(checked);
}

void OptionTop::on_horizontalSlider_valueChanged(int value)
{
    showFormWidth(value);
    m_pendingFormWidth = value;
    m_saveTimer->start();
    emit formWidthChange(value);
}

void OptionTop::on_horizontalSlider_gp_valueChanged(int value)
{
    const int clamped = std::clamp(value, cardSizeMin, cardSizeMax);
    showGroupWidth(clamped);
    emit gpWidthChange(clamped);
}

void OptionTop::onLanguageChosen(int index)
{
    if (index < 0 || !m_languages.store)
        return;
    const QString code = ui->comboBox_language->itemData(index).toString();
    if (!m_languages.store(code))
        return;
    vxMsgBox::inform(this, tr("语言设置"), tr("语言将在重启客户端后生效。"), tr("确定"));
}
