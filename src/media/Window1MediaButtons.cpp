// The block of 30 media buttons, the Show button and the build of a member's media area.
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
#include "platform/PictureFile.h"
#include "startup/Module1.h"

#include <QLabel>
#include <QPushButton>

namespace kalv
{
namespace
{

// Seconds given to the online read of a portrait. A fetched body counts only when it is longer
// than PortraitMinimum bytes: 5,001 bytes are shown, 5,000 leave the placeholder.
constexpr long PortraitTimeout = 20;
constexpr size_t PortraitMinimum = 5000;

// The item's name in the tables, or "" for a number outside them.
const std::string& itemName(const Module1& m, int64_t k)
{
    // The static empty string lets a reference be returned for a number below 0 or at or past the
    // table's end. With 41 entries, k = 41 gives "".
    static const std::string none;
    return k >= 0 && k < static_cast<int64_t>(m.jpgmpg.size()) ? m.jpgmpg[static_cast<size_t>(k)] : none;
}

// C3C is set first because ButtonColor and SelectFoto both read it. ButtonColor re-enables the
// buttons, then SelectFoto disables the chosen one and shows its item.
void pressItem(Window1& w, int64_t k)
{
    Module1::instance().C3C = k;
    w.ButtonColor();
    w.SelectFoto();
}

// The member's portrait in the portrait strip: the placeholder first, then the portrait itself
// when it can be had (a local file, or more than 5,000 bytes from the site).
void showPortrait(Window1& w, Module1& m, int64_t n, const MediaSource& source)
{
    // The placeholder goes up first, so a missing local file, a failed fetch or a short body still
    // leaves a backdrop.
    w.Picture3->setBackdrop(readPicture(m.photo + "K000.jpg"));
    // For n = 123 the name is "K123.jpg". It is kept in m.foto whatever the outcome.
    m.foto = "K" + str(n) + ".jpg";
    if (source.local) {
        // A portrait that is there but cannot be shown, damaged or too large to decode, leaves the
        // strip empty.
        if (const std::optional<RegularFile> file = source.openLocal(m.foto)) {
            // A read that fails gives empty bytes, and so an empty picture.
            w.Picture3->setBackdrop(pictureFromBytes(file->read(kPictureFileLimit).value_or(std::string())));
            w.Picture3->show();
        }
        return;
    }
    // An online failure gives an empty body, so it falls under the minimum just as a short body
    // does.
    const std::optional<std::string> body = source.read(m.foto, PortraitTimeout);
    if (!body || body->size() <= PortraitMinimum)
        return;
    // The body goes to Laad.jpg in the photo folder whether or not it decodes. The backdrop gets
    // the decoded picture.
    const std::string file = m.photo + "Laad.jpg";
    const QPixmap portrait = pictureFromBytes(*body);
    replaceFile(file, *body);
    w.Picture3->setBackdrop(portrait);
}

} // namespace

void Window1::fototestnw(int64_t n)
{
    Module1& m = Module1::instance();
    StopVideo();
    // With the item count at "0", ShowPV refuses every item number until the count is set again,
    // so no item of the previous member can be shown.
    m.jpgmpg[0] = "0";
    ButtonColor();
    ButtonsWeg();
    LaatsteText = 0;
    m.C3C = 0;
    PDF = 0;
    uitspr = false;
    Command25->hide();

    // When the text of the record after n starts with " ...", no portrait, sayings or buttons are
    // built. The strip and list below are still shown.
    if (!std::string_view(m.gegeven(m.volgend(n))).starts_with(" ...")) {
        const MediaSource source = MediaSource::of(m);
        showPortrait(*this, m, n, source);

        const std::shared_ptr<const MediaList> list = loadMediaList(m.photo + "KalvList.txt");
        const MemberMedia media = buildMemberMedia(m, n, *list, source);
        // SelectFoto falls back to LaatsteText when no item is pressed (C3C is 0).
        LaatsteText = media.LaatsteText;
        PDF = media.PDF;
        if (media.hasSayings) {
            uitspraken = media.sayings;
            uitspr = true;
            Command25->show();
        }
        if (media.entries > 0) {
            // Captions and bold flags are set on all 30 buttons, even when fewer items exist. Only
            // the buttons for existing items are shown below.
            for (int k = 1; k <= 30; ++k) {
                QPushButton* button = mediaButton(k);
                // Captions from the list are shown as they stand: "&" is no mnemonic here.
                button->setText(toQStringOneLine(m.PhotoButtons[static_cast<size_t>(k)])
                                    .replace(QLatin1Char('&'), QLatin1String("&&")));
                QFont font = button->font();
                font.setBold(m.ButtonBold[static_cast<size_t>(k)]);
                button->setFont(font);
            }
            List2Label1->setVisible(media.items <= 20);
            if (media.items >= 1) {
                // With 34 items, buttons 1 to 30 are shown.
                for (int k = 1; k <= std::min<int64_t>(media.items, 30); ++k)
                    mediaButton(k)->show();
                Command3->show();
                Command3->setText(QStringLiteral("Show:"));
            }
        }
    }
    Picture3->show();
    Listbox2->show();
    // C3C is cleared again, so a later SelectFoto without a press takes LaatsteText.
    m.C3C = 0;
}

// Hides the Show button, the 30 media buttons and Command24. It clears the bold flags of slots 1
// to 30; slot 0 is left as it is.
void Window1::ButtonsWeg()
{
    Module1& m = Module1::instance();
    Command3->hide();
    for (int k = 1; k <= 30; ++k)
        mediaButton(k)->hide();
    Command24->hide();
    for (size_t k = 1; k <= 30; ++k)
        m.ButtonBold[k] = false;
}

// While the current item is a PDF, the buttons are left as they are, so the button of the picture
// still on screen stays disabled. Otherwise all 30 are enabled.
void Window1::ButtonColor()
{
    const Module1& m = Module1::instance();
    if (isPdfItem(itemName(m, m.C3C)))
        return;
    for (int k = 1; k <= 30; ++k)
        mediaButton(k)->setEnabled(true);
}

void Window1::SelectFoto()
{
    Module1& m = Module1::instance();
    if (m.C3C == 0)
        m.C3C = LaatsteText;
    // Past the tables (a stale item number) nothing is marked or shown.
    if (m.C3C < 1 || m.C3C > 40)
        return;
    // A non-PDF item becomes Vorigfoto and its own button is disabled. A PDF instead disables the
    // button of the picture before it, which stays on screen. The null tests cover numbers that
    // have no button.
    if (!isPdfItem(itemName(m, m.C3C))) {
        Vorigfoto = m.C3C;
        if (QPushButton* button = mediaButton(static_cast<int>(m.C3C)))
            button->setEnabled(false);
    } else if (QPushButton* button = mediaButton(static_cast<int>(Vorigfoto))) {
        button->setEnabled(false);
    }
    // On a first selection (StartM) of the member's PDF item, nothing is shown unless indsize is
    // "D" in any case or newnew is nonzero. StartM is cleared on both paths.
    if (StartM && PDF == m.C3C && !equalsNoCase(m.indsize, "D") && m.newnew == 0) {
        StartM = false;
        return;
    }
    m.newnew = 0;
    StartM = false;
    ShowPV();
}

// Makes the previous picture current again and re-enables its button, so pressing it shows it
// anew.
void Window1::Com3Show()
{
    Module1& m = Module1::instance();
    m.C3C = Vorigfoto;
    if (QPushButton* button = mediaButton(static_cast<int>(Vorigfoto)))
        button->setEnabled(true);
    Command3->setText(QStringLiteral("Show"));
}

void Window1::Command3_Action(QPushButton*)
{
    StopVideo();
    Com3Show();
}

void Window1::Command4_Action(QPushButton*)
{
    // Command4 to Command23 press items 1 to 20; Command26 to Command35 press items 21 to 30.
    pressItem(*this, 1);
}
void Window1::Command5_Action(QPushButton*)
{
    pressItem(*this, 2);
}
void Window1::Command6_Action(QPushButton*)
{
    pressItem(*this, 3);
}
void Window1::Command7_Action(QPushButton*)
{
    pressItem(*this, 4);
}
void Window1::Command8_Action(QPushButton*)
{
    pressItem(*this, 5);
}
void Window1::Command9_Action(QPushButton*)
{
    pressItem(*this, 6);
}
void Window1::Command10_Action(QPushButton*)
{
    pressItem(*this, 7);
}
void Window1::Command11_Action(QPushButton*)
{
    pressItem(*this, 8);
}
void Window1::Command12_Action(QPushButton*)
{
    pressItem(*this, 9);
}
void Window1::Command13_Action(QPushButton*)
{
    pressItem(*this, 10);
}
void Window1::Command14_Action(QPushButton*)
{
    pressItem(*this, 11);
}
void Window1::Command15_Action(QPushButton*)
{
    pressItem(*this, 12);
}
void Window1::Command16_Action(QPushButton*)
{
    pressItem(*this, 13);
}
void Window1::Command17_Action(QPushButton*)
{
    pressItem(*this, 14);
}
void Window1::Command18_Action(QPushButton*)
{
    pressItem(*this, 15);
}
void Window1::Command19_Action(QPushButton*)
{
    pressItem(*this, 16);
}
void Window1::Command20_Action(QPushButton*)
{
    pressItem(*this, 17);
}
void Window1::Command21_Action(QPushButton*)
{
    pressItem(*this, 18);
}
void Window1::Command22_Action(QPushButton*)
{
    pressItem(*this, 19);
}
void Window1::Command23_Action(QPushButton*)
{
    pressItem(*this, 20);
}
void Window1::Command26_Action(QPushButton*)
{
    pressItem(*this, 21);
}
void Window1::Command27_Action(QPushButton*)
{
    pressItem(*this, 22);
}
void Window1::Command28_Action(QPushButton*)
{
    pressItem(*this, 23);
}
void Window1::Command29_Action(QPushButton*)
{
    pressItem(*this, 24);
}
void Window1::Command30_Action(QPushButton*)
{
    pressItem(*this, 25);
}
void Window1::Command31_Action(QPushButton*)
{
    pressItem(*this, 26);
}
void Window1::Command32_Action(QPushButton*)
{
    pressItem(*this, 27);
}
void Window1::Command33_Action(QPushButton*)
{
    pressItem(*this, 28);
}
void Window1::Command34_Action(QPushButton*)
{
    pressItem(*this, 29);
}
void Window1::Command35_Action(QPushButton*)
{
    pressItem(*this, 30);
}

} // namespace kalv
