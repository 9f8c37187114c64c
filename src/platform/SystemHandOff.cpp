/*
 * Hands documents, web pages and programs to the desktop through a replaceable global: current()
 * returns an installed SystemHandOff when one is set, otherwise the function-local DesktopHandOff.
 * Its methods turn the native path or URL text into an absolute path or a parsed URL before
 * passing it to Qt, and report false when the input is refused or the start fails.
 */
#include "SystemHandOff.h"

#include "base/Encoding.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace kalv
{
namespace
{

class DesktopHandOff : public SystemHandOff
{
public:
    bool openDocument(const std::string& path) override
    {
        const QString document = QFileInfo(pathToQString(path)).absoluteFilePath();
        // The desktop's opener, started directly: no shell reads the path, and an absolute path
        // is never taken for an option. Every platform plugin can do this, not only the desktop's.
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        // Only when xdg-open is not on the search path does the call fall back to
        // QDesktopServices.
        if (!opener.isEmpty())
            return QProcess::startDetached(opener, { document });
        return QDesktopServices::openUrl(QUrl::fromLocalFile(document));
    }
    bool openUrl(const std::string& url) override
    {
        const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
        // Strict parsing refuses malformed text, and any scheme other than http and https, such as
        // file, is refused before the desktop sees it.
        if (!parsed.isValid()
            || (parsed.scheme() != QLatin1String("https") && parsed.scheme() != QLatin1String("http")))
            return false;
        return QDesktopServices::openUrl(parsed);
    }
    bool startProgram(const std::string& path) override
    {
        const QFileInfo program(pathToQString(path));
        if (!program.isFile())
            return false;
        // The program starts detached, with its own directory as the working directory.
        return QProcess::startDetached(program.absoluteFilePath(), {}, program.absolutePath());
    }
    void quit(int status) override { QCoreApplication::exit(status); }
};

SystemHandOff*& installed()
{
    static SystemHandOff* handOff = nullptr;
    return handOff;
}

} // namespace

SystemHandOff& SystemHandOff::current()
{
    static DesktopHandOff desktop;
    return installed() ? *installed() : desktop;
}

SystemHandOff* SystemHandOff::install(SystemHandOff* replacement)
{
    SystemHandOff* previous = installed();
    installed() = replacement;
    return previous;
}

} // namespace kalv
