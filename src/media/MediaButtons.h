#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalv
{

class MediaList;
struct MediaSource;
struct Module1;

// What a build of one member's media leaves besides the media button tables.
struct MemberMedia {
    int64_t entries = 0; // the member's "P" + n + "-" entries taken (at most 40)
    int64_t items = 0; // items made from them (extra-file pointers make none)
    int64_t LaatsteText = 0; // the item to show first, 0 for none
    int64_t PDF = 0; // the member's (last) PDF item, 0 for none
    bool hasSayings = false;
    std::string sayings; // the sayings text, when hasSayings
};

// The media of member n from the media list, without any widget: fills KalvList, jpgmpg, wav
// (1..50 cleared first), PhotoButtons and ButtonBold, follows pointer files and extra-file
// pointers through `source`, chooses the item to show first (newnew wins when it names an item
// that exists) and reads the sayings text. Sets jpgmpg(0) to the item count when there is at
// least one item, sfoto, L, and leaves C3C at 0. A name that is refused (isSafeMediaName) or a
// pointer that cannot be read counts as the empty name: the item keeps its place and its button,
// an extra-file pointer clears its item's companion. The tables keep 40 entries, the rest are
// ignored.
MemberMedia buildMemberMedia(Module1& m, int64_t n, const MediaList& list, const MediaSource& source);

// The caption rule of one item: its button caption (none given: the earlier caption stays) and
// whether it is bold; the item's first letter says whether it is a gravestone or a document.
struct ItemCaption {
    bool given = false;
    std::string text;
    bool bold = false;
};
ItemCaption itemCaption(std::string_view name, int64_t k, int64_t member, std::string_view indsize);

// The type of a media name: the last three characters of its last path segment (so ".qt" keeps
// its dot, and no "/" is ever part of a type).
std::string mediaType(std::string_view name);

// The extension of the temp media file for an item name, as the viewer fetches it: "mp4" for
// every video, "jpg" for every photograph, else the item's type.
std::string tempExtension(std::string_view itemName);

// True when the item counts as a PDF for the buttons: its name ends in "f".
bool isPdfItem(std::string_view itemName);

} // namespace kalv
