#pragma once

#include <string>
#include <string_view>

namespace kalv::test
{

// A throw-away Ed25519 key pair made for one test run, signing as a publisher would.
class SigningKey
{
public:
    SigningKey();
    ~SigningKey();
    SigningKey(const SigningKey&) = delete;
    SigningKey& operator=(const SigningKey&) = delete;

    // The public half as Kalvoran.ini holds it: base64 of the 32 raw bytes.
    std::string publicKeyBase64() const;
    // The detached signature over `bytes`: 64 raw bytes.
    std::string sign(std::string_view bytes) const;

private:
    void* m_key = nullptr; // EVP_PKEY
};

} // namespace kalv::test
