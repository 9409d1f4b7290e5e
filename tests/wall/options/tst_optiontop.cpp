// The wall's options pop-up offscreen over settings in memory: the device-window width slider
// follows every move but stores once, the check boxes store and report, the card-size slider
// starts at the committed size and sends only its own moves, and a chosen language is stored
// with the restart notice while the texts in use stay.
#include "wall/optiontop.h"
#include "wall/popupplacement.h"
#include "widgets/vxmsgbox.h"
#include "widgets/workbenchtheme.h"

#include "../../widgets/kit/modalaction.h"
#include "recordingstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

namespace {

const QString languageKey = QStringLiteral("uiLanguage");

UiLanguageChoices choicesOver(RecordingStore &store, const QString &stored,
                              const QString &effective = QStringLiteral("zh_CN"))
{
    UiLanguageChoices choices;
    choices.codes = QStringList {QStringLiteral("system"), QStringLiteral("zh_CN"),
                                 QStringLiteral("en_US"), QStringLiteral("vi_VN")};
    choices.displayName = [](const QString &code) { return QStringLiteral("name of ") + code; };
    choices.stored = stored;
    choices.effective = effective;
    choices.store = [&store](const QString &code) {
        return store.setNewSetting(languageKey, code);
    };
    return choices;
}

// Moves a slider as a drag does: pressed, one step per value, released.
void drag(QSlider *slider, const QList<int> &values)
{
    slider->setSliderDown(true);
    for (int value : values)
        slider->setSliderPosition(value);
    slider->setSliderDown(false);
}

} // namespace

