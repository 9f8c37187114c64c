#pragma once

#include "info/UpdaterSignature.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace kalv
{

// An answer counts as the updater only when it is longer than this.
inline constexpr size_t updaterShortest = 4001;
// Seconds the updater and its signature may take together.
inline constexpr long updaterTimeout = 30;

enum class UpdaterOutcome {
    Verified, // arrived whole and signed by the configured key
    NotArrived, // no 2xx answer over a verified connection, or 4,000 bytes or fewer
    NoKey, // no usable key in Kalvoran.ini
    NoSignature, // the signature could not be fetched
    BadSignature, // the signature does not match the bytes
};

struct UpdaterDownload {
    UpdaterOutcome outcome = UpdaterOutcome::NotArrived;
    std::string body; // the updater's bytes, kept only when verified
};

// The clock the fetches are timed by; tests put in their own.
using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;

// Fetches "/Update/KalvUpdate.exe" and its detached signature "/Update/KalvUpdate.exe.sig" from
// the site and checks the one against the other with the public key. Both fetches together end
// within updaterTimeout: the signature is given what the updater left, and is not asked for when
// nothing is left.
UpdaterDownload fetchUpdater(const std::string& siteAddress, const std::string& keyBase64,
    const SteadyNow& now = std::chrono::steady_clock::now);

// Writes a verified updater to `file` through a temporary file beside it and makes it executable.
// False when that could not be done; no file is left at `file` then.
bool saveUpdater(const std::string& file, std::string_view body);

// The settings copy the updater reads, made only when `copy` does not exist yet, and only from a
// regular file at `settingsFile`, never through a link; false when a copy was needed and could not
// be made.
bool leaveSettingsCopy(const std::string& settingsFile, const std::string& copy);

} // namespace kalv
