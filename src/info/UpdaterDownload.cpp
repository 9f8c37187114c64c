#include "info/UpdaterDownload.h"

#include "base/FileReplace.h"
#include "info/InfoTexts.h"
#include "platform/Download.h"

#include <QFile>
#include <QFileInfo>

namespace kalv
{
namespace
{

QString nativeName(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

UpdaterDownload fetchUpdater(const std::string& siteAddress, const std::string& keyBase64)
{
    UpdaterDownload result;
    // The user asked for the update and waits for it: a slow site gets the whole time-out, also
    // for its handshake.
    DownloadResult updater
        = download(updaterUrl(siteAddress), updaterTimeout, Resource::Updater, Connect::WholeTimeOut);
    if (!updater.ok() || updater.body.size() < updaterShortest)
        return result;

    if (decodePublicKey(keyBase64).empty()) {
        result.outcome = UpdaterOutcome::NoKey;
        return result;
    }
    const DownloadResult signature
        = download(updaterSignatureUrl(siteAddress), updaterTimeout, Resource::TextList, Connect::WholeTimeOut);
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
    if (!replaceFile(file, body))
        return false;
    const QFileDevice::Permissions executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    if (!QFile::setPermissions(nativeName(file), executable)) {
        QFile::remove(nativeName(file));
        return false;
    }
    return true;
}

bool leaveSettingsCopy(const std::string& settingsFile, const std::string& copy)
{
    if (QFileInfo::exists(nativeName(copy)))
        return true;
    return QFile::copy(nativeName(settingsFile), nativeName(copy));
}

} // namespace kalv
