#pragma once

#include <QByteArray>
#include <QString>

// Which key signs update packages, and where they are downloaded.
namespace updatekey {

// The raw 32-byte Ed25519 key of a Base64 text; empty when the text is empty or not exactly
// such a key.
QByteArray decodePublicKey(const QString &base64);

// The key the program pins: its entry point installs its build setting VANTU_UPDATE_PUBLIC_KEY
// once, before BackendClient::instance. Until then, and when the setting is empty or malformed,
// the key is empty and every update is refused.
void installBuiltInPublicKey(const QString &base64);
QByteArray builtInPublicKey();

// "<cache location>/updates".
QString defaultFolder();

} // namespace updatekey
