#include "DemoInstallation.h"

#include "base/Encoding.h"
#include "info/InfoWindow.h"
#include "mainwindow/Window1.h"
#include "platform/Download.h"
#include "startup/Module1.h"
#include "support/HttpsServer.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalv;

namespace
{

class InfoWindowTest : public test::DemoInstallation
{
protected:
    // Goes through the help action rather than building the window directly, so each test takes
    // the same path a menu click takes.
    InfoWindow& openInfo(Window1& w)
    {
        EXPECT_FALSE(w._HelpInfo_Action());
        InfoWindow* info = InfoWindow::existing();
        EXPECT_NE(info, nullptr);
        return *info;
    }
};

TEST_F(InfoWindowTest, ALocalInstallationShowsItsOwnDatesAndNoPublishedOnes)
{
    Window1& w = main();
    // The start-up state the demo expectations below are written for; anything else stops the test
    // here.
    ASSERT_EQ(m().werk, 9);
    InfoWindow& info = openInfo(w);
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(info.windowTitle(), QStringLiteral("Info"));
    EXPECT_EQ(info.size(), QSize(400, 560));
    // The demo is Dutch; its title is stored with trailing blanks.
    EXPECT_EQ(text(info.Label6), "Gegevens: Familie Zavek met " + std::to_string(m().recmax) + " records.");
    EXPECT_EQ(text(info.Label6a), "Begonnen op 01-11-2026.");
    EXPECT_EQ(text(info.Label7), "Gegevens van 12-12-2026.  ");
    EXPECT_EQ(text(info.Label7a), "Foto's van  -  ??  - .  ");
    EXPECT_EQ(text(info.Label10), "Programma van 2024-03-02.  ");
    EXPECT_EQ(text(info.StaticText1), "Zoek een lid door een deel");
    EXPECT_EQ(text(info.Label4), "Stuur ze ons graag.");
    EXPECT_EQ(text(info.Label8), " Emails:  info@kalvoran.example");
    EXPECT_EQ(text(info.Label5), "info@kalvoran.example");
    EXPECT_EQ(text(info.Label9), "www.kalvoran.example");
    // The back button's caption must match the main window's CommandStat button.
    EXPECT_EQ(info.Command1->text(), w.CommandStat->text());
    EXPECT_EQ(info.Command1->text(), QStringLiteral("TERUG"));
    EXPECT_FALSE(info.Command2->isEnabled());
}

TEST_F(InfoWindowTest, TheOnlineDemoShowsTheDatesPublishedOnItsSite)
{
    test::HttpsServer server;
    ASSERT_TRUE(server.running()) << server.error();
    ASSERT_TRUE(server.put("Update/Update.txt", test::readFile(test::sourceDir() + "/demo/site/Update/Update.txt")));
    ASSERT_TRUE(server.put("Update/Kalvoran.txt", test::readFile(test::sourceDir() + "/demo/Kalvoran.dat")));
    // The demo switched to an online installation, as scripts/demo-site does.
    std::string line = test::readFile(data() + "T0.oms");
    // Two fixed positions of the one-line settings file are overwritten in place, before main()
    // builds the window that reads the file.
    line[55] = '0';
    line[7] = '2'; // English
    ASSERT_TRUE(test::writeFile(data() + "T0.oms", line));
    ASSERT_TRUE(test::writeFile(
        data() + "Kalvoran.ini", "[Site]\nAddress=" + server.address() + "\nCaFile=" + server.caFile() + "\n"));

    Window1& w = main();
    ASSERT_TRUE(m().Site);
    InfoWindow& info = openInfo(w);
    EXPECT_EQ(text(info.Label6), "Data: Familie Zavek with " + std::to_string(m().recmax) + " records.");
    EXPECT_EQ(text(info.Label7), "Data of 12-12-2026.  2026-12-01");
    EXPECT_EQ(text(info.Label7a), "Photographs of 2026-11-15.  2026-11-15");
    EXPECT_EQ(text(info.Label10), "Program of 2024-03-02.  2024-03-02");
    // The host comes from the address in Kalvoran.ini, here the server's loopback address without
    // scheme or port.
    EXPECT_EQ(text(info.Label9), "127.0.0.1");
    EXPECT_EQ(info.Command1->text(), QStringLiteral("BACK"));
    // The site announces update 0241 over the installed 00012.
    EXPECT_TRUE(m().Update);
    EXPECT_TRUE(info.Command2->isEnabled());
    // Puts the download settings back to their defaults for later tests.
    setDownloadSettings({});
}

TEST_F(InfoWindowTest, UpdateIsOfferedOnlyWhenAnnouncedAndOnlyCreationReadsTheState)
{
    Window1& w = main();
    // Update is set before the window opens and flipped afterwards, so the enabled state can only
    // come from the value seen at creation.
    for (const bool announced : { false, true }) {
        m().Update = announced;
        InfoWindow& info = openInfo(w);
        EXPECT_EQ(info.Command2->isEnabled(), announced);
        m().Update = !announced;
        // Hiding and reopening gives back the same window, whose button still shows the first
        // value.
        info.hide();
        openInfo(w);
        EXPECT_EQ(info.Command2->isEnabled(), announced);
        QPointer<InfoWindow> closing(&info);
        QTest::mouseClick(info.Command1, Qt::LeftButton);
        QApplication::processEvents();
        // Checked only after pending events have run, so a deletion deferred to the event loop
        // also counts as closing.
        EXPECT_TRUE(closing.isNull());
        EXPECT_EQ(InfoWindow::existing(), nullptr);
    }
}

TEST_F(InfoWindowTest, ReturnOrEnterHidesTheSameWindowWithItsTextsKept)
{
    Window1& w = main();
    InfoWindow& info = openInfo(w);
    const QString hint = info.StaticText1->text();

    QTest::keyClick(&info, Qt::Key_A);
    EXPECT_TRUE(info.isVisible());
    QTest::keyClick(&info, Qt::Key_Return);
    EXPECT_FALSE(info.isVisible());
    EXPECT_EQ(InfoWindow::existing(), &info);
    EXPECT_FALSE(info.Event_KeyDown("\r")); // no key counts as handled

    // A language switch shows only in a window built afterwards.
    m().PL[44] = "a new hint";
    InfoWindow& again = openInfo(w);
    EXPECT_EQ(&again, &info);
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(info.StaticText1->text(), hint);
    QTest::keyClick(&info, Qt::Key_Enter);
    EXPECT_FALSE(info.isVisible());

    // Only a real close lets the next open build a new window, which then reads the changed
    // PL[44].
    info.Close();
    QApplication::processEvents();
    EXPECT_EQ(text(openInfo(w).StaticText1), "a new hint");
}

TEST_F(InfoWindowTest, CtrlIShowsTheInfoWindowWhenTheInstructionsItemDoesNotTakeIt)
{
    Window1& w = main();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Cleared so the final check sees only URLs opened by this test's keys.
    platform.urls.clear();

    m().Site = false; // the instructions item (also Ctrl+I) is disabled
    QTest::keyClick(&w, Qt::Key_I);
    EXPECT_EQ(InfoWindow::existing(), nullptr);
    QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier);
    ASSERT_NE(InfoWindow::existing(), nullptr);
    InfoWindow* info = InfoWindow::existing();
    EXPECT_TRUE(info->isVisible());
    // Again with the window visible: still the one window.
    w.activateWindow();
    QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(InfoWindow::existing(), info);
    EXPECT_TRUE(platform.urls.empty());

