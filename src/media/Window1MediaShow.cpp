// Showing a media item, its companion file (the Voice button) and Download Photo.
#include "mainwindow/Window1.h"

#include "base/ByteString.h"
#include "base/Encoding.h"
#include "base/FileRead.h"
#include "base/FileReplace.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "media/MediaButtons.h"
#include "media/MediaList.h"
#include "media/MediaSource.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/PictureFile.h"
#include "platform/SystemHandOff.h"
#include "platform/TextFit.h"
#include "startup/Module1.h"

#include <QAction>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <filesystem>
#include <limits>
#include <system_error>

namespace kalv
{
namespace
{

constexpr long ItemTimeout = 20;
constexpr size_t ItemMinimum = 9000;

bool isFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

void removeFile(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
}

// The bytes of the photograph on show, kept from its show for Download Photo: its temp file can be
// replaced while it stays on screen (an automatic companion sound takes its place at once, a document
// that was not found leaves its answer there).
std::string& shownPhoto()
{
    static std::string bytes;
    return bytes;
}

// Copies a local media file, as opened and found inside the media folder, to the temp file; a missing
// source, or a picture too large to be shown, leaves no temp file at all, so a viewer never shows what an
// earlier item or the portrait left under the same name.
void copyLocal(const std::optional<RegularFile>& source, const std::string& target, int64_t maxBytes)
{
    removeFile(target);
    if (!source)
        return;
    // A film can be larger than is wise to hold at once: it goes over a block at a time.
    writeFileSafely(target,
        ByteSource([&source, maxBytes](const PartWriter& write) { return source->readInParts(maxBytes, write); }));
}

struct Fetched {
    bool accepted = false;
    std::string file; // what the viewer gets
};

// What an online body too short to be accepted leaves behind: an item's is written all the same,
// a companion's is dropped.
enum class ShortBody { Written, Dropped };

// Local: a copy, always accepted. Online: accepted above 9,000 bytes; a name that is refused asks
// nothing and writes nothing. `handOnSource`: locally the viewer gets the source itself rather
// than the copy.
Fetched fetchMedia(const MediaSource& source, const std::string& name, const std::string& target, bool handOnSource,
    ShortBody shortBody)
{
    if (source.local) {
        copyLocal(source.openLocal(name), target,
            isPictureName(name) ? kPictureFileLimit : std::numeric_limits<int64_t>::max());
        if (handOnSource)
            return { true, source.localPath(name).value_or(std::string()) };
        return { true, isFile(target) ? target : std::string() };
    }
    const std::optional<std::string> body = source.read(name, ItemTimeout);
    if (!body)
        return { false, target };
    const bool accepted = body->size() > ItemMinimum;
    if (accepted || shortBody == ShortBody::Written)
        replaceFile(target, *body);
    return { accepted, target };
}

} // namespace

void Window1::ShowPV()
{
    Module1& m = Module1::instance();
    // Only an item of the member on show, within its tables.
    if (m.C3C < 1 || m.C3C > 40 || m.C3C > leadingNumber(m.jpgmpg[0]))
        return;
    if (equalsNoCase(fromQString(wholeCaption(*PushButton2)), "STOP"))
        StopNew();
    if (!m.ext.empty())
        removeFile(m.photo + "Laad." + m.ext);
    const std::string entry = m.jpgmpg[static_cast<size_t>(m.C3C)];
    if (!isPdfItem(entry)) {
        StopVideo();
        List1Label1->setEnabled(false);
        ListBox1->hide();
    }
    const std::string type = mediaType(entry);
    m.ext = tempExtension(entry);
    const std::string target = m.photo + "Laad." + m.ext;
    const MediaSource source = MediaSource::of(m);

    Fetched fetched;
    // "Laad.txt" is the member's sayings text: an item of that type is never fetched over it.
    if (equalsNoCase(m.ext, "txt"))
        fetched.accepted = true;
    else
        fetched = fetchMedia(source, entry, target, false, ShortBody::Written);
    if (!fetched.accepted) {
        List1Label1->setEnabled(true);
        ListBox1->show();
        msgBox(entry + " not found ??");
        return;
    }

    setWindowWidth(minimumWindowWidth());
    if (QAction* item = PrintIndex())
        item->setEnabled(false);
    const bool large = equalsNoCase(type, "lpg") || equalsNoCase(type, "spg");
    if (large || equalsNoCase(type, "jpg")) {
        const std::string bytes
            = fetched.file.empty() ? std::string() : readPictureFile(fetched.file).value_or(std::string());
        const QPixmap picture = pictureFromBytes(bytes);
        if (large) {
            Picture2->show();
            Picture3->hide();
            Picture2->resize(picture.width(), Picture2->height());
            if (equalsNoCase(type, "spg"))
                setWindowWidth(maximumWindowWidth());
            Picture2->setBackdrop(picture);
        } else {
            setWindowWidth(minimumWindowWidth());
            Picture1->show();
            Picture2->hide();
            Picture3->show();
            Picture1->setBackdrop(picture);
        }
        if (QAction* item = PhotoDown())
            item->setText(QStringLiteral("Download Photo ") + QString::number(m.C3C));
        // Only a picture that is on show can be saved; its bytes stay until another picture takes its
        // place, so a document not found meanwhile leaves it savable.
        DPh = !picture.isNull();
        shownPhoto() = DPh ? bytes : std::string();
    } else if (equalsNoCase(type, "mp4") || equalsNoCase(type, "mov") || equalsNoCase(type, ".qt")) {
        MoviePlayer1->setControllerVisible(true);
        MoviePlayer1->setGeometry(132, 70, 500, 450);
        MoviePlayer1->setMovie(fetched.file);
        MoviePlayer1->show();
        MoviePlayer1->play();
        DPh = false;
    } else if (equalsNoCase(type, "pdf")) {
        if (!fetched.file.empty())
            SystemHandOff::current().openDocument(fetched.file);
        DPh = false;
    }

    const std::string& companion = m.wav[static_cast<size_t>(m.C3C)];
    if (!companion.empty()) {
        const std::string kind = mediaType(companion);
        const bool automatic = isKindLine(companion, 'A');
        auto offer = [this](const QString& caption) {
            setFittedCaption(*Command24, caption);
            Command24->show();
        };
        if (equalsNoCase(kind, "wav")) {
            offer(toQStringOneLine(C24));
        } else if (equalsNoCase(kind, "mov")) {
            offer(QStringLiteral("HD"));
        } else if (automatic && equalsNoCase(kind, "mp3")) {
            // The photograph stays on screen, and Download Photo saves it from the bytes kept.
            removeFile(m.photo + "Laad." + m.ext);
            const std::string sound = m.photo + "Laad.mp3";
            const Fetched played = fetchMedia(source, companion, sound, false, ShortBody::Dropped);
            m.ext = "mp3";
            if (played.accepted && !played.file.empty()) {
                MoviePlayer2->setMovie(played.file);
                MoviePlayer2->setAutoPlay(true);
                MoviePlayer2->play();
            }
        } else if (equalsNoCase(kind, ".qt")) {
            offer(toQStringOneLine(m.PL[66]));
        } else if (equalsNoCase(kind, "mp4")) {
            offer(QStringLiteral("Video"));
        } else if (equalsNoCase(kind, "pdf")) {
            offer(QStringLiteral("PDF"));
        } else if (!automatic) {
            offer(QStringLiteral("Sound"));
        }
    }

    Command3->setText(QStringLiteral("Stop"));
    C3 = m.C3C;
    m.C3C = 0;
}

void Window1::Command24_Action(QPushButton*)
{
    Module1& m = Module1::instance();
    removeFile(m.photo + "Laad." + m.ext);
    shownPhoto().clear();
    DPh = false;
    if (C3 < 0 || C3 >= static_cast<int64_t>(m.wav.size()))
        return;
    const std::string companion = m.wav[static_cast<size_t>(C3)];
    const std::string kind = mediaType(companion);
    const bool wide = equalsNoCase(kind, "mov") || equalsNoCase(kind, ".qt");
    if (wide || equalsNoCase(kind, "mp4"))
        m.ext = ".mp4";
    else if (equalsNoCase(kind, "pdf"))
        m.ext = "pdf";
    else
        m.ext = kind;
    const MediaSource source = MediaSource::of(m);
    const std::string target = m.photo + "Laad." + m.ext;
    // Never over the sayings text.
    const Fetched fetched
        = equalsNoCase(m.ext, "txt") ? Fetched { true, std::string() } : fetchMedia(source, companion, target, true, ShortBody::Dropped);
    if (!fetched.accepted) {
        msgBox("File not found");
        return;
    }
    if (wide) {
        StopVideo();
        ListBox1->hide();
        setWindowWidth(maximumWindowWidth());
        MoviePlayer1->setGeometry(135, 70, 848, 477);
        MoviePlayer1->setMovie(fetched.file);
        MoviePlayer1->setAutoPlay(true);
        MoviePlayer1->show();
        MoviePlayer1->play();
    } else if (equalsNoCase(kind, "mp4")) {
        List1Label1->setEnabled(false);
        ListBox1->hide();
        if (m.NewUp) {
            m.NewUp = false;
            Listbox3->hide();
            setFittedCaption(*PushButton2, toQStringOneLine(m.PL[65]));
        }
        Picture1->hide();
        Picture2->hide();
        MoviePlayer1->move(MoviePlayer1->x(), 70);
        MoviePlayer1->setMovie(fetched.file);
        MoviePlayer1->setVolumeControlVisible(true);
        MoviePlayer1->show();
        MoviePlayer1->setFocus();
        MoviePlayer1->play();
    } else if (equalsNoCase(kind, "pdf")) {
        if (!fetched.file.empty())
            SystemHandOff::current().openDocument(fetched.file);
    } else {
        MoviePlayer2->setMovie(fetched.file);
        MoviePlayer2->play();
    }
}

bool Window1::_PhotoDown_Action()
{
    Module1& m = Module1::instance();
    m.isfile = m.photo + "Laad." + m.ext;
    // The photograph on show, as it was shown: its temp file may since hold its companion sound.
    if (!DPh || shownPhoto().empty())
        return false;
    const std::string photograph = shownPhoto();
    FileDialogs& dialogs = FileDialogs::current();
    const std::optional<std::string> chosen = dialogs.saveFile(
        { dialogs.desktopFolder(), "Download Photo", "P" + str(m.mbrrec) + "-" + str(C3) + ".jpg", "Kalvoran Zavek" });
    if (!chosen)
        return false;
    if (!replaceFile(*chosen, photograph))
        msgBox("The photo could not be saved.");
    return false;
}

} // namespace kalv
