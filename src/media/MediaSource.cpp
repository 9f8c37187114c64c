#include "media/MediaSource.h"

#include "base/ByteString.h"
#include "base/FileRead.h"
#include "platform/Download.h"
#include "platform/PictureFile.h"
#include "startup/Folders.h"
#include "startup/Module1.h"

#include <filesystem>
#include <system_error>

namespace kalv
{
namespace
{

bool isNameByte(unsigned char c)
{
    return c >= 0x20 && c != 0x7F && c != '\\' && c != ':';
}

bool isAsciiAlnum(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isUnder(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
        if (d->empty())
            continue; // the trailing separator of a folder
        if (f == file.end() || *f != *d)
            return false;
    }
    return true;
}

std::function<void(const std::string&)>& localItemOpenedHook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}

} // namespace

void setLocalItemOpenedHook(std::function<void(const std::string& path)> hook)
{
    localItemOpenedHook() = std::move(hook);
}

bool isSafeMediaName(std::string_view name)
{
    if (name.empty() || name.front() == '/')
        return false;
    size_t start = 0;
    while (true) {
        size_t end = name.find('/', start);
        const bool last = end == std::string_view::npos;
        if (last)
            end = name.size();
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        for (unsigned char c : segment)
            if (!isNameByte(c))
                return false;
        if (last) {
            const size_t dot = segment.rfind('.');
            if (dot == std::string_view::npos)
                return false;
            const std::string_view extension = segment.substr(dot + 1);
            if (extension.empty() || extension.size() > 4)
                return false;
            for (unsigned char c : extension)
                if (!isAsciiAlnum(c))
                    return false;
            return true;
        }
        start = end + 1;
    }
}

std::optional<std::string> mediaUrl(std::string_view base, std::string_view name)
{
    if (!base.starts_with("https://") || !isSafeMediaName(name))
        return std::nullopt;
    static const char hex[] = "0123456789ABCDEF";
    std::string url(base);
    for (unsigned char c : name) {
        if (isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

std::string firstLine(std::string_view text)
{
    return std::string(text.substr(0, text.find_first_of("\r\n")));
}

MediaSource MediaSource::of(const Module1& m)
{
    MediaSource source;
    source.local = m.werk == 9;
    source.base = source.local ? localFile(m, m.photoInt) : m.photoInt;
    return source;
}

// The media folder with every link resolved, for a name that lies inside it once links are resolved;
// nothing for a name that is refused or that leads out of the folder.
std::optional<std::filesystem::path> MediaSource::folderOf(std::string_view name) const
{
    if (!local || base.empty() || !isSafeMediaName(name))
        return std::nullopt;
    std::error_code error;
    std::filesystem::path folder = std::filesystem::weakly_canonical(std::filesystem::path(base), error);
    if (error)
        return std::nullopt;
    const std::filesystem::path file = std::filesystem::weakly_canonical(folder / std::filesystem::path(name), error);
    if (error || !isUnder(file, folder))
        return std::nullopt;
    return folder;
}

std::optional<std::string> MediaSource::localPath(std::string_view name) const
{
    if (!folderOf(name))
        return std::nullopt;
    return base + std::string(name);
}

std::optional<RegularFile> MediaSource::openLocal(std::string_view name) const
{
    // The name is judged first, and only a name that stays inside the folder is opened: a link from it to
    // a FIFO or a device elsewhere is never opened, as opening one can act on it.
    const std::optional<std::filesystem::path> folder = folderOf(name);
    if (!folder)
        return std::nullopt;
    const std::string path = base + std::string(name);
    // Judged again by where the open file lies, through every link on the way, the name's own included: a
    // name changed after the first test can lead the reads nowhere else, as they come from this descriptor.
    std::optional<RegularFile> file = RegularFile::open(path, AtLink::Follow);
    if (!file)
        return std::nullopt;
    const std::optional<std::string> opened = file->resolvedPath();
    if (!opened || !isUnder(std::filesystem::path(*opened), *folder))
        return std::nullopt;
    if (localItemOpenedHook())
        localItemOpenedHook()(path);
    return file;
}

namespace {

std::string extensionOf(std::string_view name)
{
    const std::string_view::size_type dot = name.rfind('.');
    return upper(dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1));
}

// Each kind of item gets the size limit its kind is published at.
Resource resourceOf(std::string_view name)
{
    if (isPictureName(name))
        return Resource::Picture;
    const std::string extension = extensionOf(name);
    if (extension == "TXT" || extension == "WXT")
        return Resource::TextList;
    return Resource::Video;
}

} // namespace

bool isPictureName(std::string_view name)
{
    const std::string extension = extensionOf(name);
    return extension == "JPG" || extension == "LPG" || extension == "SPG" || extension == "PNG";
}

std::optional<std::string> MediaSource::read(std::string_view name, long timeoutSeconds) const
{
    if (local) {
        const std::optional<RegularFile> file = openLocal(name);
        if (!file)
            return std::nullopt;
        // A local item is read under the limit it has online, save a picture, which is taken as
        // large as it can be decoded.
        const Resource resource = resourceOf(name);
        return file->read(resource == Resource::Picture ? kPictureFileLimit : resourceLimit(resource));
    }
    const std::optional<std::string> address = url(name);
    if (!address)
        return std::nullopt;
    return download(*address, timeoutSeconds, resourceOf(name)).body;
}

} // namespace kalv