class TestOptionTop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formIsBuiltFromTheSettings_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<int>("cardWidth");
        QTest::addColumn<bool>("autoStart");
        QTest::addColumn<bool>("autoHV");
        QTest::addColumn<int>("formWidth");
        QTest::addColumn<int>("groupWidth");
        QTest::newRow("defaults") << QVariantMap() << 200 << true << false << 480 << 200;
        QTest::newRow("stored") << QVariantMap {{"autoStartCast", false},
                                                {"indepformautohv", true},
                                                {"indepformwidth", 720}}
                                << 150 << false << true << 720 << 150;
        QTest::newRow("out of range")
            << QVariantMap {{"indepformwidth", 5000}} << 40 << true << false << 1080 << 84;
        QTest::newRow("below range")
            << QVariantMap {{"indepformwidth", 12}} << 900 << true << false << 480 << 260;
    }
    void formIsBuiltFromTheSettings()
    {
        QFETCH(QVariantMap, values);
        QFETCH(int, cardWidth);
        QFETCH(bool, autoStart);
        QFETCH(bool, autoHV);
        RecordingStore store;
        store.values = values;
        store.cardWidth = cardWidth;
        OptionTop popup(choicesOver(store, QStringLiteral("system")));
        const OptionTopForm &form = popup.form();
        QCOMPARE(form.checkBox_autoStartCast->isChecked(), autoStart);
        QCOMPARE(form.checkBox_autoHV->isChecked(), autoHV);
        QFETCH(int, formWidth);
        QCOMPARE(form.horizontalSlider->value(), formWidth);
        QCOMPARE(form.label->text(), QStringLiteral("独立窗口宽度：%1 px").arg(formWidth));
        QFETCH(int, groupWidth);
        QCOMPARE(form.horizontalSlider_gp->value(), groupWidth);
        QCOMPARE(form.label_2->text(), QStringLiteral("群控窗口宽度：%1 px").arg(groupWidth));
        // Building it stores nothing.
        QCOMPARE(store.writes, QStringList());

        QCOMPARE(popup.objectName(), QStringLiteral("optionTop"));
        QCOMPARE(form.verticalWidget->objectName(), QStringLiteral("optionTopSurface"));
        QCOMPARE(form.label_windowTitle->objectName(), QStringLiteral("sectionTitle"));
        QCOMPARE(form.label_language->objectName(), QStringLiteral("sectionTitle"));
        QVERIFY(popup.windowFlags().testFlag(Qt::Popup));
        QCOMPARE(form.horizontalSlider->minimum(), 480);
        QCOMPARE(form.horizontalSlider->maximum(), 1080);
        QCOMPARE(form.horizontalSlider->pageStep(), 20);
        QCOMPARE(form.horizontalSlider_gp->minimum(), 84);
        QCOMPARE(form.horizontalSlider_gp->maximum(), 260);
        QCOMPARE(form.horizontalSlider_gp->pageStep(), 10);
    }

    void widthDragFollowsEveryMoveAndStoresOnceLater()
    {
        RecordingStore store;
        OptionTop popup(choicesOver(store, QStringLiteral("system")));
        QSignalSpy widths(&popup, &OptionTop::formWidthChange);
        QList<int> steps;
        for (int value = 500; value <= 900; value += 20)
            steps.append(value);

        // Moves without release: every move is reported, nothing stored until 300 ms later.
        QSlider *slider = popup.form().horizontalSlider;
        slider->setSliderDown(true);
        for (int value : qAsConst(steps))
            slider->setSliderPosition(value);
        QCOMPARE(widths.size(), steps.size());
        for (int i = 0; i < steps.size(); ++i)
            QCOMPARE(widths.at(i).first().toInt(), steps.at(i));
        QCOMPARE(popup.form().label->text(), QStringLiteral("独立窗口宽度：900 px"));
        QCOMPARE(popup.pendingFormWidth(), 900);
        QVERIFY(popup.isSavePending());
        QCOMPARE(store.writesOf(OptionTop::formWidthKey), QStringList());
        QTRY_COMPARE(store.writesOf(OptionTop::formWidthKey),
                     QStringList {QStringLiteral("indepformwidth=900")});
        slider->setSliderDown(false);
        QTest::qWait(OptionTop::saveDelayMs + 100);
        QCOMPARE(store.writesOf(OptionTop::formWidthKey).size(), 2); // the release saved again

        // A drag that ends with a release stores at once, and only then.
        store.writes.clear();
        drag(slider, {640, 660, 700});
        QCOMPARE(store.writesOf(OptionTop::formWidthKey),
                 QStringList {QStringLiteral("indepformwidth=700")});
        QVERIFY(!popup.isSavePending());
        QTest::qWait(OptionTop::saveDelayMs + 100);
        QCOMPARE(store.writesOf(OptionTop::formWidthKey).size(), 1);
    }

    void checkBoxesStoreAndReport()
    {
        RecordingStore store;
        OptionTop popup(choicesOver(store, QStringLiteral("system")));
        QSignalSpy autoStart(&popup, &OptionTop::autoStartCastChanged);
        QSignalSpy autoHV(&popup, &OptionTop::setAutoHV);
        // The reports see the stored value.
        bool storedWhenReported = false;
        connect(&popup, &OptionTop::autoStartCastChanged, this,
                [&] { storedWhenReported = store.values.contains(OptionTop::autoStartCastKey); });

        popup.form().checkBox_autoStartCast->click();
        popup.form().checkBox_autoHV->click();
        popup.form().checkBox_autoHV->click();
        QCOMPARE(store.writes,
                 (QStringList {QStringLiteral("autoStartCast=false"),
                               QStringLiteral("indepformautohv=true"),
                               QStringLiteral("indepformautohv=false")}));
        QVERIFY(storedWhenReported);
        QCOMPARE(autoStart.size(), 1);
        QCOMPARE(autoStart.first().first().toBool(), false);
        QCOMPARE(autoHV.size(), 2);
        QCOMPARE(autoHV.at(0).first().toBool(), true);
        QCOMPARE(autoHV.at(1).first().toBool(), false);
    }

    void cardSliderIsSetOnceAndSendsItsOwnValue()
    {
        RecordingStore store;
        store.cardWidth = 180;
        OptionTop popup(choicesOver(store, QStringLiteral("system")));
        QSignalSpy sizes(&popup, &OptionTop::gpWidthChange);
        QSlider *slider = popup.form().horizontalSlider_gp;

        // The main window sets it once; that is no request of the pop-up's own.
        for (const auto &[given, shown] : {std::pair {120, 120}, {10, 84}, {999, 260}}) {
            popup.setGroupWidth(given);
            QCOMPARE(slider->value(), shown);
            QCOMPARE(popup.form().label_2->text(),
                     QStringLiteral("群控窗口宽度：%1 px").arg(shown));
        }
        QCOMPARE(sizes.size(), 0);
        // A size chosen elsewhere later does not move it.
        store.cardWidth = 240;
        QCOMPARE(slider->value(), 260);

        drag(slider, {250, 150});
        QCOMPARE(sizes.size(), 2);
        QCOMPARE(sizes.at(0).first().toInt(), 250);
        QCOMPARE(sizes.at(1).first().toInt(), 150);
        QCOMPARE(popup.form().label_2->text(), QStringLiteral("群控窗口宽度：150 px"));
        // The card size is the wall's to store.
        QCOMPARE(store.writes, QStringList());
    }

    void languageBoxShowsTheStoredChoice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("effective");
        QTest::addColumn<QString>("shown");
        QTest::newRow("system") << "system"
                                << "en_US"
                                << "system";
        QTest::newRow("english") << "en_US"
                                 << "en_US"
                                 << "en_US";
        QTest::newRow("unknown") << "fr_FR"
                                 << "zh_CN"
                                 << "zh_CN";
    }
    void languageBoxShowsTheStoredChoice()
    {
        QFETCH(QString, stored);
        QFETCH(QString, effective);
        QFETCH(QString, shown);
        RecordingStore store;
        OptionTop popup(choicesOver(store, stored, effective));
        QComboBox *box = popup.form().comboBox_language;
        QCOMPARE(box->count(), 4);
        QCOMPARE(box->itemText(2), QStringLiteral("name of en_US"));
        QCOMPARE(box->currentData().toString(), shown);
        QCOMPARE(store.writes, QStringList());
    }

    void choosingALanguageStoresItAndTellsOfTheRestart()
    {
        RecordingStore store;
        OptionTop popup(choicesOver(store, QStringLiteral("zh_CN")));
        const QString textBefore = popup.form().checkBox_autoStartCast->text();
        QString title;
        QString text;
        whenModal<vxMsgBox>([&](vxMsgBox *box) {
            title = box->titleLabel()->text();
            text = box->messageLabel()->text();
            box->accept();
        });
        popup.form().comboBox_language->setCurrentIndex(3);
        QCOMPARE(store.writes, QStringList {QStringLiteral("uiLanguage=vi_VN")});
        QCOMPARE(title, QStringLiteral("语言设置"));
        QCOMPARE(text, QStringLiteral("语言将在重启客户端后生效。"));
        // Nothing changes language before the next start.
        QCOMPARE(popup.form().checkBox_autoStartCast->text(), textBefore);
        QCOMPARE(popup.form().label->text(), QStringLiteral("独立窗口宽度：480 px"));

        // A choice that cannot be stored shows nothing.
        store.refuseWrites = true;
        bool shown = false;
        whenModal<vxMsgBox>([&](vxMsgBox *box) {
            shown = true;
            box->accept();
        });
        popup.form().comboBox_language->setCurrentIndex(2);
        QTest::qWait(50);
        QVERIFY(!shown);
    }

    void themeIsAppliedWhenItChangedOrForced()
    {
        RecordingStore store;
        OptionTop popup(choicesOver(store, QStringLiteral("system")));
        // The program passes the theme's own mode, which the theme then applies.
        WorkbenchTheme::instance()->applyMode(WorkbenchTheme::Dark, false);
        setThemeMode(&popup, QStringLiteral("DARK"), false);
        QCOMPARE(appliedThemeMode(&popup), QStringLiteral("dark"));
        QCOMPARE(popup.property("themeMode").toString(), QStringLiteral("dark"));
        // The theme may mark the window otherwise; an unforced call with the mode last applied
        // leaves it, a forced one applies again.
        popup.setProperty("themeMode", QStringLiteral("other"));
        setThemeMode(&popup, QStringLiteral("dark"), false);
        QCOMPARE(popup.property("themeMode").toString(), QStringLiteral("other"));
        setThemeMode(&popup, QStringLiteral("dark"), true);
        QCOMPARE(popup.property("themeMode").toString(), QStringLiteral("dark"));
        WorkbenchTheme::instance()->applyMode(WorkbenchTheme::Light, false);
        setThemeMode(&popup, QStringLiteral("anything"), false);
        QCOMPARE(appliedThemeMode(&popup), QStringLiteral("light"));
        QCOMPARE(popup.property("themeMode").toString(), QStringLiteral("light"));
    }
};

QTEST_MAIN(TestOptionTop)
#include "tst_optiontop.moc"
