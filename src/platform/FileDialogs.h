#pragma once

#include <optional>
#include <string>

namespace kalv
{

// What the save dialog is opened with; every text is Windows-1252.
struct SaveDialogRequest {
    std::string initialFolder; // a native path
    std::string prompt;
    std::string suggestedName;
    std::string title;
};

// File-open and file-save dialogs. Paths handed in and out are native paths in the
// file system's own encoding (UTF-8 here), not Windows-1252 texts.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    // The chosen file, or nothing when the user cancels. An empty filter means files of any type.
    virtual std::optional<std::string> openFile(const std::string& title, const std::string& filter) = 0;
    virtual std::optional<std::string> saveFile(const SaveDialogRequest& request) = 0;
    // The user's desktop folder, ending in "/"; the home folder when there is no desktop folder.
    virtual std::string desktopFolder() = 0;

    static FileDialogs& current();
    // Installs a replacement (nullptr: the Qt dialogs again); returns the one it replaces.
    static FileDialogs* install(FileDialogs* replacement);
};

} // namespace kalv