    info->hide();
    w.activateWindow();
    QTest::keyClick(&w, Qt::Key_I);
    EXPECT_FALSE(info->isVisible());

    // With the instructions item enabled, the menu's shortcut takes Ctrl+I first.
    m().Site = true;
    w.activateWindow();
    QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier);
    // The demo is Dutch, so the instructions item opens the N page.
    EXPECT_EQ(platform.urls, std::vector<std::string> { "https://www.kalvoran.example/Ins%20N.htm" });
}

TEST_F(InfoWindowTest, HelpItemsOpenTheSitePagesAndShowTheTextsAsTheyStand)
{
    Window1& w = main();
    platform.urls.clear();
    platform.messages.clear();
    // Written after start-up and still honoured, so the help items read the site address when they
    // run; the home page drops the trailing slash.
    ASSERT_TRUE(test::writeFile(data() + "Kalvoran.ini", "[Site]\nAddress=https://site.example:8443/\n"));

    m().Taal = 1;
    // Taal 1 gives the N page and Taal 2 the E page; each of these help items returns true.
    EXPECT_TRUE(w._HelpIns_Action());
    m().Taal = 2;
    EXPECT_TRUE(w._HelpIns_Action());
    EXPECT_TRUE(w._HelpSite_Action());
    EXPECT_EQ(platform.urls,
        (std::vector<std::string> { "https://site.example:8443/Ins%20N.htm", "https://site.example:8443/Ins%20E.htm",
            "https://site.example:8443" }));

    m().medinf = "M007 <b>Nieuws</b> & meer";
    // The medinf text is shown as stored, markup and ampersand included, and an empty one still
    // shows an empty message.
    EXPECT_TRUE(w._HelpExtra_Action());
    m().medinf.clear();
    EXPECT_TRUE(w._HelpExtra_Action());
    // The about text is built from the demo's phrases: six lines, the unused ones shown as a dash.
    EXPECT_FALSE(w._HelpOver_Action());
    EXPECT_EQ(platform.messages,
        (std::vector<std::string> { "M007 <b>Nieuws</b> & meer", "",
            "Over...\nKalvoran, de familie Zavek\nEen verzonnen demo-familie.\nAlle namen zijn bedacht.\n-\n-" }));
}

TEST_F(InfoWindowTest, EveryTextFitsItsLabelInBothLanguages)
{
    Window1& w = main();
    for (const bool english : { false, true }) {
        if (english) {
            ASSERT_FALSE(w._TaalEnglish_Action());
            ASSERT_EQ(m().Taal, 2);
        }
        // Published dates are filled in so that each date label carries both values, its widest
        // form.
        m().Nldatum = m().Npdatum = m().Nversie = "2026-12-31";
        InfoWindow& info = openInfo(w);
        for (const QLabel* label : info.findChildren<QLabel*>()) {
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            EXPECT_LE(needed, label->width()) << label->objectName().toStdString() << ": " << text(label);
        }
        for (const QPushButton* button : info.findChildren<QPushButton*>())
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width())
                << button->objectName().toStdString();
        // Closed, not hidden, so the next pass builds the window again with the English phrases.
        info.Close();
        QApplication::processEvents();
    }
}

} // namespace
