#pragma once

#include <QByteArray>
#include <QString>

// Which key signs update packages, and where they are downloaded.
namespace updatekey {

// The raw 32-byte Ed25519 key of a Base64 text; empty when the text is empty or not exactly
// such a key.
QByteArray decodePublicKey(const QString &base64);

// The build setting VANTU_UPDATE_PUBLIC_KEY, decoded; empty (no update accepted) when unset.
QByteArray builtInPublicKey();

// "<cache location>/updates".
QString defaultFolder();

} // namespace updatekey
