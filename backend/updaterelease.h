#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

// What a release object ("latest_release") asks to be downloaded, read and checked before any
// byte is fetched.
//
// "package_signature" must be "ed25519:<Base64 of the 64-byte signature over the package>",
// optionally followed by ";sha256:<hex>", which must then equal the package's digest too.
// Prefixes are compared ignoring case. Any other form ("authenticode", a bare "sha256:") is
// refused: a package is only ever accepted when the maker's pinned key signed it.
struct UpdatePackageSpec
{
    enum class Failure { None, NotHttps, BadDigest, BadSignature };

    Failure failure = Failure::None;
    QString version;
    QUrl url;
    QByteArray sha256; // 64 lower-case hexadecimal digits
    QByteArray signature; // the 64 signature bytes
    QByteArray signedSha256; // the ";sha256:" part in lower case, empty when absent
    QString fileName; // "Vantu-" + version + extension

    bool ok() const { return failure == Failure::None; }

    static UpdatePackageSpec fromRelease(const QJsonObject &release);

    // "Vantu-" + version ("/" and "\" as "_") + "." + the suffix of the URL's last path segment,
    // or ".download" when it has none.
    static QString packageFileName(const QString &version, const QUrl &url);

    // A suffix "AppImage" or "run" (any case): the file is made executable and started.
    static bool isExecutablePackage(const QString &fileName);
};
