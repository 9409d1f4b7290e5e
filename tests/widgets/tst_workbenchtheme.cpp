#include "core/session/settingsstore.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A settings store in memory that can be told to refuse writes.
class MemoryStore : public lmc::SettingsStore
{
public:
    QVariantMap values;
    bool refuseWrites = false;
    int writes = 0;

    QString configuredAdbPath() const override { return {}; }
    QVariant newSetting(const QString &key, const QVariant &defaultValue) const override
    {
        return values.value(key, defaultValue);
    }
    bool setNewSetting(const QString &key, const QVariant &value) override
    {
        ++writes;
        if (refuseWrites) {
            return false;
        }
        values.insert(key, value);
        return true;
    }
};

const QString modeKey = QStringLiteral("appearance/themeMode");

QString readResource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList parseWarnings;
void recordParseWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("Could not parse"))) {
        parseWarnings << message;
    }
}

} // namespace

class TestWorkbenchTheme : public QObject
{
    Q_OBJECT

    MemoryStore m_store;

private Q_SLOTS:
    void init()
    {
        m_store = MemoryStore();
        lmc::installSettingsStore(&m_store);
    }

    void cleanup()
    {
        lmc::installSettingsStore(nullptr);
        // Back to the light look, so that every test starts from the same application state.
        WorkbenchTheme reset;
        reset.applyMode(WorkbenchTheme::Light);
    }

    void installRestoresTheStoredMode_data()
    {
        QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
        QTest::addColumn<WorkbenchTheme::ThemeMode>("expected");
        QTest::newRow("nothing stored") << QVariant() << WorkbenchTheme::Light;
        QTest::newRow("dark") << QVariant(QStringLiteral("dark")) << WorkbenchTheme::Dark;
        QTest::newRow("DARK") << QVariant(QStringLiteral("DARK")) << WorkbenchTheme::Dark;
        QTest::newRow("Dark") << QVariant(QStringLiteral("Dark")) << WorkbenchTheme::Dark;
        QTest::newRow("light") << QVariant(QStringLiteral("light")) << WorkbenchTheme::Light;
        QTest::newRow("padded") << QVariant(QStringLiteral(" dark")) << WorkbenchTheme::Light;
        QTest::newRow("unknown") << QVariant(QStringLiteral("blue")) << WorkbenchTheme::Light;
    }

    void installRestoresTheStoredMode()
    {
        QFETCH(QVariant, stored);
        QFETCH(WorkbenchTheme::ThemeMode, expected);
        if (stored.isValid()) {
            m_store.values.insert(modeKey, stored);
        }
        WorkbenchTheme theme;
        theme.install();
        QCOMPARE(theme.mode(), expected);
        QCOMPARE(qApp->property("themeMode").toString(), WorkbenchTheme::nameOf(expected));
        QCOMPARE(m_store.writes, 0);

        // Only the first call acts.
        m_store.values.insert(modeKey, expected == WorkbenchTheme::Dark ? "light" : "dark");
        theme.install();
        QCOMPARE(theme.mode(), expected);
    }

    void applyingAModeThemesTheApplication_data()
    {
        QTest::addColumn<WorkbenchTheme::ThemeMode>("mode");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("buttonText");
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<QString>("disabledText");
        QTest::newRow("dark") << WorkbenchTheme::Dark << "#11151b"
                              << "#f1f5f9"
                              << "#181e26"
                              << "#f1f5f9"
                              << "#4f8cff"
                              << "#64748b";
        QTest::newRow("light") << WorkbenchTheme::Light << "#f4f6f8"
                               << "#182230"
                               << "#ffffff"
                               << "#344054"
                               << "#2563eb"
                               << "#98a2b3";
    }

