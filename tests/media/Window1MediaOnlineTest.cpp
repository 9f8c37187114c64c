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
    EXPECT_EQ(m.jpgmpg[0], "4");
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
    site(p("-1.jpg"), jpegBytes(200, 150, 4, true));
    site(p("-1.wxt"), "stem.wav");
    list({ p("-1.jpg"), p("-1.wxt") });
    show(member);
    ASSERT_FALSE(window->Command24->isHidden());

    site("stem.wav", std::string(9000, 'w'));
    window->Command24->click();
    EXPECT_EQ(platform.messages, std::vector<std::string> { "File not found" });
    EXPECT_FALSE(std::filesystem::exists(data("Laad.jpg")));
    EXPECT_FALSE(window->DPh);
    EXPECT_FALSE(window->Picture1->isHidden());

    site("stem.wav", std::string(9001, 'w'));
    window->Command24->click();
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(test::readFile(data("Laad.wav")), std::string(9001, 'w'));
    EXPECT_EQ(window->MoviePlayer2->movie(), data("Laad.wav"));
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
