#pragma once

#include <string>

namespace kalv
{

// What the program hands to the desktop: documents and web pages to open, a program
// to start, and the request to end the program. Paths are native paths (UTF-8);
// URLs are plain ASCII texts.
class SystemHandOff
{
public:
    virtual ~SystemHandOff() = default;
    // Opens a file with the system's default application; false when nothing could open it.
    virtual bool openDocument(const std::string& path) = 0;
    virtual bool openUrl(const std::string& url) = 0;
    // Starts a program file directly, without a shell, so no part of the path is interpreted.
    virtual bool startProgram(const std::string& path) = 0;
    // Ends the event loop with this exit status; windows are not closed on the way.
    virtual void quit(int status) = 0;

    static SystemHandOff& current();
    // Installs a replacement (nullptr: the desktop's own again); returns the one it replaces.
    static SystemHandOff* install(SystemHandOff* replacement);
};

} // namespace kalv
