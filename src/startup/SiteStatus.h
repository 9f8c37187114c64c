#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Download.h"

namespace kalv
{

struct Module1;

// Shortest answers accepted; a shorter one counts as not arrived.
constexpr size_t siteStatusMinimum = 100;
constexpr size_t listMinimum = 1001;
constexpr size_t fullDataMinimum = 3001;
constexpr long siteStatusTimeout = 10;
constexpr long listTimeout = 10;
constexpr long fullDataTimeout = 20;

inline constexpr const char* fullDataMissingMessage = "Kalvoran.dat for all Members not found.";

// The fields of "/Update/Update.txt" (columns 1-based).
struct SiteStatus {
    std::string Nldatum; // 1-10
    std::string NUpnr; // 14-17
    std::string Npdatum; // 24-33
    std::string Nversie; // 92-101
    int64_t newinf = 0; // 104-106
    std::string medinf; // 103 to the end
    bool messageRead = false; // the message is taken only from an answer of 101 bytes or more
};
// nullopt for an answer shorter than siteStatusMinimum.
std::optional<SiteStatus> parseSiteStatus(std::string_view text);

// The site's address without a trailing "/" (from Kalvoran.ini).
std::string siteBase(const std::string& siteAddress);

// One GET for the start-up; the body, empty when anything went wrong or the answer is over the
// resource's limit.
std::string SiteGet(const std::string& url, long timeoutSeconds, Resource resource);

using ShowMessage = std::function<void(const std::string& text)>;

// Network test, photoInt and Site, then the site status or the offline values.
void FetchSiteStatus(Module1& m, const std::string& siteAddress);
// The new-members list and the media list into the data folder, when long enough.
void FetchStartLists(Module1& m);
// Photo date, version raise and the update check; returns the update note for the title.
std::string CompareSiteStatus(Module1& m);
// The published full data into photo + "Laad.txt"; when it arrives bestandnaam2 names
// that copy and true is returned, otherwise the message is shown.
bool FetchFullData(Module1& m, const std::string& siteAddress, const ShowMessage& show);
// Shows the site message once per message number; returns whether it was shown.
bool ShowSiteMessage(Module1& m, const ShowMessage& show);

} // namespace kalv
