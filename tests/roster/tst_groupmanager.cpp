#include "roster/devicelist.h"
#include "roster/groupmanager.h"
#include "roster/groupnames.h"

#include "tests/views/messagecapture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList comboTexts(const QComboBox &combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// A roster in a folder of its own, with the group file beside it.
struct Fixture
{
    QTemporaryDir dir;
    DeviceList list {dir.filePath("dlist.db")};
    QComboBox combo;
    QString groupsPath = dir.filePath("gpdata.db");

    // Loads a roster of (serial, groups) and brings the listed serials online.
    void load(const QByteArray &json, const QStringList &online)
    {
        writeAll(list.path(), json);
        list.load();
        for (const QString &serial : online)
            list.setLinkStatus(serial, LinkOnline);
    }
};

} // namespace

class TestGroupManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { MessageCapture::install(); }
    void names_data();
    void names();
    void messyStoredListReadsBackFirstNameAlone();
    void addWritesEscapedIniAndRefuses();
    void renameAndRemove();
    void damagedFileIsMovedAside();
    void comboTextsAndSelection();
    void validatorOfThePrompt();
};

void TestGroupManager::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("8 characters") << u("一二三四五六七八") << true;
    QTest::newRow("9 characters") << u("一二三四五六七八九") << false;
    QTest::newRow("trimmed to 8") << u("  abcdefgh \t") << true;
    QTest::newRow("inner tab") << u("ab\tcd") << false;
    QTest::newRow("inner line feed") << u("ab\ncd") << false;
    QTest::newRow("inner carriage return") << u("ab\rcd") << false;
    QTest::newRow("all") << u("全部") << false;
    QTest::newRow("not grouped, padded") << u(" 未分组 ") << false;
    QTest::newRow("blank") << u("   ") << false;
    QTest::newRow("inner blank") << u("a b") << true;
}

void TestGroupManager::names()
{
    QFETCH(QString, name);
    QTEST(isValidGroupName(name), "valid");
}

void TestGroupManager::messyStoredListReadsBackFirstNameAlone()
{
    Fixture f;
    QVERIFY(writeAll(f.groupsPath,
                     "[Groups]\ngroupNames=\"  Team  \", team, \\x5168\\x90e8, \"\", "
                     "abcdefghi\n"));
    GroupManager manager(&f.list, f.groupsPath, &f.combo);
    QCOMPARE(manager.groupNames(), QStringList {"Team"});
}

void TestGroupManager::addWritesEscapedIniAndRefuses()
{
    Fixture f;
    GroupManager manager(&f.list, f.groupsPath, &f.combo);
    QVERIFY(manager.addGroup(u("测试")));
    QVERIFY(manager.addGroup(" ABC "));
    // On disk at once, with Qt's escapes for characters beyond Latin-1.
    QCOMPARE(readAll(f.groupsPath), QByteArray("[Groups]\ngroupNames=\\x6d4b\\x8bd5, ABC\n"));

    for (const QString &refused :
         {u("abc"), u("一二三四五六七八九"), u("全部"), u("a\tb"), u("测试 ")})
        QVERIFY2(!manager.addGroup(refused), qPrintable(refused));
    QCOMPARE(manager.groupNames(), (QStringList {u("测试"), "ABC"}));
    QCOMPARE(comboTexts(f.combo), (QStringList {u("全部"), u("未分组"), u("测试"), "ABC"}));
}

void TestGroupManager::renameAndRemove()
{
    Fixture f;
    GroupManager manager(&f.list, f.groupsPath, &f.combo);
    QVERIFY(manager.addGroup("ABC"));
    QVERIFY(manager.addGroup("xyz"));

    QVERIFY(!manager.renameGroup("ABC", "abc")); // case only: the new name exists
    QVERIFY(!manager.renameGroup("ABC", "XYZ"));
    QVERIFY(!manager.renameGroup("nope", "new"));
    QVERIFY(!manager.renameGroup("ABC", u("全部")));

    const QDateTime before = QFileInfo(f.groupsPath).lastModified();
    const QByteArray bytes = readAll(f.groupsPath);
    QTest::qWait(20);
    QVERIFY(manager.renameGroup(" ABC", "ABC "));
    QCOMPARE(QFileInfo(f.groupsPath).lastModified(), before);
    QCOMPARE(readAll(f.groupsPath), bytes);

    QVERIFY(manager.renameGroup("abc", "Team"));
    QCOMPARE(manager.groupNames(), (QStringList {"ABC", "xyz"})); // the stored name is exact
    QVERIFY(manager.renameGroup("ABC", "Team"));
    QCOMPARE(manager.groupNames(), (QStringList {"Team", "xyz"}));

    QVERIFY(!manager.removeGroup("nope", true));
    QVERIFY(!manager.removeGroup("", true));
    QVERIFY(manager.removeGroup(" TEAM ", false));
    QCOMPARE(manager.groupNames(), QStringList {"xyz"});
    QCOMPARE(readAll(f.groupsPath), QByteArray("[Groups]\ngroupNames=xyz\n"));
}

