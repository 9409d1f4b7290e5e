#include "platform/packagesignature.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>

namespace {

struct KeyDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct DigestContextDeleter
{
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

} // namespace

MappedFile::MappedFile(int descriptor)
{
    struct stat info = {};
    if (::fstat(descriptor, &info) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        m_error = QStringLiteral("not a regular file");
        return;
    }
    m_size = std::size_t(info.st_size);
    if (m_size > 0) {
        void *address = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (address == MAP_FAILED) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            m_size = 0;
            return;
        }
        m_data = static_cast<const unsigned char *>(address);
    }
    m_valid = true;
}

MappedFile::~MappedFile()
{
    if (m_data) {
        ::munmap(const_cast<unsigned char *>(m_data), m_size);
    }
}

namespace packagesignature {

QByteArray sha256Hex(const unsigned char *data, std::size_t size)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    static const unsigned char empty = 0;
    if (EVP_Digest(data ? data : &empty, size, digest, &length, EVP_sha256(), nullptr) != 1) {
        return QByteArray();
    }
    return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}

bool verifyEd25519(const QByteArray &publicKey, const QByteArray &signature,
                   const unsigned char *data, std::size_t size)
{
    if (publicKey.size() != publicKeyBytes || signature.size() != signatureBytes) {
        return false;
    }
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(publicKey.constData()),
        std::size_t(publicKey.size())));
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    if (!key || !context
        || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        return false;
    }
    static const unsigned char empty = 0;
    // Ed25519 signs the message as a whole: one call over all the bytes.
    return EVP_DigestVerify(context.get(),
                            reinterpret_cast<const unsigned char *>(signature.constData()),
                            std::size_t(signature.size()), data ? data : &empty, size)
        == 1;
}

} // namespace packagesignature
