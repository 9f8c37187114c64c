#include "MediaWindowFixture.h"

#include "LinkSwap.h"

#include "base/Encoding.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "platform/MediaPlayback.h"
#include "platform/PictureFile.h"
#include "support/FifoGuard.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMediaPlayer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

#include <sys/stat.h>

namespace kalv
{
namespace
{

using test::jpegBytes;
using test::MediaWindowTest;

TEST_F(MediaWindowTest, AMembersButtonsShowCaptionsBoldAndTheFullBlock)
{
    media(p("-1.jpg"), jpegBytes(60, 40));
    media(p("-2.mp4"), "video");
    media(p("-3.pdf"), "document");
    media("B-1.jpg", jpegBytes(60, 40));
    std::vector<std::string> lines = { p("-1.jpg"), p("-2.mp4"), p("-3.pdf") };
    const std::string b = "P" + std::to_string(other);
    for (int k = 1; k <= 45; ++k) {
        media(b + "-" + std::to_string(k) + ".txt", "B-1.jpg");
        lines.push_back(b + "-" + std::to_string(k) + ".txt");
    }
    list(lines);

    show(member);
    EXPECT_EQ(visibleButtons(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(button(1)->text(), "1");
    EXPECT_EQ(button(2)->text(), "V");
    EXPECT_EQ(button(3)->text(), "P");
    EXPECT_FALSE(button(1)->font().bold());
    EXPECT_TRUE(button(2)->font().bold());
    EXPECT_TRUE(button(3)->font().bold());
    EXPECT_FALSE(window->List2Label1->isHidden());
    EXPECT_FALSE(window->Command3->isHidden());
    // The photograph is shown first and its button marked.
    EXPECT_EQ(window->Command3->text(), "Stop");
    EXPECT_EQ(markedButtons(), std::vector<int> { 1 });
    EXPECT_EQ(window->C3, 1);

    // 45 lines: the tables keep 40, the block shows 30 in three rows.
    show(other);
    EXPECT_EQ(m.jpgmpg[0], "40");
    EXPECT_EQ(visibleButtons().size(), 30u);
    EXPECT_FALSE(window->Command35->isHidden());
    EXPECT_EQ(window->Command35->geometry(), QRect(988, 44, 31, 20));
    EXPECT_EQ(button(30)->text(), "30");
    EXPECT_TRUE(window->List2Label1->isHidden());
    // Item 40, the last own photograph, is shown; it has no button to mark.
    EXPECT_EQ(window->C3, 40);
    EXPECT_TRUE(markedButtons().empty());
    EXPECT_EQ(window->Command3->text(), "Stop");

    // Back to three: the old captions and bold flags do not linger on the hidden buttons' way back.
    show(member);
    EXPECT_EQ(visibleButtons().size(), 3u);
    EXPECT_EQ(m.jpgmpg[0], "3");
    EXPECT_FALSE(button(1)->font().bold());

    // Show stops media and unmarks; Back past the last member hides the block.
    window->Command3_Action(window->Command3);
    EXPECT_EQ(window->Command3->text(), "Show");
    EXPECT_TRUE(markedButtons().empty());
    window->Command2_Action(window->Command2);
    EXPECT_TRUE(visibleButtons().empty());
    EXPECT_TRUE(window->Command3->isHidden());
}

TEST_F(MediaWindowTest, EachItemTypeOpensItsOwnViewer)
{
    media(p("-1.jpg"), jpegBytes(300, 200, 1));
    media(p("-2.lpg"), jpegBytes(520, 400, 2));
    media(p("-3.spg"), jpegBytes(1300, 300, 3));
    media(p("-4.mp4"), test::readFile(demoFile("P102-05.mp4")));
    media(p("-5.pdf"), "%PDF-1.4 document");
    media(p("-6.mov"), test::readFile(demoFile("P102-05.mp4")));
    list({ p("-1.jpg"), p("-2.lpg"), p("-3.spg"), p("-4.mp4"), p("-5.pdf"), p("-6.mov") });

    show(member);
    EXPECT_FALSE(window->Picture1->isHidden());
    EXPECT_EQ(window->Picture1->backdrop().width(), 300);
    EXPECT_TRUE(window->ListBox1->isHidden());
    EXPECT_TRUE(window->DPh);
    EXPECT_EQ(window->PhotoDown()->text(), "Download Photo 1");
    EXPECT_EQ(m.ext, "jpg");
    EXPECT_TRUE(std::filesystem::exists(data("Laad.jpg")));

    press(2);
    EXPECT_FALSE(window->Picture2->isHidden());
    EXPECT_TRUE(window->Picture3->isHidden());
    EXPECT_EQ(window->Picture2->width(), 520);
    EXPECT_EQ(window->Picture2->backdrop().width(), 520);
    EXPECT_EQ(window->windowWidth(), 1044);
    EXPECT_EQ(markedButtons(), std::vector<int> { 2 });
    EXPECT_EQ(window->PhotoDown()->text(), "Download Photo 2");

    press(3);
    EXPECT_EQ(window->windowWidth(), 1400);
    EXPECT_EQ(window->Picture2->width(), 1300);

    press(4);
    EXPECT_EQ(window->windowWidth(), 1044);
    EXPECT_FALSE(window->MoviePlayer1->isHidden());
    EXPECT_EQ(window->MoviePlayer1->geometry(), QRect(132, 70, 500, 450));
    EXPECT_EQ(window->MoviePlayer1->movie(), data("Laad.mp4"));
    EXPECT_TRUE(window->MoviePlayer1->isPlaying());
    EXPECT_TRUE(window->Picture2->isHidden());
    EXPECT_FALSE(window->DPh);
    EXPECT_FALSE(std::filesystem::exists(data("Laad.jpg")));

    // A document opens in the system's viewer over what is on show; the video's button stays marked.
    press(5);
    EXPECT_EQ(platform.documents, std::vector<std::string> { data("Laad.pdf") });
    EXPECT_EQ(test::readFile(data("Laad.pdf")), "%PDF-1.4 document");
    EXPECT_EQ(markedButtons(), std::vector<int> { 4 });
    EXPECT_FALSE(window->MoviePlayer1->isHidden());
    press(5);
    EXPECT_EQ(platform.documents.size(), 2u);

    press(6);
    EXPECT_FALSE(window->MoviePlayer1->isHidden());
    EXPECT_EQ(window->MoviePlayer1->movie(), data("Laad.mp4"));
    EXPECT_EQ(button(6)->text(), "HD");

    window->Command3_Action(window->Command3);
    EXPECT_TRUE(window->MoviePlayer1->isHidden());
    EXPECT_FALSE(window->MoviePlayer1->isPlaying());
    EXPECT_TRUE(markedButtons().empty());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MediaWindowTest, CompanionsPlayThroughVoiceOrAtOnce)
{
    for (int k = 1; k <= 4; ++k)
        media(p("-" + std::to_string(k) + ".jpg"), jpegBytes(80, 60, static_cast<unsigned>(k)));
    media(p("-1.wxt"), "stem.wav");
    media(p("-2.wxt"), "A-groet.mp3\r\n");
    media(p("-3.wxt"), "molen.mov");
    media(p("-4.wxt"), "uitleg.pdf");
    media("stem.wav", "RIFF wav");
    media("A-groet.mp3", test::readFile(test::sourceDir() + "/demo/KalvPhoto/Kalvoran2.mp3"));
    media("molen.mov", "mov");
    media("uitleg.pdf", "%PDF companion");
    list({ p("-1.jpg"), p("-1.wxt"), p("-2.jpg"), p("-2.wxt"), p("-3.jpg"), p("-3.wxt"), p("-4.jpg"), p("-4.wxt") });

    // The last own photograph comes first; its document companion waits for Voice.
    show(member);
    EXPECT_EQ(window->C3, 4);
    EXPECT_FALSE(window->Command24->isHidden());
    EXPECT_EQ(window->Command24->text(), "PDF");
    window->Command24->click();
    EXPECT_EQ(platform.documents, std::vector<std::string> { mediaFile("uitleg.pdf") });
    EXPECT_EQ(test::readFile(data("Laad.pdf")), "%PDF companion");
    EXPECT_FALSE(window->DPh);

    press(1);
    EXPECT_EQ(window->Command24->text(), "Stem");
    EXPECT_FALSE(window->Command24->isHidden());
    EXPECT_EQ(window->MoviePlayer2->movie(), "");
    window->Command24->click();
    EXPECT_EQ(window->MoviePlayer2->movie(), mediaFile("stem.wav"));
    EXPECT_TRUE(window->MoviePlayer2->isPlaying());
    EXPECT_EQ(m.ext, "wav");
    EXPECT_FALSE(window->Picture1->isHidden());
    EXPECT_FALSE(window->DPh);

    // An "A" sound plays at once, in place of the photograph's temp copy, which stays on screen.
    press(2);
    EXPECT_TRUE(window->Command24->isHidden());
    EXPECT_EQ(m.ext, "mp3");
    EXPECT_EQ(window->MoviePlayer2->movie(), data("Laad.mp3"));
    EXPECT_TRUE(window->MoviePlayer2->isPlaying());
    EXPECT_FALSE(std::filesystem::exists(data("Laad.jpg")));
    EXPECT_FALSE(window->Picture1->isHidden());

    press(3);
    EXPECT_EQ(window->Command24->text(), "HD");
    window->Command24->click();
    EXPECT_EQ(m.ext, ".mp4");
    EXPECT_TRUE(std::filesystem::exists(data("Laad..mp4")));
    EXPECT_EQ(window->windowWidth(), 1400);
    EXPECT_FALSE(window->MoviePlayer1->isHidden());
    EXPECT_EQ(window->MoviePlayer1->geometry(), QRect(135, 70, 848, 477));
    EXPECT_EQ(window->MoviePlayer1->movie(), mediaFile("molen.mov"));
    EXPECT_TRUE(window->Command24->isHidden());
    EXPECT_TRUE(window->Picture1->isHidden());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MediaWindowTest, DownloadPhotoSavesOnlyThePhotographOnShow)
{
    const std::string photo = jpegBytes(120, 90, 7);
    media(p("-1.jpg"), photo);
    media(p("-2.mp4"), "video");
    const std::string photo3 = jpegBytes(120, 90, 8);
    media(p("-3.jpg"), photo3);
    media(p("-3.wxt"), "A-groet.mp3");
    media("A-groet.mp3", "sound");
    list({ p("-1.jpg"), p("-2.mp4"), p("-3.jpg"), p("-3.wxt") });
    const std::string saved = dir.file("Desktop/saved.jpg");
    std::filesystem::create_directories(dir.file("Desktop"));

    // Shown first: photograph 3, whose sound replaced its temp copy; the photograph on show is saved.
    show(member);
    EXPECT_EQ(m.ext, "mp3");
    EXPECT_TRUE(window->DPh);
    platform.saveAnswers.push_back(saved);
    EXPECT_FALSE(window->_PhotoDown_Action());
    ASSERT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_EQ(platform.saveRequests.back().suggestedName, "P" + std::to_string(member) + "-3.jpg");
    EXPECT_EQ(test::readFile(saved), photo3);

    press(1);
    platform.saveAnswers.push_back(saved);
    EXPECT_FALSE(window->_PhotoDown_Action());
    ASSERT_EQ(platform.saveRequests.size(), 2u);
    const SaveDialogRequest& request = platform.saveRequests.back();
    EXPECT_EQ(request.suggestedName, "P" + std::to_string(member) + "-1.jpg");
    EXPECT_EQ(request.initialFolder, platform.desktop);
    EXPECT_EQ(request.prompt, "Download Photo");
    EXPECT_EQ(request.title, "Kalvoran Zavek");
    EXPECT_EQ(test::readFile(saved), photo);

    // Cancelled: nothing written.
    std::filesystem::remove(saved);
    EXPECT_FALSE(window->_PhotoDown_Action());
    EXPECT_EQ(platform.saveRequests.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(saved));

    // After a video there is no photograph to save.
    press(2);
    platform.saveAnswers.push_back(saved);
    EXPECT_FALSE(window->_PhotoDown_Action());
    EXPECT_EQ(platform.saveRequests.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(saved));
}

// Without a Desktop folder the real save dialog opens in the user's home folder, not in the
// folder the program was started from.
TEST_F(MediaWindowTest, DownloadPhotoOpensInTheHomeFolderWithoutADesktop)
{
    media(p("-1.jpg"), jpegBytes(120, 90, 7));
    list({ p("-1.jpg") });
    show(member);
    ASSERT_TRUE(window->DPh);
    const std::string home = dir.file("home");
    std::filesystem::create_directories(home);
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(home));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home + "/.config"));
    FileDialogs* recording = FileDialogs::install(nullptr);

