/*
 * Checks the updater against its detached Ed25519 signature with OpenSSL's one-shot verify.
 * decodePublicKey turns the configured base64 text into the 32 raw key bytes.
 * verifyUpdaterSignature runs cheap size checks before any OpenSSL call and maps every failure to
 * a SignatureCheck.
 */
#include "info/UpdaterSignature.h"

#include <QByteArray>

#include <openssl/evp.h>

#include <memory>

namespace kalv
{
namespace
{

constexpr size_t KeyBytes = 32;
constexpr size_t SignatureBytes = 64;

} // namespace

std::string decodePublicKey(const std::string& keyBase64)
{
    const auto decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromStdString(keyBase64).trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    // The text is trimmed of whitespace first; invalid base64, or a length other than 32, gives
    // the empty result.
    if (!decoded || decoded.decoded.size() != static_cast<qsizetype>(KeyBytes))
        return {};
    return decoded.decoded.toStdString();
}

SignatureCheck verifyUpdaterSignature(std::string_view body, std::string_view signature, const std::string& keyBase64)
{
    // Empty or whitespace-only text counts as no key; any other undecodable text counts as a bad
    // key.
    if (keyBase64.find_first_not_of(" \t\r\n") == std::string::npos)
        return SignatureCheck::NoKey;
    const std::string key = decodePublicKey(keyBase64);
    if (key.empty())
        return SignatureCheck::BadKey;
    if (signature.size() != SignatureBytes)
        return SignatureCheck::BadSignature;

    // The owning pointers free the key and the context on every return below.
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> publicKey(
        EVP_PKEY_new_raw_public_key(
            EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key.data()), key.size()),
        EVP_PKEY_free);
    if (!publicKey)
        return SignatureCheck::BadKey;
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1)
        return SignatureCheck::BadSignature;
    // Ed25519 signs the message whole, in one call.
    const int verified = EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
        signature.size(), reinterpret_cast<const unsigned char*>(body.data()), body.size());
    return verified == 1 ? SignatureCheck::Valid : SignatureCheck::BadSignature;
}

} // namespace kalv
