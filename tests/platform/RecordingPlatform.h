#pragma once

#include "base/Encoding.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/PrintPage.h"
#include "platform/PrinterDialog.h"
#include "platform/SoundPlayer.h"
#include "platform/SystemHandOff.h"

#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kalv::test
{

// A page that records what a print job draws: "font Courier 10", "text 10 70 Name", "page".
class LoggingPage : public PrintPage
{
public:
    explicit LoggingPage(std::vector<std::string>* log)
        : m_log(log)
    {
    }
    void setFont(const std::string& name, int pointSize) override;
    void drawText(const std::string& text, int x, int y) override;
    void nextPage() override;

private:
    std::vector<std::string>* m_log;
};

// Stands in for every desktop seam while it lives: message boxes are captured instead of
// shown, dialogs answer from queues, hand-offs and quit requests are recorded, the clock is fixed.
class RecordingPlatform : public MessageBoxes,
                          public FileDialogs,
                          public PrinterDialog,
                          public SystemHandOff,
                          public Clock
{
public:
    RecordingPlatform();
    ~RecordingPlatform() override;
    RecordingPlatform(const RecordingPlatform&) = delete;
    RecordingPlatform& operator=(const RecordingPlatform&) = delete;

    // Message boxes
    std::vector<std::string> messages;
    std::vector<QString> shownTexts; // each message as the box shows it
    int beeps = 0;
    void show(const std::string& text) override
    {
        messages.push_back(text);
        shownTexts.push_back(toQString(text));
    }
    // A text in display form is recorded as the box shows it, and as bytes beside the others.
    void showText(const QString& text) override
    {
        messages.push_back(fromQString(text));
        shownTexts.push_back(text);
    }
    void beep() override { ++beeps; }

    // File dialogs: each call takes the next answer; an empty queue answers "cancelled".
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::vector<std::string> openTitles;
    std::vector<SaveDialogRequest> saveRequests;
    std::string desktop = "/tmp/kalvoran-desktop/";
    std::optional<std::string> openFile(const std::string& title, const std::string& filter) override;
    std::optional<std::string> saveFile(const SaveDialogRequest& request) override;
    std::string desktopFolder() override { return desktop; }

    // Printer dialog: cancelled unless printerAccepts; an accepted job draws into printLog.
    bool printerAccepts = false;
    int printerDialogs = 0;
    std::vector<std::string> printLog;
    std::unique_ptr<PrintPage> open() override;

    // Hand-offs
    std::vector<std::string> documents;
    std::vector<std::string> urls;
    std::vector<std::string> programs;
    std::vector<int> quits;
    bool handOffSucceeds = true;
    bool openDocument(const std::string& path) override;
    bool openUrl(const std::string& url) override;
    bool startProgram(const std::string& path) override;
    void quit(int status) override { quits.push_back(status); }

    // Clock
    LocalDateTime time { 2026, 12, 12, 10, 30, 0, 7 };
    LocalDateTime now() override { return time; }

private:
    MessageBoxes* m_previousBoxes;
    FileDialogs* m_previousDialogs;
    PrinterDialog* m_previousPrinter;
    SystemHandOff* m_previousHandOff;
    Clock* m_previousClock;
};

// Swallows every sound for as long as it lives.
class QuietSounds : public SoundPlayer
{
public:
    QuietSounds() { m_previous = SoundPlayer::install(this); }
    ~QuietSounds() override { SoundPlayer::install(m_previous); }
    void playOnce(const std::string&) override { }

private:
    SoundPlayer* m_previous = nullptr;
};

} // namespace kalv::test