    QString opened;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                opened = dialog->directory().absolutePath();
                dialog->reject();
            }
    });
    poll.start();
    window->_PhotoDown_Action();
    poll.stop();

    FileDialogs::install(recording);
    qputenv("HOME", oldHome);
    oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(opened.toStdString(), home);
}

// A type is the end of a name's last segment: a name with a folder in it never puts a "/" into
// the temp file's name.
TEST_F(MediaWindowTest, TempFilesTakeTheTypeFromTheLastSegmentOfTheName)
{
    std::filesystem::create_directories(mediaFile(p("-a")));
    std::filesystem::create_directories(mediaFile("b"));
    media(p("-a/.j"), "item");
    media(p("-1.wxt"), "b/.w");
    media("b/.w", "companion");
    list({ p("-a/.j"), p("-1.wxt") });

    show(member);
    EXPECT_EQ(window->C3, 1);
    EXPECT_EQ(m.ext, ".j");
    EXPECT_EQ(test::readFile(data("Laad..j")), "item");
    EXPECT_FALSE(std::filesystem::exists(data("Laad.")));
    EXPECT_EQ(window->Command24->text(), "Sound");
    window->Command24->click();
    EXPECT_EQ(m.ext, ".w");
    EXPECT_EQ(test::readFile(data("Laad..w")), "companion");
    EXPECT_FALSE(std::filesystem::exists(data("Laad.")));
}

