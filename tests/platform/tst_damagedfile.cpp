// Moving a file the program could not use aside: the names it takes, the names it never
// replaces, and what stays when it cannot move.

#include "platform/damagedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDateTime stamp(QDate(2026, 3, 4), QTime(5, 6, 7));
const QString stampedSuffix = QStringLiteral(".corrupt-20260304-050607");

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The aside name with the given suffix (0: none).
QString asideName(const QString &path, int suffix)
{
    return path + stampedSuffix + (suffix == 0 ? QString() : QStringLiteral("-%1").arg(suffix));
}

} // namespace

class TestDamagedFile : public QObject
{
    Q_OBJECT

private slots:
    void takesTheFirstFreeName_data()
    {
        QTest::addColumn<int>("takenCount"); // names already there, from the plain one on
        QTest::addColumn<bool>("danglingLinks"); // taken by links to nothing, not files
        QTest::addColumn<int>("expectedSuffix"); // -1: not moved
        QTest::newRow("all free") << 0 << false << 0;
        QTest::newRow("plain taken") << 1 << false << 1;
        QTest::newRow("plain taken by a dangling link") << 1 << true << 1;
        QTest::newRow("all but the last taken")
            << DamagedFile::maxSuffix << false << DamagedFile::maxSuffix;
        QTest::newRow("all taken") << DamagedFile::maxSuffix + 1 << false << -1;
        QTest::newRow("all taken by dangling links") << DamagedFile::maxSuffix + 1 << true << -1;
    }

    void takesTheFirstFreeName()
    {
        QFETCH(int, takenCount);
        QFETCH(bool, danglingLinks);
        QFETCH(int, expectedSuffix);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.db"));
        const QByteArray damaged("{\"x\":");
        QVERIFY(writeFile(path, damaged));
        for (int suffix = 0; suffix < takenCount; ++suffix) {
            const QString name = asideName(path, suffix);
            QVERIFY(danglingLinks ? QFile::link(dir.filePath(QStringLiteral("nothing")), name)
                                  : writeFile(name, "blocker"));
        }

        const DamagedFile::Result result = DamagedFile::moveAside(path, stamp);

        QCOMPARE(result.moved, expectedSuffix >= 0);
        if (result.moved) {
            QVERIFY(result.error.isEmpty());
            QCOMPARE(result.asidePath, asideName(path, expectedSuffix));
            QCOMPARE(readFile(result.asidePath), damaged);
            QVERIFY(!QFileInfo::exists(path));
        } else {
            QCOMPARE(result.error, QStringLiteral("every name for moving it aside is taken"));
            QCOMPARE(readFile(path), damaged);
        }
        // What was there before is untouched.
        for (int suffix = 0; suffix < takenCount; ++suffix) {
            const QFileInfo taken(asideName(path, suffix));
            if (danglingLinks)
                QVERIFY(taken.isSymLink());
            else
                QCOMPARE(readFile(taken.filePath()), QByteArray("blocker"));
        }
    }

    void movesALinkNotItsTarget_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("to a file") << false;
        QTest::newRow("to nothing") << true;
    }

    void movesALinkNotItsTarget()
    {
        QFETCH(bool, dangling);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("elsewhere"));
        if (!dangling)
            QVERIFY(writeFile(target, "target"));
        const QString path = dir.filePath(QStringLiteral("data.db"));
        QVERIFY(QFile::link(target, path));

        const DamagedFile::Result result = DamagedFile::moveAside(path, stamp);

        QVERIFY2(result.moved, qPrintable(result.error));
        QVERIFY(QFileInfo(result.asidePath).isSymLink());
        QCOMPARE(QFileInfo(result.asidePath).symLinkTarget(), target);
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(QFileInfo::exists(target), !dangling);
    }

    void aFailedMoveLeavesTheFileInPlace()
    {
        // A name so long that no aside name fits beside it, so the move fails for any user.
        QTemporaryDir dir;
        const QString path = dir.filePath(QString(240, QLatin1Char('c')));
        QVERIFY(writeFile(path, "damaged"));

        const DamagedFile::Result result = DamagedFile::moveAside(path, stamp);

        QVERIFY(!result.moved);
        QVERIFY(result.asidePath.isEmpty());
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(readFile(path), QByteArray("damaged"));
        QCOMPARE(QDir(dir.path())
                     .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                     .size(),
                 1);
    }

    void aMissingFileIsAnError()
    {
        QTemporaryDir dir;
        const DamagedFile::Result result =
            DamagedFile::moveAside(dir.filePath(QStringLiteral("absent")), stamp);
        QVERIFY(!result.moved);
        QVERIFY(!result.error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDamagedFile)
#include "tst_damagedfile.moc"