    void applyingAModeThemesTheApplication()
    {
        QFETCH(WorkbenchTheme::ThemeMode, mode);
        QFETCH(QString, window);
        QFETCH(QString, text);
        QFETCH(QString, base);
        QFETCH(QString, buttonText);
        QFETCH(QString, highlight);
        QFETCH(QString, disabledText);

        QWidget shown;
        shown.show();
        QWidget hidden;
        WorkbenchTheme theme;
        theme.applyMode(mode);

        const QString name = WorkbenchTheme::nameOf(mode);
        QCOMPARE(theme.modeName(), name);
        QCOMPARE(qApp->property("themeMode").toString(), name);
        QCOMPARE(shown.property("themeMode").toString(), name);
        QCOMPARE(hidden.property("themeMode").toString(), name);

        const QPalette palette = QApplication::palette();
        QCOMPARE(palette.color(QPalette::Active, QPalette::Window).name(), window);
        QCOMPARE(palette.color(QPalette::Inactive, QPalette::WindowText).name(), text);
        QCOMPARE(palette.color(QPalette::Active, QPalette::Base).name(), base);
        QCOMPARE(palette.color(QPalette::Active, QPalette::ButtonText).name(), buttonText);
        QCOMPARE(palette.color(QPalette::Active, QPalette::Highlight).name(), highlight);
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::Text).name(), disabledText);
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::ButtonText).name(), disabledText);

        QCOMPARE(qApp->styleSheet(), theme.styleSheet());
        QVERIFY(theme.styleSheet().startsWith(
            QStringLiteral("/* Workbench theme, %1 mode */").arg(name)));
        QCOMPARE(QApplication::font().pixelSize(), 13);
    }

    void themeChangedOnlyOnARealChange()
    {
        WorkbenchTheme theme;
        QSignalSpy changed(&theme, &WorkbenchTheme::themeChanged);
        QList<WorkbenchTheme::ThemeMode> delivered;
        connect(
            &theme, &WorkbenchTheme::themeChanged, this,
            [&delivered](WorkbenchTheme::ThemeMode mode) { delivered << mode; },
            Qt::QueuedConnection);

        theme.applyMode(WorkbenchTheme::Light, true);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m_store.values.value(modeKey).toString(), QStringLiteral("light"));

        theme.applyMode(WorkbenchTheme::Dark, true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<WorkbenchTheme::ThemeMode>(), WorkbenchTheme::Dark);
        QCOMPARE(m_store.values.value(modeKey).toString(), QStringLiteral("dark"));

        theme.applyMode(WorkbenchTheme::Dark, true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(theme.modeDisplayName(), QStringLiteral("深色"));

        theme.applyMode(WorkbenchTheme::Light);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(theme.modeDisplayName(), QStringLiteral("浅色"));
        QCOMPARE(m_store.values.value(modeKey).toString(), QStringLiteral("dark")); // not persisted

        QTRY_COMPARE(
            delivered,
            QList<WorkbenchTheme::ThemeMode>({WorkbenchTheme::Dark, WorkbenchTheme::Light}));
    }

    void failedStoreKeepsTheModeAndReports_data()
    {
        QTest::addColumn<bool>("withStore");
        QTest::newRow("store refuses") << true;
        QTest::newRow("no store installed") << false;
    }

    void failedStoreKeepsTheModeAndReports()
    {
        QFETCH(bool, withStore);
        m_store.refuseWrites = true;
        if (!withStore) {
            lmc::installSettingsStore(nullptr);
        }
        WorkbenchTheme theme;
        QSignalSpy failed(&theme, &WorkbenchTheme::persistenceError);
        QSignalSpy changed(&theme, &WorkbenchTheme::themeChanged);
        const QString message =
            QStringLiteral("主题已切换，但无法写入配置文件；重新启动后可能恢复为上一次主题。");
        QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
        theme.applyMode(WorkbenchTheme::Dark, true);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), message);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(theme.mode(), WorkbenchTheme::Dark);
        QCOMPARE(qApp->property("themeMode").toString(), QStringLiteral("dark"));
    }

    void fittedGeometry_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("toolWindow");
        QTest::addColumn<bool>("expandable");
        QTest::addColumn<QRect>("expected");
        const QRect big(100, 50, 1400, 900); // centre (799, 499)
        QTest::newRow("dialog") << big << false << false << QRect(249, 119, 1100, 760);
        QTest::newRow("tool window") << big << true << false << QRect(319, 159, 960, 680);
        QTest::newRow("expandable tool window") << big << true << true << QRect(319, 49, 960, 900);
        QTest::newRow("small enough")
            << QRect(10, 20, 800, 600) << true << false << QRect(10, 20, 800, 600);
        QTest::newRow("only too tall")
            << QRect(1, 0, 600, 1000) << false << false << QRect(0, 119, 600, 760);
    }

    void fittedGeometry()
    {
        QFETCH(QRect, geometry);
        QFETCH(bool, toolWindow);
        QFETCH(bool, expandable);
        QFETCH(QRect, expected);
        QCOMPARE(WorkbenchTheme::fittedGeometry(geometry, QRect(0, 0, 1920, 1040), toolWindow,
                                                expandable),
                 expected);
    }

    void windowsAreFittedAndThemedWhenShown()
    {
        WorkbenchTheme theme;
        theme.install();
        theme.applyMode(WorkbenchTheme::Dark);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect oversized(available.topLeft(), available.size() * 2);

        QDialog dialog;
        dialog.setProperty("workbenchDialog", true);
        dialog.setGeometry(oversized);
        QWidget plain;
        plain.setGeometry(oversized);
        dialog.show();
        plain.show();

        QCOMPARE(dialog.geometry(),
                 WorkbenchTheme::fittedGeometry(oversized, available, false, false));
        QVERIFY(dialog.width() < oversized.width());
        QCOMPARE(plain.size(), oversized.size());
        QCOMPARE(dialog.property("themeMode").toString(), QStringLiteral("dark"));
        QCOMPARE(plain.property("themeMode").toString(), QStringLiteral("dark"));
    }

    void applyToWidgetGivesItTheSheet()
    {
        WorkbenchTheme theme;
        theme.applyMode(WorkbenchTheme::Dark);
        QWidget popup;
        auto *child = new QPushButton(&popup);
        theme.applyToWidget(&popup, true);
        QCOMPARE(popup.property("themeMode").toString(), QStringLiteral("dark"));
        QCOMPARE(popup.styleSheet(), theme.styleSheet());
        QVERIFY(child->styleSheet().isEmpty());
        theme.applyToWidget(nullptr, true);
    }

    void sheetsAreTwinsThatCoverTheVocabulary()
    {
        const QString dark = readResource(QStringLiteral(":/qss/workbench-dark.qss"));
        const QString light = readResource(QStringLiteral(":/qss/workbench-light.qss"));
        QVERIFY(!dark.isEmpty());
        QVERIFY(!light.isEmpty());
        QVERIFY(dark.startsWith(QStringLiteral("/* Workbench theme, dark mode */")));
        QVERIFY(light.startsWith(QStringLiteral("/* Workbench theme, light mode */")));

        // The same selectors in both, once colours and the mode's name are taken out; only the
        // light sidebar panels, the dark combo list's current row and the dark video surface are
        // rules of one mode.
        const auto shape = [](QString sheet, const QString &mode, const QString &ownRules) {
            const int own = sheet.indexOf(ownRules);
            sheet.truncate(own);
            sheet.replace(QRegularExpression(QStringLiteral("#[0-9A-Fa-f]{6}\\b")),
                          QStringLiteral("#colour"));
            sheet.replace(mode, QStringLiteral("<mode>"));
            return sheet;
        };
        QCOMPARE(shape(dark, QStringLiteral("dark"), QStringLiteral("/* ---- Dark mode only")),
                 shape(light, QStringLiteral("light"), QStringLiteral("/* ---- Light mode only")));
        QVERIFY(dark.contains(QRegularExpression(
            QStringLiteral("QOpenGLWidget,\\s*QWidget\\[videoSurface=\"true\"\\]\\s*\\{\\s*"
                           "background-color: #080B0F;\\s*\\}\\s*$"))));
        QVERIFY(light.contains(QRegularExpression(
            QStringLiteral("QWidget#widget_2,\\s*QFrame#frame1,\\s*QWidget#deviceQuickSection,"
                           "\\s*QWidget#deviceGroupHeader\\s*\\{\\s*background-color: #FFFFFF;"))));
        QVERIFY(dark.contains(QStringLiteral(":/res2/vntx/chevron-down-dark.svg")));
        QVERIFY(light.contains(QStringLiteral(":/res2/vntx/chevron-down-light.svg")));

        const QStringList properties = {"workbenchWindow",
                                        "workbenchDialog",
                                        "workbenchToolWindow",
                                        "workbenchTable",
                                        "compactMessageBox",
                                        "toolWindowHeader",
                                        "castWindowHeader",
                                        "iconFont",
                                        "commandPreset",
                                        "deletableCommand",
                                        "toolStripButton",
                                        "toolStripRole",
                                        "stripOrientation",
                                        "deviceDivider",
                                        "deviceListScrollActive",
                                        "hasSelection",
                                        "hasUnavailable",
                                        "segmentPosition",
                                        "orientationSegment",
                                        "stage4Tool",
                                        "stage4Drawer",
                                        "phase",
                                        "error",
                                        "warning"};
        const QStringList names = {"workbenchMessageBox",
                                   "messageHeader",
                                   "messageBody",
                                   "messageText",
                                   "messageCloseButton",
                                   "dialogTitle",
                                   "dialogCloseButton",
                                   "primaryButton",
                                   "secondaryButton",
                                   "dangerButton",
                                   "validationMessage",
                                   "commandDeleteButton",
                                   "commandPresetScroll",
                                   "adbSavedCommandBox",
                                   "father",
                                   "adbCommandWindow",
                                   "adbCommandCloseButton",
                                   "dialogDescription",
                                   "mutedLabel",
                                   "modeHint",
                                   "counterLabel",
                                   "sectionTitle",
                                   "dialogProgress",
                                   "noticeLabel",
                                   "statusLabel",
                                   "summaryLabel",
                                   "scopeValue",
                                   "scopeCard",
                                   "rangeDeleteButton",
                                   "scanContentSplitter",
                                   "scanPercentLabel",
                                   "scanMetricsLabel",
                                   "scanPhaseBadge",
                                   "tableEmptyState",
                                   "toolForm",
                                   "castStripSeparator",
                                   "stripPreDeviceBtn",
                                   "stripNextDeviceBtn",
                                   "groupControlBtn",
                                   "castLoading",
                                   "castFpsLabel",
                                   "castToast",
                                   "castHoverTip",
                                   "mainwin",
                                   "widget_top",
                                   "widget_2",
                                   "widget_btnleft",
                                   "widget_bottom",
                                   "widget_topBar",
                                   "widget_viewPane",
                                   "frame1",
                                   "frame2",
                                   "scrollArea",
                                   "label_bottom",
                                   "comboBox",
                                   "tableWidget",
                                   "deviceTableView",
                                   "deviceQuickSection",
                                   "deviceGroupHeader",
                                   "deviceSectionTitle",
                                   "deviceNameLabel",
                                   "deviceSectionMeta",
                                   "deviceListFooter",
                                   "deviceMetaLabel",
                                   "deviceQuickButton",
                                   "deviceFilterDivider",
                                   "stage4Toolbar",
                                   "stage4Brand",
                                   "stage4Version",
                                   "topTool_appearance",
                                   "drawerTitle",
                                   "drawerMeta",
                                   "drawerSection",
                                   "drawerBody",
                                   "drawerCard",
                                   "taskCard",
                                   "taskTitle",
                                   "taskStateRunning",
                                   "taskStateSuccess",
                                   "taskStateWarning",
                                   "taskStateFailure",
                                   "taskStateNeutral",
                                   "canvasModeLabel",
                                   "canvasSortHint",
                                   "canvasSizeLabel",
                                   "canvasSizeSlider",
                                   "canvasControls",
                                   "canvasOrientation",
                                   "autoArrangeButton",
                                   "optionTop",
                                   "optionTopSurface",
                                   "fleetScopeBar",
                                   "scopePrimary",
                                   "scopeFilterChip",
                                   "scopeSelectedBadge",
                                   "scopeExecutable",
                                   "scopeUnavailable",
                                   "scopeClearButton",
                                   "scopeActionSeparator",
                                   "scopeBatchButton",
                                   "scopeSmallWindowButton"};
        QStringList missing;
        for (const QString &property : properties) {
            if (!light.contains(QLatin1Char('[') + property + QLatin1Char('='))) {
                missing << property;
            }
        }
        for (const QString &name : names) {
            if (!light.contains(
                    QRegularExpression(QLatin1Char('#') + name + QStringLiteral("\\b")))) {
                missing << name;
            }
        }
        QVERIFY(light.contains(QRegularExpression(QStringLiteral("^WinButtons \\{"),
                                                  QRegularExpression::MultilineOption)));
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));

        // Every image a sheet refers to is in the bundle.
        for (const QString &sheet : {dark, light}) {
            auto it = QRegularExpression(QStringLiteral("url\\((:/[^)]+)\\)")).globalMatch(sheet);
            while (it.hasNext()) {
                const QString path = it.next().captured(1);
                QVERIFY2(QFile::exists(path), qPrintable(path));
            }
        }
    }

    void sheetsParse()
    {
        parseWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(recordParseWarnings);
        WorkbenchTheme theme;
        for (const auto mode : {WorkbenchTheme::Dark, WorkbenchTheme::Light}) {
            theme.applyMode(mode);
            QDialog dialog;
            dialog.setProperty("workbenchDialog", true);
            auto *button = new QPushButton(QStringLiteral("确定"), &dialog);
            button->setObjectName(QStringLiteral("primaryButton"));
            dialog.show();
            button->ensurePolished();
        }
        qInstallMessageHandler(previous);
        QVERIFY2(parseWarnings.isEmpty(), qPrintable(parseWarnings.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestWorkbenchTheme)
#include "tst_workbenchtheme.moc"