TEST_F(MediaWindowTest, UnsafeNamesAreRefusedWithoutTouchingAFileOutsideTheDataFolder)
{
    std::filesystem::create_directories(dir.file("outside"));
    ASSERT_TRUE(test::writeFile(dir.file("outside/secret.jpg"), jpegBytes(50, 50)));
    ASSERT_TRUE(test::writeFile(dir.file("T0.jpg"), jpegBytes(50, 50)));
    std::filesystem::create_symlink(dir.file("outside"), mediaFile(p("-link")));
    media(p("-1.jpg"), jpegBytes(70, 50));
    media(p("-2.txt"), "../T0.jpg");
    media(p("-3.wxt"), "/etc/hostname.wav");
    media(p("-4.txt"), "https://elsewhere.example/x.jpg");
    list({ p("-0/../../T0.jpg"), "P" + std::to_string(member) + "-\\..\\T0.jpg", p("-1.jpg"), p("-2.txt"), p("-3.wxt"),
        p("-4.txt"), p("-link/secret.jpg"), p("-5.j\tpg") });
    auto outsideFiles = [&] {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
            if (entry.path().string().find("/KalvPhoto/") == std::string::npos)
                files.push_back(
                    entry.path().string() + ":" + std::to_string(entry.is_regular_file() ? entry.file_size() : 0));
        std::sort(files.begin(), files.end());
        return files;
    };
    const std::vector<std::string> before = outsideFiles();

    // A refused name counts as the empty name: its item keeps its place and its button.
    show(member);
    EXPECT_EQ(m.jpgmpg[0], "7");
    const std::vector<std::string> items(m.jpgmpg.begin() + 1, m.jpgmpg.begin() + 8);
    EXPECT_EQ(items, (std::vector<std::string> { "", "", p("-1.jpg"), "", "", p("-link/secret.jpg"), "" }));
    EXPECT_EQ(m.wav[4], "");
    EXPECT_EQ(visibleButtons(), (std::vector<int> { 1, 2, 3, 4, 5, 6, 7 }));

    // The linked name leads out of the media folder: nothing is copied, the viewer stays empty.
    press(6);
    EXPECT_FALSE(window->Picture1->isHidden());
    EXPECT_TRUE(window->Picture1->backdrop().isNull());
    EXPECT_FALSE(std::filesystem::exists(data("Laad.jpg")));
    EXPECT_FALSE(window->DPh);
    EXPECT_EQ(outsideFiles(), before);
    // An empty name shows nothing and leaves no temp file.
    press(1);
    EXPECT_EQ(window->C3, 1);
    EXPECT_TRUE(window->Picture1->isHidden());
    EXPECT_FALSE(std::filesystem::exists(data("Laad.")));
    EXPECT_EQ(outsideFiles(), before);
    EXPECT_TRUE(platform.messages.empty());
}

