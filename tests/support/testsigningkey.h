#pragma once

// An Ed25519 key pair for a test, made at run time with OpenSSL (or read from a PEM file the
// test's build made); signs whole byte arrays the way update packages are signed.

#include <QByteArray>
#include <QString>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>

class TestSigningKey
{
public:
    TestSigningKey()
    {
        EVP_PKEY_CTX *context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        if (context && EVP_PKEY_keygen_init(context) == 1) {
            EVP_PKEY_keygen(context, &m_key);
        }
        EVP_PKEY_CTX_free(context);
        readPublicKey();
    }

    // The key pair of a PEM file (openssl genpkey -algorithm ed25519).
    explicit TestSigningKey(const char *pemPath)
    {
        if (std::FILE *file = std::fopen(pemPath, "r")) {
            m_key = PEM_read_PrivateKey(file, nullptr, nullptr, nullptr);
            std::fclose(file);
        }
        readPublicKey();
    }

    ~TestSigningKey() { EVP_PKEY_free(m_key); }
    TestSigningKey(const TestSigningKey &) = delete;
    TestSigningKey &operator=(const TestSigningKey &) = delete;

    bool isValid() const { return m_publicKey.size() == 32; }
    QByteArray publicKey() const { return m_publicKey; }

    QByteArray sign(const QByteArray &data) const
    {
        EVP_MD_CTX *context = EVP_MD_CTX_new();
        QByteArray signature(64, '\0');
        std::size_t length = std::size_t(signature.size());
        const bool ok = context
            && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key) == 1
            && EVP_DigestSign(context, reinterpret_cast<unsigned char *>(signature.data()), &length,
                              reinterpret_cast<const unsigned char *>(data.constData()),
                              std::size_t(data.size()))
                == 1;
        EVP_MD_CTX_free(context);
        return ok ? signature.left(int(length)) : QByteArray();
    }

    // The release's "package_signature" text for these bytes.
    QString signatureText(const QByteArray &data) const
    {
        return QStringLiteral("ed25519:") + QString::fromLatin1(sign(data).toBase64());
    }

private:
    void readPublicKey()
    {
        std::size_t length = 32;
        QByteArray raw(int(length), '\0');
        if (m_key
            && EVP_PKEY_get_raw_public_key(m_key, reinterpret_cast<unsigned char *>(raw.data()),
                                           &length)
                == 1) {
            m_publicKey = raw.left(int(length));
        }
    }

    EVP_PKEY *m_key = nullptr;
    QByteArray m_publicKey;
};
