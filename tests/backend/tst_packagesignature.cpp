// The package signature layer: Ed25519 and SHA-256 over a file mapped from its descriptor, the
// private folder, and how a release's signature text, digest and file name are read.

#include "backend/updatekey.h"
#include "backend/updaterelease.h"
#include "platform/packagesignature.h"
#include "platform/privatefolder.h"
#include "tests/support/testsigningkey.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray package = "#!/bin/sh\necho package\n";

QString digestOf(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

QJsonObject releaseWith(const QString &url, const QString &digest, const QString &signature)
{
    return {{"version", "2.0.0"},
            {"package_url", url},
            {"package_sha256", digest},
            {"package_signature", signature}};
}

} // namespace

class TestPackageSignature : public QObject
{
    Q_OBJECT

private slots:
    void signatureOverMappedFile()
    {
        TestSigningKey key;
        TestSigningKey otherKey;
        QVERIFY(key.isValid() && otherKey.isValid());
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath("p.bin"));
        const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT, 0600);
        QVERIFY(descriptor >= 0);
        QCOMPARE(::write(descriptor, package.constData(), std::size_t(package.size())),
                 ssize_t(package.size()));
        {
            const MappedFile mapped(descriptor);
            QVERIFY2(mapped.isValid(), qPrintable(mapped.errorString()));
            QCOMPARE(mapped.size(), std::size_t(package.size()));
            QCOMPARE(QString::fromLatin1(packagesignature::sha256Hex(mapped.data(), mapped.size())),
                     digestOf(package));
            const QByteArray signature = key.sign(package);
            QVERIFY(packagesignature::verifyEd25519(key.publicKey(), signature, mapped.data(),
                                                    mapped.size()));
            QVERIFY(!packagesignature::verifyEd25519(otherKey.publicKey(), signature, mapped.data(),
                                                     mapped.size()));
            QVERIFY(!packagesignature::verifyEd25519(key.publicKey(), signature.left(63),
                                                     mapped.data(), mapped.size()));
            QVERIFY(!packagesignature::verifyEd25519(QByteArray(), signature, mapped.data(),
                                                     mapped.size()));
        }
        // One changed byte on disk, seen through the same descriptor.
        QCOMPARE(::pwrite(descriptor, "X", 1, 3), ssize_t(1));
        const MappedFile changed(descriptor);
        QVERIFY(!packagesignature::verifyEd25519(key.publicKey(), key.sign(package), changed.data(),
                                                 changed.size()));
        ::close(descriptor);

        // An empty file maps to no bytes and still has a digest and a signature.
        const QByteArray emptyPath = QFile::encodeName(dir.filePath("empty"));
        const int empty = ::open(emptyPath.constData(), O_RDWR | O_CREAT, 0600);
        const MappedFile none(empty);
        QVERIFY(none.isValid());
        QCOMPARE(none.size(), std::size_t(0));
        QCOMPARE(QString::fromLatin1(packagesignature::sha256Hex(none.data(), 0)),
                 digestOf(QByteArray()));
        QVERIFY(packagesignature::verifyEd25519(key.publicKey(), key.sign(QByteArray()),
                                                none.data(), 0));
        ::close(empty);
    }

    void releaseForms_data()
    {
        QTest::addColumn<QJsonObject>("release");
        QTest::addColumn<int>("failure");
        TestSigningKey key;
        const QString digest = digestOf(package);
        const QString url = "https://cdn.example/v/vantu.AppImage";
        const QString signature = key.signatureText(package);
        using F = UpdatePackageSpec::Failure;
        QTest::newRow("good") << releaseWith(url, digest, signature) << int(F::None);
        QTest::newRow("capital digest and prefix")
            << releaseWith(" " + url + " ", digest.toUpper(),
                           " ED25519:" + signature.mid(8) + ";SHA256:" + digest.toUpper())
            << int(F::None);
        QTest::newRow("http") << releaseWith("http://cdn.example/v.bin", digest, signature)
                              << int(F::NotHttps);
        QTest::newRow("not a url")
            << releaseWith("https//x", digest, signature) << int(F::NotHttps);
        QTest::newRow("63 digits")
            << releaseWith(url, digest.left(63), signature) << int(F::BadDigest);
        QTest::newRow("authenticode")
            << releaseWith(url, digest, "authenticode") << int(F::BadSignature);
        QTest::newRow("bare sha256")
            << releaseWith(url, digest, "sha256:" + digest) << int(F::BadSignature);
        QTest::newRow("short signature")
            << releaseWith(url, digest, "ed25519:" + QString(key.sign(package).left(63).toBase64()))
            << int(F::BadSignature);
        QTest::newRow("not base64")
            << releaseWith(url, digest, "ed25519:@@" + signature.mid(10)) << int(F::BadSignature);
        QTest::newRow("second part not sha256")
            << releaseWith(url, digest, signature + ";md5:00") << int(F::BadSignature);
    }

    void releaseForms()
    {
        QFETCH(QJsonObject, release);
        QFETCH(int, failure);
        const UpdatePackageSpec spec = UpdatePackageSpec::fromRelease(release);
        QCOMPARE(int(spec.failure), failure);
        if (spec.ok()) {
            QCOMPARE(spec.sha256, digestOf(package).toLatin1());
            QCOMPARE(spec.signature.size(), packagesignature::signatureBytes);
            QCOMPARE(spec.fileName, QString("Vantu-2.0.0.AppImage"));
        }
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("executable");
        QTest::newRow("capital suffix") << "1.0"
                                        << "https://c.example/a/Setup.RUN"
                                        << "Vantu-1.0.RUN" << true;
        QTest::newRow("appimage any case") << "1.0"
                                           << "https://c.example/a/v.appimage?x=1"
                                           << "Vantu-1.0.appimage" << true;
        QTest::newRow("no suffix") << "1.0"
                                   << "https://c.example/a/pkg"
                                   << "Vantu-1.0.download" << false;
        QTest::newRow("deb") << "1.0"
                             << "https://c.example/v.deb"
                             << "Vantu-1.0.deb" << false;
        QTest::newRow("slashes in version") << "1/2\\3"
                                            << "https://c.example/v%2Ebin"
                                            << "Vantu-1_2_3.bin" << false;
    }

    void fileNames()
    {
        QFETCH(QString, version);
        QFETCH(QString, url);
        QFETCH(QString, fileName);
        QFETCH(bool, executable);
        const QString name = UpdatePackageSpec::packageFileName(version, QUrl(url));
        QCOMPARE(name, fileName);
        QVERIFY(PrivateFolder::isPlainName(name));
        QCOMPARE(UpdatePackageSpec::isExecutablePackage(name), executable);
    }

    void builtInKey()
    {
        TestSigningKey key;
        QCOMPARE(updatekey::decodePublicKey(QString(key.publicKey().toBase64())), key.publicKey());
        QVERIFY(updatekey::decodePublicKey("").isEmpty());
        QVERIFY(updatekey::decodePublicKey(QString(key.publicKey().left(31).toBase64())).isEmpty());
        QVERIFY(updatekey::decodePublicKey("not*base64").isEmpty());
        QVERIFY(updatekey::defaultFolder().endsWith("/updates"));
    }

    void privateFolder()
    {
        QTemporaryDir dir;
        PrivateFolder folder;
        QString error;
        QVERIFY2(folder.open(dir.filePath("cache/updates"), &error), qPrintable(error));
        struct stat info = {};
        QCOMPARE(::lstat(QFile::encodeName(folder.path()).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0700));

        const int descriptor = folder.createFile("a.bin", &error);
        QVERIFY2(descriptor >= 0, qPrintable(error));
        QCOMPARE(::fstat(descriptor, &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        ::close(descriptor);
        QVERIFY(folder.openFile("a.bin", &error) >= 0);

        // A symbolic link planted under the file's name is neither followed nor opened.
        QVERIFY(QFile::link(dir.filePath("elsewhere"), folder.filePath("b.bin")));
        QVERIFY(folder.openFile("b.bin", &error) < 0);
        const int replaced = folder.createFile("b.bin", &error);
        QVERIFY(replaced >= 0);
        ::close(replaced);
        QVERIFY(!QFileInfo::exists(dir.filePath("elsewhere")));
        QVERIFY(folder.createFile("../c.bin", &error) < 0);

        // Group or others may reach it: refused, not repaired.
        QVERIFY(QFile::setPermissions(folder.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                          | QFile::ExeGroup));
        PrivateFolder again;
        QVERIFY(!again.open(folder.path(), &error));
        QVERIFY(error.contains("not a private folder"));
    }
};

QTEST_GUILESS_MAIN(TestPackageSignature)
#include "tst_packagesignature.moc"
