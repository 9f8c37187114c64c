/*
 * Fetches https resources with libcurl under shared settings, a size limit per kind of resource
 * and one deadline, or through a replacement function set by tests. download() picks the limit,
 * then calls the replacement or curlDownloadWithin. curlDownloadWithin repeats fetchOnce with the
 * time still left, following only same-origin redirects. fetchOnce streams the body into a Sink
 * that breaks off past the byte limit. setDownloadSettings should run before any transfer: it
 * stores the settings and builds the in-memory trust bundle that fetchOnce hands to libcurl. These
 * stores are function-local statics read without a lock.
 */
#include "platform/Download.h"

#include "base/FileRead.h"
#include "base/RecordTables.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>

namespace kalv
{

namespace
{

DownloadSettings& settingsStore()
{
    static DownloadSettings settings;
    return settings;
}

// The system's certificates plus the extra file, read when the settings were set; empty: the
// system's own trust, untouched.
std::string& trustStore()
{
    static std::string bundle;
    return bundle;
}

// A family site publishes pictures of a few MiB and short videos; the lists and the status record
// are text of a few KiB; the data file can never usefully be larger than the tables plus its header.
constexpr long long MiB = 1024LL * 1024;
// Bytes per data-file record; the FamilyData limit allows kRecordCapacity records plus one more
// record's worth for the header.
constexpr long long kRecordBytes = 38;

// Empty until a test sets it; while it is empty, download() uses libcurl.
DownloadFunction& replacement()
{
    static DownloadFunction function;
    return function;
}

// call_once makes curl_global_init run a single time even when several threads start downloads;
// its result is not checked.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool startsWithHttps(const std::string& url)
{
    static const std::string scheme = "https://";
    if (url.size() < scheme.size())
        return false;
    return std::equal(scheme.begin(), scheme.end(), url.begin(),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

struct UrlParts {
    std::string scheme;
    std::string host;
    std::string port;
    bool valid = false;
};

UrlParts splitUrl(const std::string& url)
{
    UrlParts parts;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return parts;
    // Copies the text libcurl allocated, then frees it with curl_free.
    auto take = [&](CURLUPart what, std::string& into, unsigned flags) {
        char* text = nullptr;
        if (curl_url_get(handle.get(), what, &text, flags) != CURLUE_OK)
            return false;
        into = text;
        curl_free(text);
        return true;
    };
    parts.valid = take(CURLUPART_SCHEME, parts.scheme, 0) && take(CURLUPART_HOST, parts.host, 0)
        && take(CURLUPART_PORT, parts.port, CURLU_DEFAULT_PORT);
    std::transform(parts.host.begin(), parts.host.end(), parts.host.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::transform(parts.scheme.begin(), parts.scheme.end(), parts.scheme.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return parts;
}

// Both sides must be https, so a redirect to http on the same host is refused too.
bool sameOrigin(const std::string& a, const std::string& b)
{
    const UrlParts first = splitUrl(a);
    const UrlParts second = splitUrl(b);
    return first.valid && second.valid && first.scheme == "https" && second.scheme == "https"
        && first.host == second.host && first.port == second.port;
}

struct Sink {
    std::string* body;
    long long limit;
    bool overflow = false;
};

// libcurl calls this once per chunk. Returning anything but the whole chunk aborts the transfer,
// and overflow lets fetchOnce name the cause. Example: limit 10, 8 bytes held, a 4-byte chunk
// gives 12 > 10, so the transfer aborts.
size_t writeBody(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    if (static_cast<long long>(sink->body->size() + bytes) > sink->limit) {
        sink->overflow = true;
        return 0; // breaks off the transfer
    }
    sink->body->append(data, bytes);
    return bytes;
}

// The system's certificates plus the extra file, as one bundle held in memory; empty when the
// extra file cannot be used.
std::string trustBundle(const std::string& extraCaFile)
{
    // An unreadable file, one over kExtraCaFileLimit, or one with no PEM header gives an empty
    // bundle, so setDownloadSettings returns false.
    const std::optional<std::string> extra = readRegularFile(extraCaFile, kExtraCaFileLimit);
    if (!extra || extra->find("-----BEGIN CERTIFICATE-----") == std::string::npos)
        return {};
    // A CAINFO blob replaces libcurl's default trust, so the default CA file is put first; if it
    // is unknown or unreadable, the bundle holds the extra certificates alone.
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    std::string bundle;
    if (info && info->cainfo)
        bundle = readRegularFile(info->cainfo, 64 * MiB).value_or("");
    // Makes the first extra PEM block start on a line of its own.
    if (!bundle.empty() && bundle.back() != '\n')
        bundle += '\n';
    return bundle + *extra;
}

// One request without following redirects; `location` receives a redirect target.
DownloadResult fetchOnce(
    const std::string& url, long timeoutMs, long long maxBytes, Connect connect, std::string& location)
{
    DownloadResult result;
    const DownloadSettings& settings = settingsStore();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = "no transfer handle";
        return result;
    }
    Sink sink { &result.body, maxBytes };
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // Redirects are not left to libcurl, so curlDownloadWithin can check the origin of each hop.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2);
    // Keeps libcurl from using signals for its time-outs, which matters when transfers run off the
    // main thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // At least 1 ms, because 0 would mean no time-out at all to libcurl.
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, std::max(1L, timeoutMs));
    // libcurl counts the TLS handshake as part of the connection.
    const long connectMs
        = connect == Connect::WholeTimeOut ? timeoutMs : std::min(timeoutMs, settings.connectTimeoutSeconds * 1000);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, connectMs));
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Kalvoran");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);

    const std::string& bundle = trustStore();
    if (!bundle.empty()) {
        // CURL_BLOB_COPY makes libcurl keep its own copy, so this stack struct may go out of
        // scope.
        curl_blob blob { const_cast<char*>(bundle.data()), bundle.size(), CURL_BLOB_COPY };
        curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &blob);
    }

