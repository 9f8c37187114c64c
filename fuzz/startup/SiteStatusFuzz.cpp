// Any bytes as the site status record: the fields come from their columns, and comparing them
// with the local state and showing the message happen at most once per message number.
#include "startup/Module1.h"
#include "startup/SiteStatus.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kalv::Module1 m;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<kalv::SiteStatus> status = kalv::parseSiteStatus(bytes);
    if (status.has_value() != (size >= kalv::siteStatusMinimum))
        std::abort();
    if (!status)
        return 0;
    if (status->Nldatum != bytes.substr(0, 10) || status->NUpnr != bytes.substr(13, 4)
        || status->Npdatum != bytes.substr(23, 10) || status->Nversie != bytes.substr(91, 10) || status->newinf < -99
        || status->newinf > 999)
        std::abort();
    if (status->messageRead && status->medinf != bytes.substr(std::min<size_t>(102, size)))
        std::abort();

    m.Upnr = "00012";
    m.versie = "2024-03-02";
    m.Nversie = status->Nversie;
    m.NUpnr = status->NUpnr;
    m.Npdatum = status->Npdatum;
    m.newinf = status->newinf;
    m.medinf = status->medinf;
    m.lastinf = 0;
    (void)kalv::CompareSiteStatus(m);
    int shown = 0;
    auto show = [&shown](const std::string&) { ++shown; };
    kalv::ShowSiteMessage(m, show);
    kalv::ShowSiteMessage(m, show);
    if (shown != (status->newinf > 0 ? 1 : 0))
        std::abort();
    return 0;
}
