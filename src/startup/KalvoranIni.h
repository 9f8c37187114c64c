#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kalv
{

// "Kalvoran.ini" in the data folder (Qt INI format), read once at start. Every key is optional:
//   [Site]   Address=https://www.kalvoran.example   CaFile=
//   [Search] AccessWord=REZA
//   [Cipher] AccessNumber=42
//   [Update] PublicKey=
// A missing file or a missing key gives the default; a value that is there but cannot be used
// gives the default too, with a message for the user naming the setting. A file that is there but
// is no regular file of at most kKalvoranIniLimit bytes (a folder, a FIFO, a device, an unreadable
// or huge file) counts as missing, with a message naming Kalvoran.ini.
inline constexpr int64_t kKalvoranIniLimit = 64 * 1024;

struct KalvoranIni {
    std::string siteAddress = "https://www.kalvoran.example"; // UTF-8, "https://" in lower case, no "/" at the end
    std::string caFile; // an extra CA bundle (UTF-8 path; a relative one lies in the data folder)
    std::string accessWord = "REZA"; // Windows-1252 capitals, compared with the upper-cased search text
    int64_t cipherNumber = 42;
    std::string updaterKey; // the updater's public key as written in the file
    std::vector<std::string> problems; // one plain message per unusable value, in file order
};

// A site address as the settings take it: https, a host, an optional port and a path, nothing else
// (no user, query or fragment, which would swallow every path the program appends); the address
// with its scheme written "https://" and without a trailing "/", or empty when it is not usable.
std::string usableSiteAddress(const std::string& address);

KalvoranIni readKalvoranIni(const std::string& dataFolder);

// The message for a Kalvoran.ini that is there but cannot be read (`file` is its path).
std::string kalvoranIniMessage(const std::string& file);

// The message for an extra certificate file that cannot be used.
std::string caFileMessage(const std::string& caFile);

} // namespace kalv
