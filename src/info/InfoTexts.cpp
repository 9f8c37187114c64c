/*
 * Builds the texts and web addresses that the info window, the Help menu and the online update
 * show. The info lines and the about box are assembled from the phrase list PL by fixed index,
 * with Module1 values between them. Every address starts from siteBase of the configured site
 * address and appends a fixed path.
 */
#include "info/InfoTexts.h"

#include "base/ByteString.h"
#include "startup/Module1.h"
#include "startup/SiteStatus.h"

#include <QUrl>

namespace kalv
{
namespace
{

const char* const LineEnd = "\n";

std::string trimRight(const std::string& text)
{
    // Text that is empty or all blanks gives npos, hence the empty string; "ab  " becomes "ab".
    const size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// Only the blank needs escaping in the program's own paths; the site address itself is already a URL.
std::string encodedPath(const std::string& path)
{
    std::string out;
    for (const char c : path)
        out += c == ' ' ? std::string("%20") : std::string(1, c);
    return out;
}

} // namespace

InfoLines infoLines(const Module1& m)
{
    const auto& PL = m.PL;
    InfoLines lines;
    lines.dataSet = PL[33] + trimRight(m.member) + PL[34] + str(m.recmax) + " records.";
    lines.started = PL[35] + m.sdatum + PL[36];
    lines.dataDate = PL[37] + m.ldatum + ".  " + m.Nldatum;
    lines.photoDate = PL[38] + m.pdatum + ".  " + m.Npdatum;
    // Only the first 10 characters of versie are shown before the published version.
    lines.version = PL[39] + left(m.versie, 10) + ".  " + m.Nversie;
    return lines;
}

std::string aboutText(const Module1& m)
{
    std::string text = m.PL[59];
    for (size_t n = 60; n <= 64; ++n)
        text += LineEnd + m.PL[n];
    return text;
}

std::string instructionsUrl(const std::string& siteAddress, int64_t Taal)
{
    // Taal 1 picks the Dutch page, any other value the English one.
    return siteBase(siteAddress) + encodedPath(Taal == 1 ? "/Ins N.htm" : "/Ins E.htm");
}

std::string homePageUrl(const std::string& siteAddress)
{
    return siteBase(siteAddress);
}

std::string updaterUrl(const std::string& siteAddress)
{
    return siteBase(siteAddress) + "/Update/KalvUpdate.exe";
}

std::string updaterSignatureUrl(const std::string& siteAddress)
{
    return updaterUrl(siteAddress) + ".sig";
}

std::string siteHost(const std::string& siteAddress)
{
    // Empty when QUrl finds no host in the address.
    return QUrl(QString::fromStdString(siteAddress)).host().toStdString();
}

std::string updateFailureMessage(int64_t Taal, const std::string& host)
{
    if (Taal == 1)
        return std::string("Sorry, KalvUpdate niet geladen.") + LineEnd + "Start nieuwe download van de Site:" + LineEnd
            + host;
    return std::string("Sorry, KalvUpdate not loaded.") + LineEnd + "Start new download from the Site:" + LineEnd
        + host;
}

} // namespace kalv
