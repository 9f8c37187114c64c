// Returning the media area to idle, and the second start sound.
#include "mainwindow/Window1.h"

#include "base/ByteString.h"
#include "base/Encoding.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "platform/SoundPlayer.h"
#include "platform/TextFit.h"
#include "reports/Window2.h"
#include "startup/Module1.h"

#include <QLabel>
#include <QPushButton>

namespace kalv
{

void Window1::StopVideo()
{
    MoviePlayer2->stop();
    if (Window2* text = Window2::existing())
        text->hide();
    MoviePlayer1->stop();
    MoviePlayer1->setVisible(false);
    Picture1->setVisible(false);
    Picture2->setVisible(false);
    Picture3->setVisible(true);
    DPh = false;
    List1Label1->setEnabled(true);
    ListBox1->setVisible(true);
    EditField1->setEnabled(true);
    Command24->setVisible(false);
    Command25->setVisible(uitspr);
    setWindowWidth(minimumWindowWidth());
    if (equalsNoCase(fromQString(wholeCaption(*PushButton2)), "STOP")) {
        Listbox3->setVisible(true);
    } else {
        Listbox3->setVisible(false);
        ListBox1->setVisible(true);
    }
    // Its own state, not the window's: the view counts as shown also while the window is hidden.
    if (!CommandStat->isHidden())
        StatBack();
}

void Window1::Sound2()
{
    const Module1& m = Module1::instance();
    if (!m.geluid)
        return;
    // Not through either movie player, so that StopVideo leaves it playing.
    SoundPlayer::current().playOnce(m.photo + "Kalvoran2.mp3");
}

} // namespace kalv
