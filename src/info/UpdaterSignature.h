#pragma once

#include <string>
#include <string_view>

namespace kalv
{

// A release's updater is signed by its publisher with Ed25519: the site serves the signature
// (64 raw bytes) beside the updater, and Kalvoran.ini holds the public key as base64 of its
// 32 raw bytes.
enum class SignatureCheck {
    Valid,
    NoKey, // no key configured
    BadKey, // the configured text is not a 32-byte key in base64
    BadSignature, // not 64 bytes, or not made by this key over these bytes
};

SignatureCheck verifyUpdaterSignature(std::string_view body, std::string_view signature, const std::string& keyBase64);

// The raw key in the configured text, empty when it is not exactly 32 bytes of strict base64.
std::string decodePublicKey(const std::string& keyBase64);

} // namespace kalv
