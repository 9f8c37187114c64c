#pragma once

#include <string>

namespace kalv
{

// The simple sound playback: plays a sound file once, to its end, independent of the
// window's movie players. Tests install a recording version.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // A missing or unplayable file plays nothing and reports nothing.
    virtual void playOnce(const std::string& file) = 0;

    static SoundPlayer& current();
    // Installs a replacement (nullptr: the system's again); returns the one it replaces.
    static SoundPlayer* install(SoundPlayer* replacement);
};

} // namespace kalv
