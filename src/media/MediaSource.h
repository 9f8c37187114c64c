#pragma once

#include "base/FileRead.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kalv
{

struct Module1;

// A name from the media list, a pointer file or an extra-file pointer is used as a path and a URL
// only when it is a relative name of plain segments: no "..", no "." segment, no empty segment,
// no leading "/", no "\", no ":" (so no scheme), no control byte, and it ends in an extension of
// 1 to 4 letters or digits. Anything else counts as absent.
bool isSafeMediaName(std::string_view name);

// The base plus the name, each segment percent-encoded (bytes other than letters, digits and
// "-._~"); nothing when the name is refused or the base is no https address.
std::optional<std::string> mediaUrl(std::string_view base, std::string_view name);

// Whether a media name is a picture by its extension ("jpg", "lpg", "spg" or "png", in any case).
bool isPictureName(std::string_view name);

// The first line of a text (up to CR or LF).
std::string firstLine(std::string_view text);

// Where member media come from: the local media folder in a local installation, the web site's
// media folder otherwise.
struct MediaSource {
    bool local = false;
    // Local: the media folder as an absolute path ending in "/"; online: the media base URL.
    std::string base;

    static MediaSource of(const Module1& m);

    // The file of `name` in the local media folder, when the name is accepted and the file lies
    // under that folder once links are resolved (the file itself need not exist). Nothing online.
    // Only a name to hand on; what is read or copied of a local item comes from openLocal.
    std::optional<std::string> localPath(std::string_view name) const;

    // The local item `name`, opened once and held open: a regular file that, as opened through any
    // links on the way, lies under the media folder. Only a name localPath accepts is opened; the folder
    // test is then made again on the open file, so what is read of it is the file tested, whatever the name
    // holds by then. Nothing online, for a refused name, and for a missing file, a FIFO or device, or a
    // file outside the folder.
    std::optional<RegularFile> openLocal(std::string_view name) const;
    std::optional<std::string> url(std::string_view name) const { return local ? std::nullopt : mediaUrl(base, name); }

    // The whole file (local) or the body of a GET with the time-out (online: empty after any
    // failure). Nothing when the name is refused, openLocal opens no local file, it is over the limit of
    // its kind (a picture: kPictureFileLimit), or there is no https base to ask.
    std::optional<std::string> read(std::string_view name, long timeoutSeconds) const;

private:
    std::optional<std::filesystem::path> folderOf(std::string_view name) const;
};

// For tests: called with the path of each local item that openLocal has opened and found inside the
// media folder, before a byte of it is read, so a test can change what the name holds at that moment.
// An empty function removes it.
void setLocalItemOpenedHook(std::function<void(const std::string& path)> hook);

} // namespace kalv