    const CURLcode code = curl_easy_perform(h);
    // Read even on failure; it stays 0 when no answer came.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    if (code != CURLE_OK) {
        // Overflow comes first, since libcurl would only report a write error.
        result.error = sink.overflow ? "answer too large" : curl_easy_strerror(code);
        result.body.clear();
        return result;
    }
    // A target is taken only from a 3xx answer; that answer's body is cleared below like any
    // non-2xx one.
    if (result.status >= 300 && result.status < 400) {
        char* target = nullptr;
        if (curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target)
            location = target;
    }
    if (result.status < 200 || result.status >= 300)
        result.body.clear();
    return result;
}

// The transfer with redirects followed, all of it within `timeout`.
DownloadResult curlDownloadWithin(
    const std::string& url, std::chrono::milliseconds timeout, long long maxBytes, Connect connect)
{
    // Negative means the maxBodyBytes setting.
    if (maxBytes < 0)
        maxBytes = settingsStore().maxBodyBytes;
    DownloadResult result;
    if (!startsWithHttps(url)) {
        result.error = "not an https address";
        return result;
    }
    initCurlOnce();
    using Clock = std::chrono::steady_clock;
    // One deadline covers every hop; each fetch gets only the time still left.
    const auto deadline = Clock::now() + timeout;
    std::string current = url;
    // Hop 0 plus five redirects, so six requests at most; a sixth redirect ends the loop.
    for (int hop = 0; hop <= 5; ++hop) {
        const long remainingMs
            = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (remainingMs <= 0) {
            result = {};
            result.error = "timed out";
            return result;
        }
        std::string location;
        result = fetchOnce(current, remainingMs, maxBytes, connect, location);
        if (location.empty())
            return result;
        // A redirect to another host, port or scheme is not followed: it stays a failed answer.
        if (!sameOrigin(current, location)) {
            result.error = "redirect to another host refused";
            return result;
        }
        // libcurl gives the redirect target as an absolute URL, so it can be fetched as it is.
        current = location;
    }
    result.body.clear();
    result.error = "too many redirects";
    return result;
}

} // namespace

// The settings apply even when the extra file fails; the trust store is then empty, meaning the
// system's trust. An empty extraCaFile returns true.
bool setDownloadSettings(const DownloadSettings& settings)
{
    settingsStore() = settings;
    trustStore().clear();
    if (settings.extraCaFile.empty())
        return true;
    // Building the bundle allocates and may throw; the exception is caught so this function does
    // not throw.
    try {
        trustStore() = trustBundle(settings.extraCaFile);
    } catch (const std::exception&) {
        trustStore().clear();
    }
    return !trustStore().empty();
}

const std::vector<ResourceLimit>& resourceLimits()
{
    static const std::vector<ResourceLimit> table = {
        { Resource::SiteStatus, "site status", 4 * MiB },
        { Resource::TextList, "text list", 4 * MiB },
        { Resource::FamilyData, "family data", (kRecordCapacity + 1) * kRecordBytes },
        { Resource::Picture, "picture", 32 * MiB },
        { Resource::Video, "video", 256 * MiB },
        { Resource::Updater, "updater", 64 * MiB },
    };
    return table;
}

// The smaller of maxBodyBytes and the table entry. Other has no entry and keeps maxBodyBytes.
// Example: Video, 256 MiB, under a 128 MiB setting gives 128 MiB.
long long resourceLimit(Resource resource)
{
    long long limit = settingsStore().maxBodyBytes;
    for (const ResourceLimit& entry : resourceLimits())
        if (entry.resource == resource)
            limit = std::min(limit, entry.maxBytes);
    return limit;
}

std::optional<std::string> readLocalFile(const std::string& path, Resource resource)
{
    return readRegularFile(path, resourceLimit(resource));
}

const DownloadSettings& downloadSettings()
{
    return settingsStore();
}

void setDownloadFunction(DownloadFunction function)
{
    replacement() = std::move(function);
}

DownloadResult download(const std::string& url, long timeoutSeconds, Resource resource, Connect connect)
{
    // A time-out under one second becomes one second.
    return download(url, std::chrono::seconds(std::max(1L, timeoutSeconds)), resource, connect);
}

DownloadResult download(const std::string& url, std::chrono::milliseconds timeout, Resource resource, Connect connect)
{
    const long long limit = resourceLimit(resource);
    DownloadResult result;
    try {
        if (replacement()) {
            // Rounded up: 1500 ms reaches the replacement as 2 seconds.
            const auto seconds = std::chrono::ceil<std::chrono::seconds>(timeout);
            result = replacement()(url, static_cast<long>(seconds.count()));
        } else {
            result = curlDownloadWithin(url, timeout, limit, connect);
        }
    } catch (const std::exception& error) {
        result = {};
        result.error = error.what();
        return result;
    } catch (...) {
        result = {};
        result.error = "download failed";
        return result;
    }
    // Also bounds a replacement's answer, which no Sink limited.
    if (static_cast<long long>(result.body.size()) > limit) {
        result.body.clear();
        result.error = "answer too large";
    }
    return result;
}

DownloadResult curlDownload(const std::string& url, long timeoutSeconds, long long maxBytes, Connect connect)
{
    // Goes straight to libcurl, passing over any replacement.
    return curlDownloadWithin(url, std::chrono::seconds(std::max(1L, timeoutSeconds)), maxBytes, connect);
}

} // namespace kalv