// Each local item becomes a link to a file only this account may read as soon as it has been found inside
// the media folder: the copies in the data folder, which anyone may read, hold the items as found.
TEST_F(MediaWindowTest, AnItemMadeALinkOnceFoundIsCopiedAsFoundNeverThroughTheLink)
{
    test::ScratchDir elsewhere;
    const std::string secret = elsewhere.file("private.txt");
    ASSERT_TRUE(test::writeFile(secret, "private account bytes"));
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    const std::string photo = jpegBytes(70, 50);
    // A film goes over in blocks of a mebibyte: this one takes three.
    const std::string film((2 << 20) + 5, 'f');
    const std::string portrait = "K" + std::to_string(member) + ".jpg";
    media(portrait, jpegBytes(40, 30));
    media(p("-1.jpg"), photo);
    media(p("-2.mp4"), film);
    media(p(".txt"), "sayings");
    list({ p("-1.jpg"), p("-2.mp4"), p(".txt") });

    test::LinkSwapAfterOpening swap(secret);
    show(member);
    EXPECT_EQ(window->Picture3->backdrop().width(), 40) << "the portrait as found";
    EXPECT_EQ(test::readFile(data("Laad.txt")), "sayings");
    EXPECT_EQ(window->uitspraken, "sayings");
    EXPECT_TRUE(test::readFile(data("Laad.jpg")) == photo) << "the photograph as found";
    EXPECT_EQ(window->Picture1->backdrop().width(), 70);
    press(2);
    EXPECT_TRUE(test::readFile(data("Laad.mp4")) == film) << "the film as found";

    std::vector<std::string> swapped = swap.swapped;
    std::sort(swapped.begin(), swapped.end());
    EXPECT_EQ(swapped,
        (std::vector<std::string> {
            mediaFile(portrait), mediaFile(p("-1.jpg")), mediaFile(p("-2.mp4")), mediaFile(p(".txt")) }));
    for (const std::string& name : test::folderEntries(m.photo))
        EXPECT_EQ(test::readFile(data(name)).find("private"), std::string::npos) << name;
    EXPECT_EQ(test::readFile(secret), "private account bytes");
    struct stat info = {};
    ASSERT_EQ(::stat(secret.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MediaWindowTest, AMissingLocalItemLeavesTheViewerEmpty)
{
    media(p("-1.jpg"), jpegBytes(90, 60));
    list({ p("-1.jpg"), p("-2.lpg"), p("-3.mp4") });
    show(member);
    EXPECT_EQ(window->Picture1->backdrop().width(), 90);
    // The portrait of the site lies under the same name: it is never shown as the item.
    ASSERT_TRUE(test::writeFile(data("Laad.jpg"), jpegBytes(33, 33)));
    press(2);
    EXPECT_FALSE(window->Picture2->isHidden());
    EXPECT_TRUE(window->Picture2->backdrop().isNull());
    EXPECT_FALSE(std::filesystem::exists(data("Laad.jpg")));
    EXPECT_FALSE(window->DPh);
    EXPECT_TRUE(platform.messages.empty());

    // An item whose type is "txt" never overwrites the sayings text.
    ASSERT_TRUE(test::writeFile(data("Laad.txt"), "sayings"));
    m.jpgmpg[3] = p("-9.txt");
    media(p("-9.txt"), "not the sayings");
    press(3);
    EXPECT_EQ(test::readFile(data("Laad.txt")), "sayings");
    EXPECT_EQ(window->C3, 3);
}

// The portrait strip shows a portrait unscaled from its top left: the demo's portraits are made
// as wide as the strip, so none is cut off, and the placeholder fits too.
TEST_F(MediaWindowTest, TheDemosPortraitsFitThePortraitStrip)
{
    std::vector<std::string> portraits { test::sourceDir() + "/demo/KalvPhoto/K000.jpg" };
    for (const auto& entry : std::filesystem::directory_iterator(test::sourceDir() + "/demo/KalvPhotoN"))
        if (const std::string name = entry.path().filename().string(); name.starts_with("K") && name.ends_with(".jpg"))
            portraits.push_back(entry.path().string());
    ASSERT_GE(portraits.size(), 3u);
    const QSize strip = window->Picture3->size();
    for (const std::string& file : portraits) {
        SCOPED_TRACE(file);
        const QImage picture(QString::fromStdString(file));
        ASSERT_FALSE(picture.isNull());
        if (file.ends_with("/K000.jpg"))
            EXPECT_LE(picture.width(), strip.width());
        else
            EXPECT_EQ(picture.width(), strip.width());
        EXPECT_LE(picture.height(), strip.height());
    }
}

// The placeholder shows until the member's own portrait takes its place, each read from its file
// whatever its name says it is.
TEST_F(MediaWindowTest, ThePlaceholderShowsUntilTheMembersOwnPortrait)
{
    ASSERT_TRUE(test::writeFile(data("K000.jpg"), jpegBytes(100, 120, 2)));
    list({ p("-1.jpg") });
    show(member);
    EXPECT_EQ(window->Picture3->backdrop().width(), 100);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImage(132, 180, QImage::Format_RGB32).save(&buffer, "PNG"));
    media("K" + std::to_string(member) + ".jpg", png.toStdString());
    show(member);
    EXPECT_EQ(window->Picture3->backdrop().width(), 132);
    EXPECT_FALSE(window->Picture3->isHidden());
}

// A picture too large to be shown, portrait or item, is passed over unread and counts as a damaged picture does: an
// empty strip or viewer, nothing to save, nothing reported. Neither is it copied to a temp file first.
TEST_F(MediaWindowTest, APictureTooLargeToShowIsPassedOverAsADamagedOneIs)
{
    ASSERT_TRUE(test::writeFile(data("K000.jpg"), jpegBytes(100, 120, 2)));
    const std::string head = jpegBytes(90, 60);
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;
        bool copied;
    } cases[] = {
        { "damaged", [](const std::string& file) { return test::writeFile(file, "no picture"); }, true },
        { "too large",
            [&](const std::string& file) { return test::writeSparseFile(file, head, kPictureFileLimit + 1); }, false },
    };
    list({ p("-1.jpg"), p("-2.lpg") });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : { "K" + std::to_string(member) + ".jpg", p("-1.jpg"), p("-2.lpg") })
            ASSERT_TRUE(c.make(mediaFile(name)));
        show(member);
        EXPECT_FALSE(window->Picture3->isHidden());
        EXPECT_TRUE(window->Picture3->backdrop().isNull());
        EXPECT_FALSE(window->Picture1->isHidden());
        EXPECT_TRUE(window->Picture1->backdrop().isNull());
        EXPECT_FALSE(window->DPh);
        EXPECT_EQ(std::filesystem::exists(data("Laad.jpg")), c.copied);
        press(2);
        EXPECT_FALSE(window->Picture2->isHidden());
        EXPECT_TRUE(window->Picture2->backdrop().isNull());
        EXPECT_FALSE(window->DPh);
        EXPECT_EQ(std::filesystem::exists(data("Laad.jpg")), c.copied);
        EXPECT_TRUE(platform.messages.empty());
    }
}

