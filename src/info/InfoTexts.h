#pragma once

#include <cstdint>
#include <string>

namespace kalv
{

struct Module1;

// Fixed texts of the info window and the update.
inline constexpr const char* contactAddress = "info@kalvoran.example";
inline constexpr const char* updateReadyMessage = "After this, open KalvUpdate on the desktop.";

// The five lines at the top of the info window: the data set, when it was started, and the local
// dates beside the published ones (local first).
struct InfoLines {
    std::string dataSet;
    std::string started;
    std::string dataDate;
    std::string photoDate;
    std::string version;
};
InfoLines infoLines(const Module1& m);

// The about box: phrases 59 to 64, one a line, with no line end after the last.
std::string aboutText(const Module1& m);

// Addresses on the product web site, built on the site address of Kalvoran.ini. Blanks in a path
// are percent-encoded, so the browser is handed a valid URL.
std::string instructionsUrl(const std::string& siteAddress, int64_t Taal);
std::string homePageUrl(const std::string& siteAddress);
std::string updaterUrl(const std::string& siteAddress);
std::string updaterSignatureUrl(const std::string& siteAddress);
// The host name alone ("www.kalvoran.example"), as the update's failure message names it.
std::string siteHost(const std::string& siteAddress);

// The message of a failed update, Dutch for Taal 1 and English otherwise.
std::string updateFailureMessage(int64_t Taal, const std::string& host);

} // namespace kalv
