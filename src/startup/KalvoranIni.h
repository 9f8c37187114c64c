#pragma once

#include <cstdint>
#include <string>

namespace kalv
{

// "Kalvoran.ini" in the data folder (Qt INI format), read once at start. Every key is optional:
//   [Site]   Address=https://www.kalvoran.example   CaFile=
//   [Search] AccessWord=REZA
//   [Cipher] AccessNumber=42
//   [Update] PublicKey=
// A missing file, a missing key or an unusable value gives the default.
struct KalvoranIni {
    std::string siteAddress = "https://www.kalvoran.example"; // UTF-8, https only, no "/" at the end
    std::string caFile; // an extra CA bundle (UTF-8 path; a relative one lies in the data folder)
    std::string accessWord = "REZA"; // Windows-1252 capitals, compared with the upper-cased search text
    int64_t cipherNumber = 42;
    std::string updaterKey; // the updater's public key as written in the file
};

KalvoranIni readKalvoranIni(const std::string& dataFolder);

} // namespace kalv
