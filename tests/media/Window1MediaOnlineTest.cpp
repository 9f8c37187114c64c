#include "MediaWindowFixture.h"

#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "platform/Download.h"
#include "support/HttpsServerTest.h"

#include <QAction>

namespace kalv
{
namespace
{

using test::jpegBytes;

// The same member online: the media come from the loopback HTTPS site.
class MediaOnlineTest : public test::HttpsServerTestOn<test::MediaWindowTest>
{
protected:
    void SetUp() override
    {
        HttpsServerTestOn::SetUp();
        m.werk = 0;
        m.photoInt = server->address() + "/Browser/KalvPhotoN/";
    }
    void site(const std::string& name, const std::string& bytes) const
    {
        ASSERT_TRUE(server->put("Browser/KalvPhotoN/" + name, bytes));
    }

};

TEST_F(MediaOnlineTest, ItemsPortraitSayingsAndPointersComeFromTheSite)
{
    const std::string portrait = jpegBytes(132, 180, 3, true);
    ASSERT_GT(portrait.size(), 5000u);
    const std::string photo = jpegBytes(200, 150, 4, true);
    ASSERT_GT(photo.size(), 9000u);
    site("K" + std::to_string(member) + ".jpg", portrait);
    site(p(".txt"), "Wie wat bewaart\r\n");
    site(p("-1.jpg"), photo);
    site(p("-2.jpg"), std::string(9000, 'x'));
    site(p("-3 oud.jpg"), std::string(9001, 'x'));
    site(p("-4.txt"), "G" + std::to_string(member) + ".jpg");
    site("G" + std::to_string(member) + ".jpg", jpegBytes(210, 160, 5, true));
    site(p("-5.wxt"), "A-groet.mp3");
    site("A-groet.mp3", std::string(9000, 's'));
    list({ p("-1.jpg"), p("-2.jpg"), p("-3 oud.jpg"), p("-4.txt"), p("-5.wxt"), p(".txt"),
        p("-6/../../../Update/Update.txt") });

    show(member);
    EXPECT_EQ(window->Picture3->backdrop().width(), 132);
    EXPECT_EQ(test::readFile(data("Laad.txt")), "Wie wat bewaart\r\n");
    EXPECT_FALSE(window->Command25->isHidden());
    EXPECT_EQ(window->uitspraken, "Wie wat bewaart\r\n");
    EXPECT_EQ(m.jpgmpg[3], p("-3 oud.jpg"));
    EXPECT_EQ(m.jpgmpg[4], "G" + std::to_string(member) + ".jpg");
    EXPECT_EQ(button(4)->text(), "G");
    // The refused name of the last line asks nothing but keeps its button.
    EXPECT_EQ(m.jpgmpg[5], "");
    EXPECT_EQ(m.jpgmpg[0], "5");
    // Item 3, the last own photograph, comes first: its 9,001 bytes are taken but are no picture.
    EXPECT_EQ(window->C3, 3);
    EXPECT_FALSE(window->Picture1->isHidden());
    EXPECT_TRUE(window->Picture1->backdrop().isNull());
    EXPECT_TRUE(platform.messages.empty());
    const std::vector<std::string> requests = server->requests();
    for (const std::string& request : requests)
        EXPECT_EQ(request.rfind("/Browser/KalvPhotoN/", 0), 0u) << request;
    // The server logs each path decoded; the blank travelled as %20 (a raw blank is no URL).
    EXPECT_NE(std::find(requests.begin(), requests.end(), "/Browser/KalvPhotoN/" + p("-3 oud.jpg")), requests.end());

    press(1);
    EXPECT_EQ(window->Picture1->backdrop().width(), 200);
    EXPECT_EQ(test::readFile(data("Laad.jpg")), photo);
    EXPECT_TRUE(window->DPh);

    // 9,000 bytes are too few: the message, the item not shown, nothing to save.
    press(2);
    EXPECT_EQ(platform.messages, std::vector<std::string> { p("-2.jpg") + " not found ??" });
    EXPECT_EQ(m.C3C, 2);
    EXPECT_EQ(window->C3, 1);
    EXPECT_TRUE(window->Picture1->isHidden());
    EXPECT_FALSE(window->ListBox1->isHidden());
    EXPECT_FALSE(window->DPh);
    platform.saveAnswers.push_back(dir.file("saved.jpg"));
    EXPECT_FALSE(window->_PhotoDown_Action());
    EXPECT_TRUE(platform.saveRequests.empty());

    // The gravestone photograph, with a companion sound too short to play.
    press(4);
    EXPECT_EQ(window->Picture1->backdrop().width(), 210);
    EXPECT_EQ(m.ext, "mp3");
    EXPECT_FALSE(std::filesystem::exists(data("Laad.mp3")));
    EXPECT_EQ(window->MoviePlayer2->movie(), "");
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(MediaOnlineTest, VoiceDownloadsTheCompanionAndReportsAShortOne)
{
    struct Case {
        std::string companion;
        std::string temp; // in the data folder
        std::string played;
    };
    const std::vector<Case> cases = {
        { "stem.wav", "Laad.wav", "MoviePlayer2" },
        { "film.mp4", "Laad..mp4", "MoviePlayer1" },
    };
    site(p("-1.jpg"), jpegBytes(200, 150, 4, true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.companion);
        platform.messages.clear();
        site(p("-1.wxt"), c.companion);
        list({ p("-1.jpg"), p("-1.wxt") });
        show(member);
        ASSERT_FALSE(window->Command24->isHidden());

        // Too short: the message, and nothing of it is written.
        site(c.companion, std::string(9000, 'w'));
        window->Command24->click();
        EXPECT_EQ(platform.messages, std::vector<std::string> { "File not found" });
        EXPECT_FALSE(std::filesystem::exists(data(c.temp)));
        EXPECT_FALSE(std::filesystem::exists(data("Laad.jpg")));
        EXPECT_FALSE(window->DPh);
        EXPECT_FALSE(window->Picture1->isHidden());

        site(c.companion, std::string(9001, 'w'));
        window->Command24->click();
        EXPECT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(test::readFile(data(c.temp)), std::string(9001, 'w'));
        const MoviePlayer* player = c.played == "MoviePlayer1" ? window->MoviePlayer1 : window->MoviePlayer2;
        EXPECT_EQ(player->movie(), data(c.temp));
    }
}

// A pointer that is missing on the site, empty or names something refused gives an item with the
// empty name: it keeps its button, and the items after it keep theirs. Such an extra-file pointer
// takes the companion away from its item.
TEST_F(MediaOnlineTest, AnUnreadablePointerKeepsItsItemsPlace)
{
    site(p("-1.jpg"), jpegBytes(200, 150, 4, true));
    site(p("-1.wxt"), "stem.wav");
    site(p("-4.txt"), "");
    site(p("-5.txt"), "../../Update/Update.jpg");
    site(p("-6.jpg"), jpegBytes(210, 150, 5, true));
    list({ p("-1.jpg"), p("-1.wxt"), p("-2.wxt"), p("-3.txt"), p("-4.txt"), p("-5.txt"), p("-6.jpg") });

    show(member);
    EXPECT_EQ(m.jpgmpg[0], "5");
    EXPECT_EQ((std::vector<std::string> { m.jpgmpg[1], m.jpgmpg[2], m.jpgmpg[3], m.jpgmpg[4], m.jpgmpg[5] }),
        (std::vector<std::string> { p("-1.jpg"), "", "", "", p("-6.jpg") }));
    EXPECT_EQ(m.wav[1], "");
    EXPECT_EQ(visibleButtons(), (std::vector<int> { 1, 2, 3, 4, 5 }));

    press(5);
    EXPECT_EQ(window->Picture1->backdrop().width(), 210);
    // The photograph shown first has no companion any more.
    press(1);
    EXPECT_EQ(window->Picture1->backdrop().width(), 200);
    EXPECT_TRUE(window->Command24->isHidden());
    // An empty name asks the site nothing and leaves no temp file.
    const size_t asked = server->requests().size();
    press(2);
    EXPECT_EQ(platform.messages, std::vector<std::string> { " not found ??" });
    EXPECT_EQ(server->requests().size(), asked);
    EXPECT_FALSE(std::filesystem::exists(data("Laad.")));
}

// A document the site does not have leaves the photograph on screen, and Download Photo, still
// offered, saves that photograph; the next photograph takes its place for the next save.
TEST_F(MediaOnlineTest, DownloadPhotoSavesThePhotographStillShownAfterAMissingDocument)
{
    const std::string photo = jpegBytes(200, 150, 4, true);
    const std::string photo3 = jpegBytes(210, 160, 5, true);
    site(p("-1.jpg"), photo);
    site(p("-3.jpg"), photo3);
    list({ p("-1.jpg"), p("-2.pdf"), p("-3.jpg") });
    server->answer("/Browser/KalvPhotoN/" + p("-2.pdf"), 404, 300);
    const std::string saved = dir.file("saved.jpg");
    show(member);
    press(1);
    ASSERT_EQ(window->Picture1->backdrop().width(), 200);

    press(2);
    EXPECT_EQ(platform.messages, std::vector<std::string> { p("-2.pdf") + " not found ??" });
    EXPECT_FALSE(window->Picture1->isHidden());
    EXPECT_EQ(window->Picture1->backdrop().width(), 200);
    window->refreshMenus();
    ASSERT_TRUE(window->PhotoDown()->isEnabled());
    platform.saveAnswers.push_back(saved);
    EXPECT_FALSE(window->_PhotoDown_Action());
    ASSERT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_EQ(platform.saveRequests.back().suggestedName, "P" + std::to_string(member) + "-1.jpg");
    EXPECT_TRUE(test::readFile(saved) == photo) << "the photograph on show is saved";

    press(3);
    press(2);
    platform.saveAnswers.push_back(saved);
    EXPECT_FALSE(window->_PhotoDown_Action());
    EXPECT_EQ(platform.saveRequests.size(), 2u);
    EXPECT_TRUE(test::readFile(saved) == photo3);
}

TEST_F(MediaOnlineTest, OfflineWithoutAMediaBaseNothingIsAsked)
{
    m.photoInt = "";
    list({ p("-1.jpg"), p("-1.wxt"), p(".txt") });
    show(member);
    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(m.jpgmpg[0], "1");
    EXPECT_EQ(platform.messages, std::vector<std::string> { p("-1.jpg") + " not found ??" });
}

} // namespace
} // namespace kalv
