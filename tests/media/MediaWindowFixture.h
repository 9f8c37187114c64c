/*
 * Shared setup for the media window tests: a local installation in a scratch folder with two
 * members and a quiet main window. SilentSound replaces the sound player for the fixture's
 * lifetime and records file names instead of playing them, and jpegBytes makes real JPEG data of a
 * chosen size. The constructor first pads the family, adds the members and creates the window,
 * then points Module1 at the scratch folders. The helpers write media and KalvList.txt, show a
 * member through Lijsten, and read the state of buttons 1 to 30.
 */
#pragma once

#include "members/FamilyBuilder.h"
#include "members/QuietWindow.h"

#include "mainwindow/Window1.h"
#include "platform/RecordingPlatform.h"
#include "platform/SoundPlayer.h"
#include "platform/TestApplication.h"
#include "startup/Module1.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QBuffer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kalv::test
{

class SilentSound : public SoundPlayer
{
public:
    // install returns the player it replaces, and the destructor puts that player back.
    SilentSound() { m_previous = SoundPlayer::install(this); }
    ~SilentSound() override { SoundPlayer::install(m_previous); }
    void playOnce(const std::string& file) override { played.push_back(file); }
    std::vector<std::string> played;

private:
    SoundPlayer* m_previous = nullptr;
};

// A JPEG of the given size whatever the file's extension; `noisy` makes it large.
inline std::string jpegBytes(int width, int height, unsigned seed = 1, bool noisy = false)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The seed is scrambled so that different seeds give different colours; with seed 1 the state
    // starts at 2654435762.
    unsigned state = seed * 2654435761u + 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            // With noisy set, the top byte of the generator is added to every pixel, which
            // compresses poorly and makes the file large.
            const int n = noisy ? static_cast<int>(state >> 24) : 0;
            image.setPixel(x, y, qRgb((x * 7 + n) & 255, (y * 5 + n) & 255, static_cast<int>((seed * 40 + n) & 255)));
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Saved as JPEG at quality 90 whatever name the bytes are later written under.
    image.save(&buffer, "JPG", 90);
    return bytes.toStdString();
}

// A member shown in a local installation in a scratch folder: the program folder holds the data
// folder KalvPhoto/ and the media folder KalvPhotoN/.
class MediaWindowTest : public ::testing::Test
{
protected:
    MediaWindowTest()
    {
        ensureApplication();
        // Placeholder records are added until m.recmax reaches 11, before the two members are
        // added.
        while (m.recmax < 11)
            family.addRaw(2, "N.N.", 0, 0);
        member = family.addHead("Zavek, Anna", -2);
        family.addDetail(3, "01 JAN 1900");
        other = family.addHead("Zavek, Bram", -1);
        family.addDetail(3, "02 FEB 1902");
        std::filesystem::create_directories(dir.file("KalvPhoto"));
        std::filesystem::create_directories(dir.file("KalvPhotoN"));
        window = quietMainWindow(m);
        m.path = dir.path();
        m.photo = dir.file("KalvPhoto/");
        m.photoInt = "KalvPhotoN/";
        m.werk = 9;
        m.Site = true;
        m.indsize = "N";
        m.PL[65] = "NEW";
        m.PL[66] = "Film";
        window->C24 = "Stem";
        platform.desktop = dir.file("Desktop/");
    }

    std::string p(const std::string& rest) const { return "P" + std::to_string(member) + rest; }
    std::string data(const std::string& name) const { return m.photo + name; }
    std::string mediaFile(const std::string& name) const { return dir.file("KalvPhotoN/" + name); }
    void media(const std::string& name, const std::string& bytes) const
    {
        ASSERT_TRUE(writeFile(mediaFile(name), bytes));
    }
    void list(const std::vector<std::string>& lines) const
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        // Lines end in CRLF.
        ASSERT_TRUE(writeFile(data("KalvList.txt"), text));
    }
    void show(int64_t n)
    {
        // recnr must be set first, because Lijsten shows the member it names.
        m.recnr = n;
        window->Lijsten(m.Drukker);
    }
    QPushButton* button(int k) const { return window->mediaButton(k); }
    void press(int k) const { button(k)->click(); }
    std::vector<int> visibleButtons() const
    {
        std::vector<int> shown;
        for (int k = 1; k <= 30; ++k)
            if (!button(k)->isHidden())
                shown.push_back(k);
        return shown;
    }
    // A marked button is a disabled one.
    std::vector<int> markedButtons() const
    {
        std::vector<int> marked;
        for (int k = 1; k <= 30; ++k)
            if (!button(k)->isEnabled())
                marked.push_back(k);
        return marked;
    }
    // Files from the demo media folder in the source tree.
    static std::string demoFile(const std::string& name) { return sourceDir() + "/demo/KalvPhotoN/" + name; }

    FreshState fresh;
    Module1& m = Module1::instance();
    FamilyBuilder family { m };
    RecordingPlatform platform;
    SilentSound sound;
    ScratchDir dir;
    int64_t member = 0;
    int64_t other = 0;
    std::unique_ptr<Window1> window;
};

} // namespace kalv::test
