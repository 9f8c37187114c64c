/*
 * Builds one member's media button tables from a parsed media list, without touching any widget.
 * buildMemberMedia takes the member's "P" + n + "-" lines in list order, follows pointer files
 * through the MediaSource and captions each item through itemCaption. It then picks the item to
 * show first and writes into the shared Module1 tables as well as the returned MemberMedia.
 * mediaType and tempExtension turn an item name into its type.
 */
#include "media/MediaButtons.h"

#include "base/ByteString.h"
#include "base/FileReplace.h"
#include "media/MediaList.h"
#include "media/MediaSource.h"
#include "startup/Module1.h"

namespace kalv
{
namespace
{

// Seconds handed to MediaSource::read, which passes them on to the download when the source is not
// local.
constexpr long PointerTimeout = 30;
constexpr long ExtraPointerTimeout = 20;
constexpr long SayingsTimeout = 20;
constexpr size_t MaxEntries = 40;

bool firstIs(std::string_view name, char letter)
{
    return isKindLine(name, letter);
}

// Only a one-character mode string counts, so "NT" matches neither 'N' nor 'T'.
bool isMode(std::string_view indsize, char mode)
{
    return indsize.size() == 1 && isKindLine(indsize, mode);
}

// A pointer file or extra-file pointer holds one name: locally its first line, from the site its
// body (which holds the name alone; a line end after it is not part of the name). One that cannot
// be read, is empty or names something refused gives the empty name, which still takes its place.
std::string pointedName(const MediaSource& source, std::string_view entry, long timeout)
{
    // Checked before any read, so a refused pointer name never reaches the source.
    if (!isSafeMediaName(entry))
        return {};
    const std::optional<std::string> text = source.read(entry, timeout);
    if (!text)
        return {};
    // Only the text up to the first CR or LF is the name, so "a.jpg\r\n" gives "a.jpg"; that name
    // is judged again, as the file may hold anything.
    std::string name = firstLine(*text);
    return isSafeMediaName(name) ? name : std::string();
}

} // namespace

bool isPdfItem(std::string_view itemName)
{
    return endsWithNoCase(itemName, "f");
}

std::string mediaType(std::string_view name)
{
    const std::string_view::size_type slash = name.rfind('/');
    // Cutting at the last slash keeps folder names out of the type: "x/y/a.qt" gives ".qt",
    // "d.mov" gives "mov".
    return right(slash == std::string_view::npos ? name : name.substr(slash + 1), 3);
}

std::string tempExtension(std::string_view itemName)
{
    const std::string type = mediaType(itemName);
    // Matching ignores case, so "MOV" also gives "mp4", and "LPG" gives "jpg".
    if (equalsNoCase(type, ".qt") || equalsNoCase(type, "mov"))
        return "mp4";
    if (equalsNoCase(type, "lpg") || equalsNoCase(type, "spg"))
        return "jpg";
    return type;
}

ItemCaption itemCaption(std::string_view name, int64_t k, int64_t member, std::string_view indsize)
{
    const bool g = firstIs(name, 'G');
    const bool d = firstIs(name, 'D');
    const bool own = !g && !d;
    const bool normal = isMode(indsize, 'N') || isMode(indsize, 'T');
    ItemCaption caption;
    auto give = [&](std::string text) {
        caption.given = true;
        caption.text = std::move(text);
    };
    // Only the first ending that matches applies; a name with none of them gets no caption and no
    // bold, so the button keeps what it had. An own jpg in mode N or T shows its number k.
    if (endsWithNoCase(name, "jpg")) {
        if (own && normal)
            give(str(k));
        else if (g)
            give("G");
        caption.bold = g;
    } else if (endsWithNoCase(name, "lpg")) {
        if (own && normal)
            give(str(k));
        else if (d)
            give("D");
        else if (g)
            give("G");
        caption.bold = true;
    } else if (endsWithNoCase(name, "spg")) {
        if (d)
            give("D");
        else if (g)
            give("G");
        else if (member == 8343)
            give(str(k));
        else
            give("S");
        caption.bold = true;
    } else if (endsWithNoCase(name, "mp4")) {
        give("V");
        caption.bold = true;
    } else if (endsWithNoCase(name, "mov")) {
        give("HD");
        caption.bold = true;
    } else if (endsWithNoCase(name, "pdf")) {
        give("P");
        caption.bold = true;
    } else if (endsWithNoCase(name, "qt")) {
        give("DS");
        caption.bold = true;
    }
    return caption;
}

MemberMedia buildMemberMedia(Module1& m, int64_t n, const MediaList& list, const MediaSource& source)
{
    MemberMedia result;
    // Index 0 is left as it is; every other companion slot is emptied so none from an earlier
    // member remains.
    for (size_t i = 1; i < m.wav.size(); ++i)
        m.wav[i].clear();

    const std::string prefix = "P" + str(n) + "-";
    // The prefix length, e.g. 4 for n = 12 ("P12-").
    m.L = static_cast<int64_t>(prefix.size());
    // Every entry keeps its place, also one whose name is refused: the buttons after it stay
    // where the list puts them.
    for (uint32_t line : list.itemLines(n)) {
        if (static_cast<size_t>(result.entries) == MaxEntries)
            break;
        ++result.entries;
        m.KalvList[static_cast<size_t>(result.entries)] = list.lines()[line];
    }
    m.KalvList[0] = std::string(list.textEntry(n));
    // A refused text entry is blanked before the comparison and stays blank in KalvList(0).
    if (!isSafeMediaName(m.KalvList[0]))
        m.KalvList[0].clear();

    if (equalsNoCase(m.KalvList[0], "P" + str(n) + ".txt")) {
        if (std::optional<std::string> text = source.read(m.KalvList[0], SayingsTimeout)) {
            result.hasSayings = true;
            result.sayings = std::move(*text);
            replaceFile(m.photo + "Laad.txt", result.sayings);
        }
    }

    const std::string_view mode = m.indsize;
    const bool normal = isMode(mode, 'N') || isMode(mode, 'T');
    int64_t lastOwnPhoto = 0;
    m.C3C = 0;
    for (int64_t e = 1; e <= result.entries; ++e) {
        std::string entry = m.KalvList[static_cast<size_t>(e)];
        // An extra-file pointer makes no item; the name it holds becomes the companion of the item
        // made last. So "P5-a.jpg" followed by "P5-a.wxt" fills wav(1), and one placed before any
        // item fills wav(0).
        if (endsWithNoCase(entry, "wxt")) {
            m.sfoto = pointedName(source, entry, ExtraPointerTimeout);
            m.wav[static_cast<size_t>(m.C3C)] = m.sfoto;
            continue;
        }
        // A pointer file is replaced by the name it holds, and the caption and the checks below
        // judge that name.
        if (endsWithNoCase(entry, "txt")) {
            m.sfoto = pointedName(source, entry, PointerTimeout);
            entry = m.sfoto;
        } else if (!isSafeMediaName(entry)) {
            entry.clear();
        }
        // Items are numbered 1, 2, ... in list order and skip extra-file pointers, so k can lag
        // behind e.
        const int64_t k = ++m.C3C;
        m.jpgmpg[static_cast<size_t>(k)] = entry;
        const ItemCaption caption = itemCaption(entry, k, n, mode);
        if (caption.given)
            m.PhotoButtons[static_cast<size_t>(k)] = caption.text;
        if (caption.bold)
            m.ButtonBold[static_cast<size_t>(k)] = true;

        const bool g = firstIs(entry, 'G');
        const bool d = firstIs(entry, 'D');
        const bool own = !g && !d;
        const bool jpg = endsWithNoCase(entry, "jpg");
        const bool lpg = endsWithNoCase(entry, "lpg");
        const bool spg = endsWithNoCase(entry, "spg");
        if (jpg && own && normal)
            lastOwnPhoto = k;
        if (lpg && own && normal && result.LaatsteText == 0)
            result.LaatsteText = k;
        // Each candidate only fills LaatsteText while it is still 0, so the earliest matching item
        // wins, until the choices after the loop replace it.
        if ((jpg || lpg || spg) && (!own || !normal) && result.LaatsteText == 0
            && ((isMode(mode, 'D') && d) || (isMode(mode, 'G') && g) || isMode(mode, 'P')))
            result.LaatsteText = k;
        if (jpg && g && result.LaatsteText == 0)
            result.LaatsteText = k;
        if (endsWithNoCase(entry, "pdf")) {
            if (isMode(mode, 'D') && result.LaatsteText == 0)
                result.LaatsteText = k;
            result.PDF = k;
        }
    }
    result.items = m.C3C;
    m.C3C = 0;

    // With several items, the last own jpg in mode N or T beats every earlier candidate; a single
    // item is always shown first.
    if (result.items == 1)
        result.LaatsteText = 1;
    else if (lastOwnPhoto > 0)
        result.LaatsteText = lastOwnPhoto;
    // An item letter from the new-members list counts only when this member has that item.
    if (m.newnew > 0 && m.newnew <= result.items)
        result.LaatsteText = m.newnew;
    // With no items, jpgmpg(0) keeps whatever it held.
    if (result.items >= 1)
        m.jpgmpg[0] = str(result.items);
    return result;
}

} // namespace kalv
