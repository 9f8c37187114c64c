/*
 * Asks the family site for its status and lists at start-up and copies the answers into Module1.
 * FetchSiteStatus must run first, because it sets Site and the photoInt base that the list fetch
 * builds on. Downloads replace saved copies only when long enough. CompareSiteStatus and
 * ShowSiteMessage act on the fields read.
 */
#include "startup/SiteStatus.h"

#include "base/ByteString.h"
#include "base/FileReplace.h"
#include "platform/Download.h"
#include "platform/NetworkStatus.h"
#include "startup/Module1.h"

namespace kalv
{

std::optional<SiteStatus> parseSiteStatus(std::string_view text)
{
    if (text.size() < siteStatusMinimum)
        return std::nullopt;
    SiteStatus status;
    // The fields sit at 1-based columns: 1-10, 14-17, 24-33, 92-101 and 104-106. The message runs
    // from column 103 and is taken only from texts of 101 bytes or more.
    status.Nldatum = mid(text, 1, 10);
    status.NUpnr = mid(text, 14, 4);
    status.Npdatum = mid(text, 24, 10);
    status.Nversie = mid(text, 92, 10);
    status.newinf = leadingNumber(mid(text, 104, 3));
    status.messageRead = text.size() >= 101;
    if (status.messageRead)
        status.medinf = mid(text, 103);
    return status;
}

std::string siteBase(const std::string& siteAddress)
{
    std::string base = siteAddress;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

std::string SiteGet(const std::string& url, long timeoutSeconds, Resource resource)
{
    return download(url, timeoutSeconds, resource).body;
}

void FetchSiteStatus(Module1& m, const std::string& siteAddress)
{
    m.Site = false;
    if (networkConnected()) {
        m.photoInt = siteBase(siteAddress) + "/Browser/KalvPhotoN/";
        m.Site = true;
    }
    if (m.Site) {
        // A status text that does not parse leaves every N field as it was.
        if (const auto status
            = parseSiteStatus(SiteGet(siteBase(siteAddress) + "/Update/Update.txt", siteStatusTimeout, Resource::SiteStatus))) {
            m.Nldatum = status->Nldatum;
            m.NUpnr = status->NUpnr;
            m.Npdatum = status->Npdatum;
            m.pdatum = m.Npdatum;
            m.Nversie = status->Nversie;
            m.newinf = status->newinf;
            if (status->messageRead)
                m.medinf = status->medinf;
        }
    } else {
        // Without a network, phrases 6 and 7 stand where the site's date and version would be.
        m.Nldatum = m.PL[6];
        m.Npdatum = "  Server";
        m.Nversie = m.PL[7];
    }
}

void FetchStartLists(Module1& m)
{
    // Uses photoInt; a list under listMinimum bytes stays in memory but leaves the saved copy
    // alone.
    m.Kalvnew = SiteGet(m.photoInt + "KalvNew.txt", listTimeout, Resource::TextList);
    // A copy that cannot be written leaves the previous one in place.
    if (m.Kalvnew.size() >= listMinimum)
        replaceFile(m.photo + "KalvNew.txt", m.Kalvnew);
    const std::string list = SiteGet(m.photoInt + "KalvList.txt", listTimeout, Resource::TextList);
    if (list.size() >= listMinimum)
        replaceFile(m.photo + "KalvList.txt", list);
}

std::string CompareSiteStatus(Module1& m)
{
    m.pdatum = m.Npdatum;
    if (upper(m.versie) > upper(m.Nversie))
        m.Nversie = m.versie;
    std::string note;
    // NUpnr "0012" against Upnr "11" compares 12 with 11, which sets Update and returns " ==>>
    // Update 0012" plus phrase 8.
    if (leadingNumber(m.NUpnr) > leadingNumber(m.Upnr)) {
        note = " ==>> Update " + m.NUpnr + m.PL[8];
        m.Update = true;
    }
    return note;
}

bool FetchFullData(Module1& m, const std::string& siteAddress, const ShowMessage& show)
{
    const std::string text = SiteGet(siteBase(siteAddress) + "/Update/Kalvoran.txt", fullDataTimeout, Resource::FamilyData);
    // A copy that cannot be saved counts as not arrived, so the local data is loaded.
    if (text.size() >= fullDataMinimum && replaceFile(m.photo + "Laad.txt", text)) {
        m.bestandnaam2 = m.photo + "Laad.txt";
        return true;
    }
    if (show)
        show(fullDataMissingMessage);
    return false;
}

bool ShowSiteMessage(Module1& m, const ShowMessage& show)
{
    if (m.lastinf >= m.newinf)
        return false;
    if (show)
        show(m.medinf);
    // lastinf is saved in the settings line, so each message is shown once: lastinf 3 and newinf 4
    // show it now but not on the next run.
    m.lastinf = m.newinf;
    return true;
}

} // namespace kalv
