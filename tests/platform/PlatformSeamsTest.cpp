/*
 * Checks the platform seams. A RecordingPlatform replaces the current message boxes, file dialogs,
 * printer dialog, hand-off and clock while it is in scope, and puts the previous ones back when it
 * is destroyed. The system clock gives fields in range, program font names map to concrete
 * families, and a LoggingPage records each drawing call.
 */
#include "platform/Fonts.h"
#include "platform/RecordingPlatform.h"
#include "platform/TestApplication.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace kalv;

TEST(PlatformSeams, RecordingPlatformStandsInWhileItLivesAndRestoresAfter)
{
    // The handler current before the scope must be current again after it.
    MessageBoxes* before = &MessageBoxes::current();
    {
        test::RecordingPlatform platform;
        platform.openAnswers.push_back(std::string("/tmp/a.txt"));
        msgBox("Reset OK !");
        EXPECT_EQ(platform.messages, std::vector<std::string> { "Reset OK !" });
        EXPECT_EQ(FileDialogs::current().openFile("Open", ""), std::optional<std::string>("/tmp/a.txt"));
        // The one queued answer has been taken, so the empty queue now answers cancelled.
        EXPECT_EQ(FileDialogs::current().openFile("Open", ""), std::nullopt);
        // printerAccepts is false by default, so the dialog gives no page.
        EXPECT_EQ(PrinterDialog::current().open(), nullptr);
        SystemHandOff::current().quit(0);
        EXPECT_EQ(platform.quits, std::vector<int> { 0 });
        // The year comes from the recording platform's fixed time, not from the system clock.
        EXPECT_EQ(Clock::current().now().year, 2026);
    }
    EXPECT_EQ(&MessageBoxes::current(), before);
}

TEST(PlatformSeams, SystemClockCountsSundayAsDayOne)
{
    const LocalDateTime now = Clock::current().now();
    EXPECT_GE(now.dayOfWeek, 1);
    EXPECT_LE(now.dayOfWeek, 7);
    EXPECT_GE(now.month, 1);
}

TEST(PlatformSeams, ProgramFontsMapCourierToLiberationMonoAndSystemToTheApplicationFont)
{
    test::ensureApplication();
    struct Case {
        const char* name;
        bool monospace;
    };
    for (const Case& c : { Case { "Courier", true }, Case { "Courier New", true }, Case { "System", false } }) {
        const QFont font = programFont(c.name, 12, true);
        EXPECT_EQ(font.pointSize(), 12) << c.name;
        EXPECT_TRUE(font.bold()) << c.name;
        const QString family = c.monospace ? QStringLiteral("Liberation Mono") : QApplication::font().family();
        EXPECT_EQ(font.family(), family) << c.name;
    }
    // A size of 0 falls back to the application font's point size.
    EXPECT_EQ(programFont("System", 0).pointSize(), QApplication::font().pointSize());
}

TEST(PlatformSeams, LoggingPageLogsWhatAJobDraws)
{
    test::RecordingPlatform platform;
    platform.printerAccepts = true;
    auto page = PrinterDialog::current().open();
    ASSERT_NE(page, nullptr);
    page->setFont("Courier", 10);
    page->drawText("Name", 10, 70);
    page->nextPage();
    // Each call adds one line in call order, and a page break is logged as "page".
    EXPECT_EQ(platform.printLog, (std::vector<std::string> { "font Courier 10", "text 10 70 Name", "page" }));
}