// A FIFO in the place of the placeholder, a portrait, a photograph or a sound is passed over as a
// missing file, never waited on, and no player is handed it.
TEST_F(MediaWindowTest, AFifoInTheMediaFoldersIsNotWaitedOn)
{
    media(p("-1.jpg"), jpegBytes(120, 90, 7));
    media(p("-1.wxt"), "stem.wav");
    list({ p("-1.jpg"), p("-1.wxt"), p("-2.jpg") });
    const QMediaPlayer* sound = nullptr;
    struct Case {
        std::string fifo;
        std::function<void()> act;
    } cases[] = {
        { data("K000.jpg"), [&] { show(member); } },
        { mediaFile("K" + std::to_string(member) + ".jpg"), [&] { show(member); } },
        { mediaFile(p("-2.jpg")),
            [&] {
                show(member);
                press(2);
                EXPECT_TRUE(window->Picture1->backdrop().isNull());
            } },
        { mediaFile("stem.wav"),
            [&] {
                show(member);
                press(1);
                window->Command24->click();
                sound = window->MoviePlayer2->playback()->player();
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fifo);
        ASSERT_EQ(::mkfifo(c.fifo.c_str(), 0600), 0);
        test::FifoGuard guard(c.fifo, std::chrono::seconds(10));
        c.act();
        EXPECT_FALSE(guard.released()) << "waited on the FIFO";
        EXPECT_TRUE(platform.messages.empty());
        std::filesystem::remove(c.fifo);
    }
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->source().isEmpty());
}

