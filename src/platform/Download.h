#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kalv
{

// The answer of one download. Callers judge it by the length of `body` only:
// anything that went wrong (no connection, time-out, untrusted certificate,
// a status outside 2xx) leaves the body empty.
struct DownloadResult {
    std::string body;
    long status = 0; // HTTP status of the last answer, 0 when none came
    std::string error; // why the body is empty, for diagnostics only
    bool ok() const { return status >= 200 && status < 300 && error.empty(); }
};

// Trust and limits every download shares; set once at start-up.
struct DownloadSettings {
    // A PEM file of certificates trusted in addition to the system's (empty: the system's alone).
    std::string extraCaFile;
    // Seconds allowed for the connection itself, within each call's overall time-out.
    long connectTimeoutSeconds = 5;
    // An answer larger than this is broken off and counts as failed.
    long long maxBodyBytes = 512LL * 1024 * 1024;
};

void setDownloadSettings(const DownloadSettings& settings);
const DownloadSettings& downloadSettings();

// One synchronous HTTPS GET. Only https addresses are fetched; the peer's certificate
// and host name are verified; a redirect is followed only to the same scheme, host and
// port (at most five times). Blocks for at most `timeoutSeconds`.
DownloadResult download(const std::string& url, long timeoutSeconds);

// The libcurl transfer itself, bypassing any installed replacement.
DownloadResult curlDownload(const std::string& url, long timeoutSeconds);

// Tests replace the transfer with their own; an empty function restores libcurl.
using DownloadFunction = std::function<DownloadResult(const std::string& url, long timeoutSeconds)>;
void setDownloadFunction(DownloadFunction function);

} // namespace kalv