void TestGroupManager::damagedFileIsMovedAside()
{
    Fixture f;
    const QByteArray broken = "[Groups\ngroupNames=ABC\n";
    QVERIFY(writeAll(f.groupsPath, broken));
    MessageCapture::clear();
    GroupManager manager(&f.list, f.groupsPath, &f.combo);
    QCOMPARE(manager.groupNames(), QStringList());
    const QStringList aside = QDir(f.dir.path()).entryList({"gpdata.db.corrupt-*"});
    QCOMPARE(aside.size(), 1);
    QVERIFY(QRegularExpression("^gpdata\\.db\\.corrupt-\\d{8}-\\d{6}$")
                .match(aside.first())
                .hasMatch());
    QCOMPARE(readAll(f.dir.filePath(aside.first())), broken);
    QCOMPARE(MessageCapture::count(QtWarningMsg, "moved aside: " + f.groupsPath), 1);
    QVERIFY(manager.addGroup("New"));
    QCOMPARE(readAll(f.groupsPath), QByteArray("[Groups]\ngroupNames=New\n"));
}

void TestGroupManager::comboTextsAndSelection()
{
    Fixture f;
    QVERIFY(writeAll(f.groupsPath, "[Groups]\ngroupNames=ABC, Empty, Two\n"));
    // P1 in two groups counts once in the total; the offline P4 counts nowhere.
    f.load(R"([{"serial":"P1","groupname":["ABC","Two"]},{"serial":"P2"},)"
           R"({"serial":"P3","groupname":["Two"]},{"serial":"P4","groupname":["ABC"]}])",
           {"P1", "P2", "P3"});
    QCOMPARE(f.list.onlineCountInGroup("Two"), 2);
    GroupManager manager(&f.list, f.groupsPath, &f.combo);
    manager.refreshCombo();
    QCOMPARE(
        comboTexts(f.combo),
        (QStringList {u("全部(3台)"), u("未分组(1台)"), u("ABC(1台)"), "Empty", u("Two(2台)")}));
    QCOMPARE(f.combo.itemData(0).toString(), u("全部"));
    QCOMPARE(f.combo.itemData(1).toString(), u("未分组"));
    QCOMPARE(f.combo.itemData(4).toString(), u("Two"));

    // The selection follows the data, silently.
    QSignalSpy changes(&f.combo, qOverload<int>(&QComboBox::currentIndexChanged));
    f.combo.setCurrentIndex(4);
    changes.clear();
    f.list.setLinkStatus("P3", LinkOffline);
    manager.refreshCombo();
    QCOMPARE(f.combo.currentIndex(), 4);
    QCOMPARE(f.combo.currentText(), u("Two(1台)"));
    QVERIFY(manager.renameGroup("Two", "Three"));
    QCOMPARE(f.combo.currentIndex(), 0);
    QCOMPARE(changes.count(), 0);

    // Nothing online: bare texts.
    for (const char *serial : {"P1", "P2", "P3"})
        f.list.setLinkStatus(serial, LinkOffline);
    manager.refreshCombo();
    QCOMPARE(comboTexts(f.combo), (QStringList {u("全部"), u("未分组"), "ABC", "Empty", "Three"}));

    // A group name holding a place marker is shown as it is.
    QVERIFY(manager.addGroup("a%2"));
    bool saved = false;
    QVERIFY(f.list.moveToGroup({"P2"}, "a%2", nullptr, &saved));
    f.list.setLinkStatus("P2", LinkOnline);
    manager.refreshCombo();
    QCOMPARE(f.combo.itemText(5), u("a%2(1台)"));
}

void TestGroupManager::validatorOfThePrompt()
{
    QString out = "untouched";
    QVERIFY(!validateGroupNameInput(&out, {}));
    QVERIFY(!validateGroupNameInput(&out, {{"gpname", u("未分组")}}));
    QVERIFY(!validateGroupNameInput(&out, {{"other", "ABC"}}));
    QCOMPARE(out, QString("untouched"));
    QVERIFY(validateGroupNameInput(&out, {{"gpname", "  ABC  "}}));
    QCOMPARE(out, QString("ABC"));
}

QTEST_MAIN(TestGroupManager)
#include "tst_groupmanager.moc"