// A link at an item's name that leads out of the media folder is refused before anything is opened: a
// FIFO there is never opened, so a process waiting to feed it stays waiting (and a device there is never
// acted on).
TEST_F(MediaWindowTest, ALinkOutOfTheMediaFolderIsNeverOpened)
{
    test::ScratchDir elsewhere;
    const std::string fifo = elsewhere.file("feed");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    media(p("-2.mp4"), "video");
    media(p(".txt"), "sayings");
    list({ p("-1.jpg"), p("-2.mp4"), p("-3.mp4"), p(".txt") });
    struct Case {
        std::string name;
        std::function<void()> act;
    } cases[] = {
        { "K" + std::to_string(member) + ".jpg", [&] { show(member); } }, // the portrait
        { p("-1.jpg"), [&] { show(member); } }, // the photograph shown first
        { p("-3.mp4"), [&] { press(3); } }, // a film, pressed
        { p(".txt"), [&] { show(member); } }, // the sayings text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(member);
        const std::string name = mediaFile(c.name);
        std::filesystem::remove(name);
        std::filesystem::create_symlink(fifo, name);
        {
            test::BlockedFifoWriter writer(fifo);
            ASSERT_TRUE(writer.waiting()) << "the writer was not seen waiting in its open: the test would show nothing";
            c.act();
            EXPECT_FALSE(writer.released()) << "the FIFO was opened";
        }
        std::filesystem::remove(name);
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MediaWindowTest, ARealVideoPlaysToItsEndInThePlayerArea)
{
    media(p("-1.mp4"), test::readFile(demoFile("P102-05.mp4")));
    list({ p("-1.mp4") });
    show(member);
    ASSERT_EQ(window->MoviePlayer1->movie(), data("Laad.mp4"));
    MediaPlayback* playback = window->MoviePlayer1->playback();
    ASSERT_NE(playback->player(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(playback->player()->mediaStatus() == QMediaPlayer::EndOfMedia, 30000);
    EXPECT_EQ(playback->player()->error(), QMediaPlayer::NoError);
    // The 3-second video at 15 frames a second reached the view, not a mere first frame.
    EXPECT_GT(playback->framesShown(), 30);
    EXPECT_GE(playback->player()->duration(), 2900);
}

TEST_F(MediaWindowTest, TheHiddenPlayerPlaysASoundToItsEnd)
{
    window->MoviePlayer2->setMovie(test::sourceDir() + "/demo/KalvPhoto/Taal1.mp3");
    window->MoviePlayer2->play();
    QMediaPlayer* player = window->MoviePlayer2->playback()->player();
    ASSERT_NE(player, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(player->mediaStatus() == QMediaPlayer::EndOfMedia, 30000);
    EXPECT_EQ(player->error(), QMediaPlayer::NoError);
    EXPECT_FALSE(player->hasVideo());
    EXPECT_TRUE(window->MoviePlayer2->isHidden());
}

} // namespace
} // namespace kalv
