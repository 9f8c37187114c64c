#pragma once

#include "media/MediaSource.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kalv::test
{

// While it lives, each local item the media source has opened and found inside the media folder gets a
// link to `target` in place of its name at once, before a byte of it is read (the file itself moved to the
// name + ".kept"). Whatever is then read through the name comes from `target`.
class LinkSwapAfterOpening
{
public:
    explicit LinkSwapAfterOpening(std::string target)
        : m_target(std::move(target))
    {
        setLocalItemOpenedHook([this](const std::string& path) {
            swapped.push_back(path);
            std::filesystem::rename(path, path + ".kept");
            std::filesystem::create_symlink(m_target, path);
        });
    }
    ~LinkSwapAfterOpening() { setLocalItemOpenedHook({}); }
    LinkSwapAfterOpening(const LinkSwapAfterOpening&) = delete;
    LinkSwapAfterOpening& operator=(const LinkSwapAfterOpening&) = delete;

    std::vector<std::string> swapped; // the paths, in the order they were opened

private:
    std::string m_target;
};

} // namespace kalv::test
