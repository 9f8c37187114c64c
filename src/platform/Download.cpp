#include "platform/Download.h"

#include <QFile>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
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

DownloadFunction& replacement()
{
    static DownloadFunction function;
    return function;
}

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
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

// The system's certificates plus the extra file, as one bundle held in memory.
std::string trustBundle(const std::string& extraCaFile, std::string& error)
{
    const std::string extra = readWholeFile(extraCaFile);
    if (extra.empty()) {
        error = "extra CA file unreadable: " + extraCaFile;
        return {};
    }
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    std::string bundle;
    if (info && info->cainfo)
        bundle = readWholeFile(info->cainfo);
    if (!bundle.empty() && bundle.back() != '\n')
        bundle += '\n';
    return bundle + extra;
}

// One request without following redirects; `location` receives a redirect target.
DownloadResult fetchOnce(const std::string& url, long timeoutMs, std::string& location)
{
    DownloadResult result;
    const DownloadSettings& settings = settingsStore();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = "no transfer handle";
        return result;
    }
    Sink sink { &result.body, settings.maxBodyBytes };
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, std::max(1L, timeoutMs));
    curl_easy_setopt(
        h, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, std::min(timeoutMs, settings.connectTimeoutSeconds * 1000)));
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Kalvoran");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);

    std::string bundle;
    if (!settings.extraCaFile.empty()) {
        bundle = trustBundle(settings.extraCaFile, result.error);
        if (!bundle.empty()) {
            curl_blob blob { bundle.data(), bundle.size(), CURL_BLOB_COPY };
            curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &blob);
        }
        result.error.clear(); // an unreadable extra file leaves the system's trust alone
    }

    const CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    if (code != CURLE_OK) {
        result.error = sink.overflow ? "answer too large" : curl_easy_strerror(code);
        result.body.clear();
        return result;
    }
    if (result.status >= 300 && result.status < 400) {
        char* target = nullptr;
        if (curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target)
            location = target;
    }
    if (result.status < 200 || result.status >= 300)
        result.body.clear();
    return result;
}

} // namespace

void setDownloadSettings(const DownloadSettings& settings)
{
    settingsStore() = settings;
}

const DownloadSettings& downloadSettings()
{
    return settingsStore();
}

void setDownloadFunction(DownloadFunction function)
{
    replacement() = std::move(function);
}

DownloadResult download(const std::string& url, long timeoutSeconds)
{
    if (replacement())
        return replacement()(url, timeoutSeconds);
    return curlDownload(url, timeoutSeconds);
}

DownloadResult curlDownload(const std::string& url, long timeoutSeconds)
{
    DownloadResult result;
    if (!startsWithHttps(url)) {
        result.error = "not an https address";
        return result;
    }
    initCurlOnce();
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(std::max(1L, timeoutSeconds));
    std::string current = url;
    for (int hop = 0; hop <= 5; ++hop) {
        const long remainingMs
            = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (remainingMs <= 0) {
            result = {};
            result.error = "timed out";
            return result;
        }
        std::string location;
        result = fetchOnce(current, remainingMs, location);
        if (location.empty())
            return result;
        // A redirect to another host, port or scheme is not followed: it stays a failed answer.
        if (!sameOrigin(current, location)) {
            result.error = "redirect to another host refused";
            return result;
        }
        current = location;
    }
    result.body.clear();
    result.error = "too many redirects";
    return result;
}

} // namespace kalv
