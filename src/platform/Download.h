#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // It is read once, when the settings are set.
    std::string extraCaFile;
    // Seconds allowed for the connection itself (TCP and TLS handshake), within each call's overall
    // time-out, unless the call lets the connection take all of it (Connect::WholeTimeOut).
    long connectTimeoutSeconds = 5;
    // No answer larger than this is taken, whatever its resource's own limit.
    long long maxBodyBytes = 512LL * 1024 * 1024;
};

// The largest extra certificate file taken.
inline constexpr long long kExtraCaFileLimit = 1024LL * 1024;

// Sets the settings and reads the extra certificate file once. False when that file cannot be
// used (not a regular file, unreadable, over kExtraCaFileLimit, no certificate in it): downloads
// then trust the system's certificates alone, and the caller tells the user once.
bool setDownloadSettings(const DownloadSettings& settings);
const DownloadSettings& downloadSettings();

// What a download fetches. Each has its own size limit: an answer over it is broken off and
// counts as failed, so its reader keeps the copy it had.
enum class Resource {
    SiteStatus, // the site status record
    TextList, // the new-members list, the media list and other text lists
    FamilyData, // the published data file
    Picture,
    Video,
    Updater,
    Other // anything else: maxBodyBytes alone
};
struct ResourceLimit {
    Resource resource;
    const char* name;
    long long maxBytes;
};
// The one table of limits.
const std::vector<ResourceLimit>& resourceLimits();
long long resourceLimit(Resource resource);

// How long a download waits for its connection (TCP and TLS handshake) to be made.
enum class Connect {
    Quick, // connectTimeoutSeconds of the settings: an unreachable site is given up on early
    WholeTimeOut, // as long as the call's whole time-out: a slow site is waited for
};

// A file on disk of a kind the site also serves (a list, a language or other text, a media item) is
// read under its kind's limit: a larger one, or anything but a regular file, reads as unreadable.
std::optional<std::string> readLocalFile(const std::string& path, Resource resource);

// One synchronous HTTPS GET. Only https addresses are fetched; the peer's certificate
// and host name are verified; a redirect is followed only to the same scheme, host and
// port (at most five times). Blocks for at most `timeoutSeconds`. An answer over the resource's
// limit counts as failed. Nothing is thrown, whatever the answer or the settings.
DownloadResult download(
    const std::string& url, long timeoutSeconds, Resource resource = Resource::Other, Connect connect = Connect::Quick);
// The same with the time-out to the millisecond, for downloads that share one time-out between them.
// A replacement installed by a test is handed it in whole seconds, rounded up.
DownloadResult download(const std::string& url, std::chrono::milliseconds timeout, Resource resource = Resource::Other,
    Connect connect = Connect::Quick);

// The libcurl transfer itself, bypassing any installed replacement; an answer over `maxBytes`
// (negative: maxBodyBytes) counts as failed.
DownloadResult curlDownload(
    const std::string& url, long timeoutSeconds, long long maxBytes = -1, Connect connect = Connect::Quick);

// Tests replace the transfer with their own; an empty function restores libcurl.
using DownloadFunction = std::function<DownloadResult(const std::string& url, long timeoutSeconds)>;
void setDownloadFunction(DownloadFunction function);

} // namespace kalv
