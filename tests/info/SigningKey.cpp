/*
 * Wraps an OpenSSL Ed25519 key held behind an opaque pointer: made at construction, freed at
 * destruction, and used to export the raw public half and to sign.
 */
#include "SigningKey.h"

#include <QByteArray>

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace kalv::test
{

SigningKey::SigningKey()
{
    // Throws rather than keep a null key, so every later call has a key to cast.
    m_key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (!m_key)
        throw std::runtime_error("no Ed25519 key made");
}

SigningKey::~SigningKey()
{
    EVP_PKEY_free(static_cast<EVP_PKEY*>(m_key));
}

std::string SigningKey::publicKeyBase64() const
{
    unsigned char raw[32];
    size_t length = sizeof raw;
    // Any failure, or a length other than 32, gives an empty string instead of a throw.
    if (EVP_PKEY_get_raw_public_key(static_cast<EVP_PKEY*>(m_key), raw, &length) != 1 || length != sizeof raw)
        return {};
    return QByteArray(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(length)).toBase64().toStdString();
}

std::string SigningKey::sign(std::string_view bytes) const
{
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::string signature(64, '\0');
    size_t length = signature.size();
    // Ed25519 takes no separate digest and signs in one call, so the init passes null for the
    // digest and EVP_DigestSign gets the whole message at once.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(m_key)) != 1
        || EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
               reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())
            != 1)
        throw std::runtime_error("signing failed");
    signature.resize(length);
    return signature;
}

} // namespace kalv::test
