#include "app/config.h"
#include "core/session/settingsstore.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The theme mode kept in userdata.ini through the settings store, from one start to the next.
class TestThemeStartup : public QObject
{
    Q_OBJECT

    QScopedPointer<QTemporaryDir> m_root;

    QString userIni() const
    {
        return m_root->filePath(QStringLiteral("data/") + QCoreApplication::applicationName()
                                + QStringLiteral("/config/userdata.ini"));
    }

private Q_SLOTS:
    void init()
    {
        m_root.reset(new QTemporaryDir);
        QVERIFY(m_root->isValid());
        qputenv("HOME", m_root->path().toUtf8());
        qputenv("XDG_DATA_HOME", m_root->filePath(QStringLiteral("data")).toUtf8());
    }

    void cleanup() { lmc::installSettingsStore(nullptr); }

    void modeIsRestoredAtTheNextStart()
    {
        {
            Config config;
            lmc::installSettingsStore(&config);
            WorkbenchTheme theme;
            theme.install();
            QCOMPARE(theme.mode(), WorkbenchTheme::Light);
            theme.applyMode(WorkbenchTheme::Dark, true);
            lmc::installSettingsStore(nullptr);
        }
        QSettings file(userIni(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("newsetting/appearance/themeMode")).toString(),
                 QStringLiteral("dark"));

        Config restarted;
        lmc::installSettingsStore(&restarted);
        WorkbenchTheme theme;
        theme.install();
        QCOMPARE(theme.mode(), WorkbenchTheme::Dark);
        QCOMPARE(qApp->property("themeMode").toString(), QStringLiteral("dark"));
        theme.applyMode(WorkbenchTheme::Light);
    }

    void unwritableSettingsAreReported()
    {
        QVERIFY(QDir().mkpath(userIni()));
        Config config;
        lmc::installSettingsStore(&config);
        WorkbenchTheme theme;
        QSignalSpy failed(&theme, &WorkbenchTheme::persistenceError);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to persist setting"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("无法写入配置文件"));
        theme.applyMode(WorkbenchTheme::Dark, true);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(theme.mode(), WorkbenchTheme::Dark);
        theme.applyMode(WorkbenchTheme::Light);
    }
};

QTEST_MAIN(TestThemeStartup)
#include "tst_themestartup.moc"
