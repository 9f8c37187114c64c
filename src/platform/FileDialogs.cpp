/*
 * Provides file-open and file-save dialogs and the desktop folder through Qt. current() returns an
 * installed replacement if there is one, otherwise a single static Qt implementation. Texts and
 * paths go in converted for Qt, and chosen paths come back as bytes from QFile::encodeName.
 */
#include "FileDialogs.h"

#include "base/Encoding.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace kalv
{
namespace
{

// encodeName gives the path in the file system's local 8-bit encoding.
std::string toNative(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

class QtFileDialogs : public FileDialogs
{
public:
    std::optional<std::string> openFile(const std::string& title, const std::string& filter) override
    {
        // A cancelled dialog returns an empty string, which becomes nothing; an empty filter is
        // passed as a null QString.
        const QString chosen = QFileDialog::getOpenFileName(
            QApplication::activeWindow(), toQString(title), QString(), filter.empty() ? QString() : toQString(filter));
        if (chosen.isEmpty())
            return std::nullopt;
        return toNative(chosen);
    }

    std::optional<std::string> saveFile(const SaveDialogRequest& request) override
    {
        QFileDialog dialog(QApplication::activeWindow(), toQString(request.title), pathToQString(request.initialFolder));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setLabelText(QFileDialog::Accept, toQString(request.prompt));
        dialog.selectFile(toQString(request.suggestedName));
        // Only the first selected file is returned.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return toNative(dialog.selectedFiles().constFirst());
    }

    std::string desktopFolder() override
    {
        // The desktop's place is named even where the folder was never made; a dialog asked to open
        // in a folder that is not there opens in the working folder, the installation's.
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QDir::homePath();
        // cleanPath drops any trailing slash, so exactly one is added: "/home/u/Desktop/" gives
        // "/home/u/Desktop/".
        return toNative(QDir::cleanPath(folder) + QLatin1Char('/'));
    }
};

FileDialogs*& installed()
{
    static FileDialogs* dialogs = nullptr;
    return dialogs;
}

} // namespace

FileDialogs& FileDialogs::current()
{
    static QtFileDialogs qtDialogs;
    return installed() ? *installed() : qtDialogs;
}

// Not owned; the caller keeps the replacement alive while it is installed.
FileDialogs* FileDialogs::install(FileDialogs* replacement)
{
    FileDialogs* previous = installed();
    installed() = replacement;
    return previous;
}

} // namespace kalv
