#include "RecordingPlatform.h"

namespace kalv::test
{

void LoggingPage::setFont(const std::string& name, int pointSize)
{
    m_log->push_back("font " + name + " " + std::to_string(pointSize));
}

void LoggingPage::drawText(const std::string& text, int x, int y)
{
    m_log->push_back("text " + std::to_string(x) + " " + std::to_string(y) + " " + text);
}

void LoggingPage::nextPage()
{
    m_log->push_back("page");
}

// Each install returns the handler it replaced, and that handler is kept for the destructor.
RecordingPlatform::RecordingPlatform()
    : m_previousBoxes(MessageBoxes::install(this))
    , m_previousDialogs(FileDialogs::install(this))
    , m_previousPrinter(PrinterDialog::install(this))
    , m_previousHandOff(SystemHandOff::install(this))
    , m_previousClock(Clock::install(this))
{
}

// The saved handlers go back in, so that when platforms nest, destroying them in reverse order
// restores the original seams.
RecordingPlatform::~RecordingPlatform()
{
    MessageBoxes::install(m_previousBoxes);
    FileDialogs::install(m_previousDialogs);
    PrinterDialog::install(m_previousPrinter);
    SystemHandOff::install(m_previousHandOff);
    Clock::install(m_previousClock);
}

std::optional<std::string> RecordingPlatform::openFile(const std::string& title, const std::string&)
{
    openTitles.push_back(title);
    // The title is recorded even when no answer is queued.
    if (openAnswers.empty())
        return std::nullopt;
    auto answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

std::optional<std::string> RecordingPlatform::saveFile(const SaveDialogRequest& request)
{
    saveRequests.push_back(request);
    if (saveAnswers.empty())
        return std::nullopt;
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

std::unique_ptr<PrintPage> RecordingPlatform::open()
{
    ++printerDialogs;
    if (!printerAccepts)
        return nullptr;
    // The page writes into printLog through a raw pointer, so it must not outlive this platform.
    return std::make_unique<LoggingPage>(&printLog);
}

bool RecordingPlatform::openDocument(const std::string& path)
{
    documents.push_back(path);
    return handOffSucceeds;
}

bool RecordingPlatform::openUrl(const std::string& url)
{
    urls.push_back(url);
    return handOffSucceeds;
}

bool RecordingPlatform::startProgram(const std::string& path)
{
    programs.push_back(path);
    return handOffSucceeds;
}

} // namespace kalv::test
