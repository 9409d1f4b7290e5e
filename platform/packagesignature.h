#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

// The bytes of an open regular file, mapped read-only from its descriptor, so that a package is
// checked exactly as it lies on disk (no path is looked up again). The descriptor stays the
// caller's; the mapping ends with the object. An empty file maps to no bytes and is valid.
class MappedFile
{
public:
    explicit MappedFile(int descriptor);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    bool isValid() const { return m_valid; }
    QString errorString() const { return m_error; }
    const unsigned char *data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    const unsigned char *m_data = nullptr;
    std::size_t m_size = 0;
    bool m_valid = false;
    QString m_error;
};

// Ed25519 and SHA-256 over whole packages, through OpenSSL.
namespace packagesignature {

constexpr int publicKeyBytes = 32;
constexpr int signatureBytes = 64;

// Lower-case hexadecimal SHA-256 of the bytes.
QByteArray sha256Hex(const unsigned char *data, std::size_t size);

// True when the signature is a valid Ed25519 signature of the bytes under the raw 32-byte
// public key. A key or signature of the wrong length fails.
bool verifyEd25519(const QByteArray &publicKey, const QByteArray &signature,
                   const unsigned char *data, std::size_t size);

} // namespace packagesignature
