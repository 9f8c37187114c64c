/*
 * Checks verifyUpdaterSignature and decodePublicKey with keys made by test::SigningKey. One table
 * maps each body, signature and base64 key to a SignatureCheck. Key problems give NoKey or BadKey,
 * and any mismatch in bytes or signature gives BadSignature. A second test pins the decoded public
 * key to the raw 32 bytes the base64 text encodes.
 */
#include "SigningKey.h"
#include "info/UpdaterSignature.h"
#include "support/TestSupport.h"

#include <QByteArray>

#include <gtest/gtest.h>

using namespace kalv;

namespace
{

TEST(UpdaterSignatureTest, OnlyTheKeysOwnSignatureOverTheSameBytesIsValid)
{
    const test::SigningKey publisher;
    const test::SigningKey stranger;
    const std::string body = test::randomBytes(5000, 12);
    const std::string signature = publisher.sign(body);
    // Signatures are 64 raw bytes; the 63-byte row and the base64-text row both depend on that
    // length.
    ASSERT_EQ(signature.size(), 64u);
    std::string tampered = body;
    // One flipped bit in the body, or in the signature, must each be enough to fail verification.
    tampered[4321] ^= 0x01;
    std::string flipped = signature;
    flipped[10] ^= 0x40;

    struct Case {
        const char* what;
        std::string body;
        std::string signature;
        std::string key;
        SignatureCheck expected;
    };
    // Blanks around the key are tolerated, and a key of blanks alone counts as absent (NoKey), not
    // malformed; text that decodes to 31 or 33 bytes is BadKey.
    const Case cases[] = {
        { "good", body, signature, publisher.publicKeyBase64(), SignatureCheck::Valid },
        { "key with blanks around it", body, signature, "  " + publisher.publicKeyBase64() + "\n",
            SignatureCheck::Valid },
        { "tampered body", tampered, signature, publisher.publicKeyBase64(), SignatureCheck::BadSignature },
        { "one more byte", body + "x", signature, publisher.publicKeyBase64(), SignatureCheck::BadSignature },
        { "damaged signature", body, flipped, publisher.publicKeyBase64(), SignatureCheck::BadSignature },
        { "another key's signature", body, stranger.sign(body), publisher.publicKeyBase64(),
            SignatureCheck::BadSignature },
        { "no signature", body, "", publisher.publicKeyBase64(), SignatureCheck::BadSignature },
        { "signature cut short", body, signature.substr(0, 63), publisher.publicKeyBase64(),
            SignatureCheck::BadSignature },
        { "signature as text", body, QByteArray::fromStdString(signature).toBase64().toStdString(),
            publisher.publicKeyBase64(), SignatureCheck::BadSignature },
        { "no key", body, signature, "", SignatureCheck::NoKey },
        { "blank key", body, signature, "  ", SignatureCheck::NoKey },
        { "key not base64", body, signature, "not a key!", SignatureCheck::BadKey },
        { "key of 31 bytes", body, signature, QByteArray(31, 'k').toBase64().toStdString(), SignatureCheck::BadKey },
        { "key of 33 bytes", body, signature, QByteArray(33, 'k').toBase64().toStdString(), SignatureCheck::BadKey },
    };
    for (const Case& c : cases)
        EXPECT_EQ(verifyUpdaterSignature(c.body, c.signature, c.key), c.expected) << c.what;
}

TEST(UpdaterSignatureTest, PublicKeyIsTheRaw32Bytes)
{
    const test::SigningKey key;
    const std::string raw = decodePublicKey(key.publicKeyBase64());
    EXPECT_EQ(raw.size(), 32u);
    EXPECT_EQ(QByteArray::fromStdString(raw).toBase64().toStdString(), key.publicKeyBase64());
    // An empty key text decodes to an empty string.
    EXPECT_TRUE(decodePublicKey("").empty());
}

} // namespace
