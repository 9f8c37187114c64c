// Paths in messages: they are the file system's UTF-8 bytes, not Windows-1252 text, and read as the
// user's file manager shows them.
#include "mainwindow/Window1.h"

#include "base/Encoding.h"
#include "mainwindow/Controls.h"
#include "platform/RecordingPlatform.h"
#include "platform/TestApplication.h"
#include "reports/Window2.h"
#include "startup/KalvoranIni.h"
#include "startup/Module1.h"
#include "startup/StartUp.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kalv
{
namespace
{

// Each case runs one action with the program and photo folders inside a folder named with an é,
// and must show exactly one message naming the path with that é as one character.
TEST(PathMessages, APathInAMessageReadsAsTheFileManagerShowsIt)
{
    test::ensureApplication();
    test::ScratchDir scratch;
    // "café", its "é" as the file system holds it: two bytes of UTF-8.
    const std::string folder = scratch.path() + "caf\xc3\xa9/";
    // decodeName turns the raw UTF-8 bytes into a QString for Qt, so the folder on disk has the
    // same bytes as folder, with KalvPhoto made inside it.
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(QByteArray::fromStdString(folder + "KalvPhoto"))));
    // A message that read the two bytes as Windows-1252 would show two other characters here and
    // fail the check.
    const QString shownFolder = QString::fromStdString(scratch.path()) + QStringLiteral("caf\u00e9/");

    struct Case {
        const char* what;
        std::function<void(Window1&)> run;
        QString named; // the path as the message must show it
    };
    const Case cases[] = {
        { "a text file", [&](Window1&) { Window2::instance().MakeTekst(folder + "Voorouders E3.oms"); },
            shownFolder + "Voorouders E3.oms" },
        { "the birthday list", [](Window1& w) { w._ViewBirth_Action(); }, shownFolder + "Birthdays.txt" },
        { "the language file", [](Window1& w) { w.SelTaal(); }, shownFolder + "KalvPhoto/T2.oms" },
        { "Kalvoran.ini", [&](Window1&) { msgBox(kalvoranIniMessage(folder + "KalvPhoto/Kalvoran.ini")); },
            shownFolder + "KalvPhoto/Kalvoran.ini" },
        { "its certificate file", [&](Window1&) { msgBox(caFileMessage(folder + "ca.pem")); }, shownFolder + "ca.pem" },
    };
    for (const Case& c : cases) {
        Module1::reset();
        Module1& m = Module1::instance();
        m.path = folder;
        m.photo = folder + "KalvPhoto/";
        m.Taal = 2;
        test::RecordingPlatform platform;
        {
            // The window lives in an inner block so it is gone before the check, and its timers
            // are stopped so only the case's own action can show a message.
            Window1 window;
            window.Timer1->stop();
            window.Timer2->stop();
            window.Timer3->stop();
            c.run(window);
        }
        // Frees the report window the text-file case may open; deleting a null pointer does
        // nothing in the other cases.
        delete Window2::existing();
        ASSERT_EQ(platform.shownTexts.size(), 1u) << c.what;
        EXPECT_TRUE(platform.shownTexts[0].contains(c.named)) << c.what << ": " << platform.shownTexts[0].toStdString();
    }
    Module1::reset();
}

TEST(PathMessages, AProgramFolderWhosePathIsNotUtf8IsNamedOnceAndRefused)
{
    test::ensureApplication();
    test::RecordingPlatform platform;
    const std::string folder = "/home/an/sp ace \xc3\xa9 \xff dir/";
    EXPECT_FALSE(programFolderUsable(folder));
    ASSERT_EQ(platform.shownTexts.size(), 1u);
    const QString message = platform.shownTexts[0];
    EXPECT_EQ(message, unusableFolderMessage(folder));
    // Named as a file manager names it, in both languages.
    EXPECT_EQ(message.count(QString::fromUtf8("\n/home/an/sp ace \xc3\xa9 \xef\xbf\xbd dir\n")), 2);
    EXPECT_TRUE(message.contains(QStringLiteral("Kalvoran kan niet werken vanuit de map")));
    EXPECT_TRUE(message.contains(QStringLiteral("Kalvoran cannot work from the folder")));

    // Folders that are valid UTF-8, spaces and é included, pass and show no further message.
    for (const std::string good : { "/home/an/sp ace \xc3\xa9 dir/", "/opt/Kalvoran/" })
        EXPECT_TRUE(programFolderUsable(good)) << good;
    EXPECT_EQ(platform.shownTexts.size(), 1u);
}

} // namespace
} // namespace kalv
