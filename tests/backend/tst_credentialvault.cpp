// The credential vault: AES-256-GCM under a per-user key file that is checked before use.

#include "platform/credentialvault.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

QStringList asideFiles(const QString &folder)
{
    return QDir(folder).entryList({"credential.key.corrupt-*"}, QDir::Files | QDir::System);
}

} // namespace

class TestCredentialVault : public QObject
{
    Q_OBJECT

private slots:
    void roundTripMakesPrivateKey()
    {
        QTemporaryDir root;
        const QString folder = root.filePath("vault");
        CredentialVault vault(folder);
        const QString secret = QStringLiteral("fbm-令牌-0123");
        const CredentialVault::Result sealed = vault.protect(secret);
        QVERIFY2(sealed.ok, qPrintable(sealed.error));
        QVERIFY(sealed.text.startsWith("lkey1:"));
        QVERIFY(!sealed.text.contains(secret));
        const CredentialVault::Result opened = vault.unprotect(sealed.text);
        QVERIFY2(opened.ok, qPrintable(opened.error));
        QCOMPARE(opened.text, secret);

        QCOMPARE(modeOf(folder), mode_t(0700));
        QCOMPARE(modeOf(vault.keyPath()), mode_t(0600));
        QCOMPARE(QFileInfo(vault.keyPath()).size(), qint64(CredentialVault::keyBytes));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary

        // An empty value is a value too; a second vault over the folder shares the key.
        const CredentialVault::Result empty = vault.protect(QString());
        QVERIFY(empty.ok);
        CredentialVault again(folder);
        QCOMPARE(again.unprotect(empty.text).text, QString());
        QVERIFY(again.unprotect(empty.text).ok);
        QCOMPARE(again.unprotect(sealed.text).text, secret);
    }

    void blobsOfOneValueDiffer()
    {
        QTemporaryDir root;
        CredentialVault vault(root.filePath("vault"));
        const QString first = vault.protect("same").text;
        const QString second = vault.protect("same").text;
        QVERIFY(!first.isEmpty());
        QVERIFY(first != second);
    }

    void tamperingFails_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("failure");
        QTest::newRow("flipped ciphertext byte")
            << "flip-cipher" << int(CredentialVault::Failure::AuthenticationFailed);
        QTest::newRow("flipped tag byte")
            << "flip-tag" << int(CredentialVault::Failure::AuthenticationFailed);
        QTest::newRow("another description")
            << "description" << int(CredentialVault::Failure::AuthenticationFailed);
        QTest::newRow("another key")
            << "key" << int(CredentialVault::Failure::AuthenticationFailed);
        QTest::newRow("too short") << "short" << int(CredentialVault::Failure::Malformed);
        QTest::newRow("not Base64") << "garbage" << int(CredentialVault::Failure::Malformed);
        QTest::newRow("no prefix") << "prefix" << int(CredentialVault::Failure::NotProtectedForm);
    }

    void tamperingFails()
    {
        QFETCH(QString, change);
        QFETCH(int, failure);
        QTemporaryDir root;
        CredentialVault vault(root.filePath("vault"));
        const QString sealed = vault.protect("a token of some length").text;
        QByteArray bytes = QByteArray::fromBase64(sealed.mid(6).toLatin1());
        QString stored = sealed;
        QString description = CredentialVault::defaultDescription;
        CredentialVault other(root.filePath("other"));
        CredentialVault *reader = &vault;
        if (change == "flip-cipher" || change == "flip-tag") {
            const int at = change == "flip-cipher" ? CredentialVault::nonceBytes : bytes.size() - 1;
            bytes[at] = char(bytes[at] ^ 0x01);
            stored = "lkey1:" + QString::fromLatin1(bytes.toBase64());
        } else if (change == "description") {
            description = "Another description";
        } else if (change == "key") {
            QVERIFY(other.protect("x").ok); // makes the other key
            reader = &other;
        } else if (change == "short") {
            stored = "lkey1:" + QString::fromLatin1(bytes.left(20).toBase64());
        } else if (change == "garbage") {
            stored = "lkey1:***";
        } else {
            stored = sealed.mid(6);
        }
        const CredentialVault::Result result = reader->unprotect(stored, description);
        QVERIFY(!result.ok);
        QCOMPARE(int(result.failure), failure);
        QVERIFY(result.text.isEmpty());
    }

    void unsafeKeyIsMovedAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("readable by others") << "0644";
        QTest::newRow("writable by group") << "0620";
        QTest::newRow("symbolic link") << "symlink";
        QTest::newRow("wrong length") << "short";
        QTest::newRow("another user's") << "owner";
    }

    void unsafeKeyIsMovedAside()
    {
        QFETCH(QString, kind);
        QTemporaryDir root;
        const QString folder = root.filePath("vault");
        CredentialVault first(folder);
        const QString sealed = first.protect("secret").text;
        QVERIFY(!sealed.isEmpty());
        const QString key = first.keyPath();
        QFile keyFile(key);
        if (kind == "0644" || kind == "0620") {
            QVERIFY(::chmod(QFile::encodeName(key).constData(), kind.toUInt(nullptr, 8)) == 0);
        } else if (kind == "symlink") {
            QVERIFY(QFile::rename(key, root.filePath("elsewhere.key")));
            QVERIFY(QFile::link(root.filePath("elsewhere.key"), key));
        } else if (kind == "owner") {
            if (::geteuid() != 0) {
                QSKIP("only root can give the key to another user");
            }
            QVERIFY(::chown(QFile::encodeName(key).constData(), 12345, gid_t(-1)) == 0);
        } else {
            QVERIFY(keyFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
            keyFile.write("short");
            keyFile.close();
        }

        CredentialVault second(folder);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Credential key unusable"));
        const CredentialVault::Result result = second.unprotect(sealed);
        QVERIFY(!result.ok);
        QCOMPARE(int(result.failure), int(CredentialVault::Failure::AuthenticationFailed));
        QCOMPARE(asideFiles(folder).size(), 1);
        QVERIFY(QRegularExpression("^credential\\.key\\.corrupt-\\d{8}-\\d{6}$")
                    .match(asideFiles(folder).first())
                    .hasMatch());
        QVERIFY(!QFileInfo(key).isSymLink());
        QCOMPARE(modeOf(key), mode_t(0600));
        QVERIFY(second.unprotect(second.protect("fresh").text).ok);
        if (kind == "symlink") {
            QVERIFY(QFile::exists(root.filePath("elsewhere.key"))); // the target is not touched
        }
    }

    void missingFolderFailsDistinctly()
    {
        CredentialVault nowhere {QString()};
        const CredentialVault::Result result = nowhere.protect("x");
        QVERIFY(!result.ok);
        QCOMPARE(int(result.failure), int(CredentialVault::Failure::KeyUnavailable));
        QVERIFY(result.text.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCredentialVault)
#include "tst_credentialvault.moc"
