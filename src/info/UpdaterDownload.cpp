#include "info/UpdaterDownload.h"

#include "base/FileRead.h"
#include "base/FileReplace.h"
#include "info/InfoTexts.h"
#include "platform/Download.h"

#include <sys/stat.h>

namespace kalv
{
namespace
{

std::span<const uint8_t> bytesOf(std::string_view text)
{
    return { reinterpret_cast<const uint8_t*>(text.data()), text.size() };
}

} // namespace

UpdaterDownload fetchUpdater(const std::string& siteAddress, const std::string& keyBase64, const SteadyNow& now)
{
    UpdaterDownload result;
    // The user asked for the update and waits for it, the window frozen: a slow site gets the whole
    // time-out, also for its handshakes, but the two fetches never more than that together.
    const std::chrono::seconds budget(updaterTimeout);
    const auto deadline = now() + budget;
    DownloadResult updater = download(updaterUrl(siteAddress), budget, Resource::Updater, Connect::WholeTimeOut);
    if (!updater.ok() || updater.body.size() < updaterShortest)
        return result;

    if (decodePublicKey(keyBase64).empty()) {
        result.outcome = UpdaterOutcome::NoKey;
        return result;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now());
    if (left <= std::chrono::milliseconds::zero()) {
        result.outcome = UpdaterOutcome::NoSignature;
        return result;
    }
    const DownloadResult signature
        = download(updaterSignatureUrl(siteAddress), left, Resource::TextList, Connect::WholeTimeOut);
    if (!signature.ok() || signature.body.empty()) {
        result.outcome = UpdaterOutcome::NoSignature;
        return result;
    }
    if (verifyUpdaterSignature(updater.body, signature.body, keyBase64) != SignatureCheck::Valid) {
        result.outcome = UpdaterOutcome::BadSignature;
        return result;
    }
    result.outcome = UpdaterOutcome::Verified;
    result.body = std::move(updater.body);
    return result;
}

bool saveUpdater(const std::string& file, std::string_view body)
{
    WriteOptions executable;
    executable.permissions = 0755;
    return writeFileSafely(file, { bytesOf(body) }, executable).ok();
}

bool leaveSettingsCopy(const std::string& settingsFile, const std::string& copy)
{
    WriteOptions newFile;
    newFile.existing = ExistingFile::Keep;
    struct stat there = {};
    if (::lstat(copy.c_str(), &there) == 0)
        return true;
    // The copy is a new file anyone may read: never the bytes of what a link at the settings file points at.
    const std::optional<std::string> line = readRegularFile(settingsFile, kSmallFileLimit, AtLink::Refuse);
    if (!line)
        return false;
    // Anything at the name by now, a link included, counts as the copy.
    return writeFileSafely(copy, { bytesOf(*line) }, newFile).status != WriteStatus::Failed;
}

} // namespace kalv
