#include "app/config.h"
#include "app/uilanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char childInstall[] = "--child-install-translator";

// Child mode: starts like the program does and reports what it chose, one item a line.
int runChild(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    installAppTranslator(&app);
    QTextStream out(stdout);
    out.setCodec("UTF-8");
    out << getUiLanguageSetting() << '\n'
        << effectiveUiLanguage() << '\n'
        << QCoreApplication::translate("VantuLanguage", "跟随系统") << '\n';
    return 0;
}

} // namespace

class TestUiLanguage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;

    QString userIni() const
    {
        return m_root.filePath(QStringLiteral("data/") + QCoreApplication::applicationName()
                               + QStringLiteral("/config/userdata.ini"));
    }

    // Writes the stored choice as a user (or an older version) might have left it.
    void storeRaw(const QVariant &value)
    {
        QSettings file(userIni(), QSettings::IniFormat);
        file.setIniCodec("UTF-8");
        if (value.isValid()) {
            file.setValue(QStringLiteral("newsetting/uiLanguage"), value);
        } else {
            file.remove(QStringLiteral("newsetting/uiLanguage"));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        qputenv("HOME", m_root.path().toUtf8());
        qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_root.filePath(QStringLiteral("xdgconfig")).toUtf8());
        Config::instance();
    }

    void startUpChoosesTheLanguage_data()
    {
        QTest::addColumn<QVariant>("stored"); // invalid: no setting
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("effective");
        QTest::addColumn<QString>("followSystemText");

        const QString zh = QStringLiteral("zh_CN.UTF-8");
        const QString vi = QStringLiteral("vi_VN.UTF-8");
        const QString de = QStringLiteral("de_DE.UTF-8");
        const QString system = QStringLiteral("system");
        const QString chinese = QStringLiteral("跟随系统");
        const QString english = QStringLiteral("Follow system");
        const QString vietnamese = QStringLiteral("Theo hệ thống");
        QTest::newRow("nothing stored, Chinese system")
            << QVariant() << zh << system << QStringLiteral("zh_CN") << chinese;
        QTest::newRow("system, Vietnamese system")
            << QVariant(system) << vi << system << QStringLiteral("vi_VN") << vietnamese;
        QTest::newRow("system, German system")
            << QVariant(system) << de << system << QStringLiteral("en_US") << english;
        QTest::newRow("system, C locale") << QVariant(system) << QStringLiteral("C") << system
                                          << QStringLiteral("en_US") << english;
        QTest::newRow("empty means system")
            << QVariant(QString()) << vi << system << QStringLiteral("vi_VN") << vietnamese;
        QTest::newRow("spaces around a code")
            << QVariant(QStringLiteral("  en_US ")) << zh << QStringLiteral("en_US")
            << QStringLiteral("en_US") << english;
        QTest::newRow("explicit beats the system")
            << QVariant(QStringLiteral("vi_VN")) << de << QStringLiteral("vi_VN")
            << QStringLiteral("vi_VN") << vietnamese;
        QTest::newRow("unknown code")
            << QVariant(QStringLiteral("fr_FR")) << de << QStringLiteral("fr_FR")
            << QStringLiteral("zh_CN") << chinese;
        QTest::newRow("codes are case-sensitive")
            << QVariant(QStringLiteral("EN_US")) << de << QStringLiteral("EN_US")
            << QStringLiteral("zh_CN") << chinese;
    }

    void startUpChoosesTheLanguage()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, lang);
        QFETCH(QString, setting);
        QFETCH(QString, effective);
        QFETCH(QString, followSystemText);
        storeRaw(stored);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "QT_MESSAGE_PATTERN"}) {
            env.remove(QLatin1String(name));
        }
        env.insert(QStringLiteral("LANG"), lang);
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(childInstall)});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);

        const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n');
        QVERIFY2(lines.size() >= 3, qPrintable(lines.join('|')));
        QCOMPARE(lines.at(0), setting);
        QCOMPARE(lines.at(1), effective);
        QCOMPARE(lines.at(2), followSystemText);
        const QString log = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(log.contains(QStringLiteral("[i18n] language=%1 loaded=true").arg(effective)),
                 qPrintable(log));
    }

    void storingAChoice_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("stored");
        QTest::newRow("system") << QStringLiteral("system") << QStringLiteral("system");
        QTest::newRow("zh_CN") << QStringLiteral("zh_CN") << QStringLiteral("zh_CN");
        QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("en_US");
        QTest::newRow("vi_VN") << QStringLiteral("vi_VN") << QStringLiteral("vi_VN");
        QTest::newRow("capitals") << QStringLiteral("EN_US") << QStringLiteral("system");
        QTest::newRow("unknown") << QStringLiteral("fr_FR") << QStringLiteral("system");
        QTest::newRow("padded") << QStringLiteral(" en_US") << QStringLiteral("system");
    }

    void storingAChoice()
    {
        QFETCH(QString, code);
        QFETCH(QString, stored);
        QVERIFY(setUiLanguageSetting(code));
        QSettings file(userIni(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("newsetting/uiLanguage")).toString(), stored);
        QCOMPARE(getUiLanguageSetting(), stored);
    }

    void languageList()
    {
        QCOMPARE(supportedUiLanguages(),
                 QStringList({QStringLiteral("system"), QStringLiteral("zh_CN"),
                              QStringLiteral("en_US"), QStringLiteral("vi_VN")}));
        QVERIFY(!isSupportedUiLanguage(QStringLiteral("system")));
        QVERIFY(isSupportedUiLanguage(QStringLiteral("vi_VN")));
        QVERIFY(!isSupportedUiLanguage(QStringLiteral("vi")));
    }

    void displayNamesInEnglish_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("system") << QStringLiteral("system") << QStringLiteral("Follow system");
        QTest::newRow("zh_CN") << QStringLiteral("zh_CN") << QStringLiteral("Simplified Chinese");
        QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("English");
        QTest::newRow("vi_VN") << QStringLiteral("vi_VN") << QStringLiteral("Vietnamese");
        QTest::newRow("unknown") << QStringLiteral("de_DE") << QStringLiteral("English");
    }

    void displayNamesInEnglish()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QVERIFY(setUiLanguageSetting(QStringLiteral("en_US")));
        QTest::ignoreMessage(QtInfoMsg, "[i18n] language=en_US loaded=true");
        QVERIFY(installAppTranslator(QCoreApplication::instance()));
        QCOMPARE(uiLanguageDisplayName(code), name);
    }

    // A catalogue that cannot be loaded gives way to the Chinese one; without that as well
    // nothing is installed and the source texts show.
    void missingCatalogueFallsBackToChinese()
    {
        QVERIFY(setUiLanguageSetting(QStringLiteral("vi_VN")));
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString prefix = folder.path() + QLatin1Char('/');

        QTest::ignoreMessage(QtInfoMsg, "[i18n] language=zh_CN loaded=false");
        QVERIFY(!installAppTranslator(QCoreApplication::instance(), prefix));

        QVERIFY(
            QFile::copy(QStringLiteral(":/i18n/zh_CN.qm"), prefix + QStringLiteral("zh_CN.qm")));
        QTest::ignoreMessage(QtInfoMsg, "[i18n] language=zh_CN loaded=true");
        QVERIFY(installAppTranslator(QCoreApplication::instance(), prefix));
        QCOMPARE(QCoreApplication::translate("VantuLanguage", "跟随系统"),
                 QStringLiteral("跟随系统"));

        QVERIFY(!installAppTranslator(nullptr));
    }

    // Qt's standard buttons follow the interface language where the system has Qt's catalogue
    // of it; a language without one keeps Qt's English texts and the program's catalogue.
    void qtsOwnTextsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("followSystem");
        QTest::newRow("zh_CN") << "zh_CN"
                               << "确定"
                               << "跟随系统";
        QTest::newRow("en_US") << "en_US"
                               << "OK"
                               << "Follow system";
        QTest::newRow("vi_VN") << "vi_VN"
                               << "OK"
                               << "Theo hệ thống";
    }

    void qtsOwnTextsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, ok);
        QFETCH(QString, followSystem);
        QVERIFY(setUiLanguageSetting(language));
        QTest::ignoreMessage(
            QtInfoMsg, qPrintable(QStringLiteral("[i18n] language=%1 loaded=true").arg(language)));
        QVERIFY(installAppTranslator(QCoreApplication::instance()));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), ok);
        QCOMPARE(QCoreApplication::translate("VantuLanguage", "跟随系统"), followSystem);
    }

    // English counts take the singular for one and the plural otherwise; Chinese has one form.
    void countsInEnglishAgree_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("en one") << "en_US" << 1 << "Exiting: 1 device left to clean up";
        QTest::newRow("en two") << "en_US" << 2 << "Exiting: 2 devices left to clean up";
        QTest::newRow("en none") << "en_US" << 0 << "Exiting: 0 devices left to clean up";
        QTest::newRow("zh one") << "zh_CN" << 1 << "正在退出：剩余 1 台设备待清理";
        QTest::newRow("vi two") << "vi_VN" << 2 << "Đang thoát: còn 2 thiết bị chờ dọn dẹp";
    }

    void countsInEnglishAgree()
    {
        QFETCH(QString, language);
        QFETCH(int, count);
        QFETCH(QString, text);
        QVERIFY(setUiLanguageSetting(language));
        QTest::ignoreMessage(
            QtInfoMsg, qPrintable(QStringLiteral("[i18n] language=%1 loaded=true").arg(language)));
        QVERIFY(installAppTranslator(QCoreApplication::instance()));
        QCOMPARE(QCoreApplication::translate("mainwin", "正在退出：剩余 %n 台设备待清理", nullptr,
                                             count),
                 text);
    }

    // Switching to a language Qt has no catalogue for takes the earlier one away.
    void aMissingQtCatalogueLeavesQtsEnglish()
    {
        QVERIFY(installQtTranslator(QCoreApplication::instance(), QStringLiteral("zh_CN")));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        QTemporaryDir empty;
        QVERIFY(!installQtTranslator(QCoreApplication::instance(), QStringLiteral("zh_CN"),
                                     empty.path()));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QVERIFY(!installQtTranslator(nullptr, QStringLiteral("zh_CN")));
    }
};

int main(int argc, char *argv[])
{
    if (argc == 2 && qstrcmp(argv[1], childInstall) == 0) {
        return runChild(argc, argv);
    }
    QCoreApplication app(argc, argv);
    TestUiLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_uilanguage.moc"
