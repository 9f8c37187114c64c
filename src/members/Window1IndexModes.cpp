// The Index menu's modes and branch toggle, and the NEW/STOP switch between the index list and
// the new-members list.
#include "mainwindow/Window1.h"

#include "base/Encoding.h"
#include "charts/PedWindowK.h"
#include "charts/PedWindowO.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/Menu.h"
#include "media/MediaList.h"
#include "members/MediaIndex.h"
#include "members/Search.h"
#include "platform/TextFit.h"
#include "reports/Window2.h"
#include "startup/Module1.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>


namespace kalv
{
namespace
{

bool isMemberIndex(const std::string& mode)
{
    // The other modes, P, G and D, are media indexes built by GraveDocIndex.
    return mode == "N" || mode == "T";
}

} // namespace

bool Window1::_IndexNormal_Action()
{
    Module1& m = Module1::instance();
    StopVideo();
    // Each mode item rebuilds the list only when the mode actually changes. Choosing the item that
    // is already checked only stops the video.
    if (m.indsize != "N") {
        m.indsize = "N";
        IndexTotal();
    }
    return true;
}

bool Window1::_IndexTotal_Action()
{
    Module1& m = Module1::instance();
    StopVideo();
    if (m.indsize != "T") {
        m.indsize = "T";
        IndexTotal();
    }
    return true;
}

bool Window1::_PhotoInd_Action()
{
    Module1& m = Module1::instance();
    StopVideo();
    if (m.indsize != "P") {
        m.indsize = "P";
        Index();
    }
    return true;
}

bool Window1::_GraveSInd_Action()
{
    Module1& m = Module1::instance();
    StopVideo();
    if (m.indsize != "G") {
        m.indsize = "G";
        Index();
    }
    return true;
}

bool Window1::_DocuInd_Action()
{
    Module1& m = Module1::instance();
    StopVideo();
    if (m.indsize != "D") {
        m.indsize = "D";
        Index();
    }
    return true;
}

bool Window1::_IndexZavek_Action()
{
    Module1& m = Module1::instance();
    StopVideo();
    // The branch filter applies to the member index, so from a media index the toggle falls back
    // to the normal member index.
    if (!isMemberIndex(m.indsize))
        m.indsize = "N";
    QAction* item = IndexZavek();
    // zavek1 toggles between 0 and 1, and the menu text then names the other choice, the one a
    // further click would select.
    if (m.zavek1 == 0) {
        m.zavek1 = 1;
        m.BranchLabel = " (Zavek 1)";
        if (item)
            item->setText(QStringLiteral("Index Zavek 1+2+3"));
    } else {
        m.zavek1 = 0;
        if (item)
            item->setText(QStringLiteral("Index Zavek 1"));
        m.BranchLabel = " (Zavek 1+2+3)";
    }
    IndexTotal();
    return true;
}

void Window1::Index()
{
    Module1& m = Module1::instance();
    m.geluid = false;
    DPh = false;
    StopVideo();
    Com3Show();
    // Any other mode rebuilds nothing, but the list is still made visible.
    if (m.indsize == "P" || m.indsize == "G" || m.indsize == "D")
        GraveDocIndex();
    else if (isMemberIndex(m.indsize))
        IndexTotal();
    ListBox1->setVisible(true);
    // The print item takes whatever caption the rebuild just set.
    if (QAction* item = PrintIndex())
        item->setText(QStringLiteral("Print ") + wholeCaption(*List1Label1));
}

void Window1::GraveDocIndex()
{
    Module1& m = Module1::instance();
    Com3Show();
    ListBox1->deleteAllRows();
    // A media list that cannot be read gives an empty index with its title and check mark.
    const std::shared_ptr<const MediaList> list = loadMediaList(m.photo + "KalvList.txt");
    // An empty mode gives a blank letter, so no check mark and no caption are set below.
    const char letter = m.indsize.empty() ? ' ' : m.indsize.front();
    ListBox1->addRows(buildMediaIndexRows(m, *list, letter, rec2));
    ListBox1->setScrollPosition(0);

    // All five marks are cleared first, so exactly one media mark remains when the letter is D, G
    // or P.
    setItemChecked(IndexNormal(), false);
    setItemChecked(IndexTotalItem(), false);
    setItemChecked(DocuInd(), false);
    setItemChecked(GraveSInd(), false);
    setItemChecked(PhotoInd(), false);
    if (letter == 'D') {
        setFittedCaption(*List1Label1, toQStringOneLine(m.PL[57] + " Index"));
        setItemChecked(DocuInd(), true);
    } else if (letter == 'G') {
        setItemChecked(GraveSInd(), true);
        setFittedCaption(*List1Label1, toQStringOneLine(m.PL[18] + " Index"));
    } else if (letter == 'P') {
        setItemChecked(PhotoInd(), true);
        setFittedCaption(*List1Label1, toQStringOneLine(m.PL[22] + " Index"));
    }
    setWindowTitle(toQStringOneLine(m.versietotaal));
    Sound2();
}

void Window1::CleanLeft()
{
    List1Label1->setVisible(false);
    EditField1->setVisible(false);
    ListBox1->setVisible(false);
    Picture2->setVisible(false);
}

void Window1::PushButton2_Action(QPushButton*)
{
    // Before the NEW/STOP switch, this shrinks the window to its minimum width, hides the chart
    // and text windows and stops the movie.
    setWindowWidth(minimumWindowWidth());
    Com3Show();
    PedWindowO::instance().hide();
    PedWindowK::instance().hide();
    Window2::instance().hide();
    MoviePlayer2->stop();
    Picture1->setVisible(false);
    Picture2->setVisible(false);
    Picture3->setVisible(true);
    StopNew();
}

void Window1::StopNew()
{
    Module1& m = Module1::instance();
    // The button's caption holds the switch's state. Any caption other than STOP shows the
    // new-members list and disables the search field. STOP goes back to the index and restores
    // caption PL[65].
    if (wholeCaption(*PushButton2) != QStringLiteral("STOP")) {
        setFittedCaption(*PushButton2, QStringLiteral("STOP"));
        EditField1->setEnabled(false);
        ListBox1->setVisible(false);
        Listbox3->setVisible(true);
        return;
    }
    setFittedCaption(*PushButton2, toQStringOneLine(m.PL[65]));
    List1Label1->setEnabled(true);
    EditField1->setEnabled(true);
    Command24->setVisible(false);
    m.SelEnable = false;
    DPh = false;
    Listbox3->setVisible(false);
    ListBox1->setVisible(true);
}

bool Window1::Listbox3_CellClick(ListBox* list, int64_t row, int64_t, int64_t, int64_t)
{
    Module1& m = Module1::instance();
    // While Stat is set, clicks select nobody.
    if (m.Stat)
        return false;
    m.NewUp = false;
    m.gegevens = list->text(static_cast<int>(row));
    const NewMemberRow chosen = readNewMemberRow(m.gegevens);
    // A row without a member number shows nobody rather than the empty record 0.
    if (chosen.member <= 0)
        return false;
    // Lijsten reads the member from recnr and the media item from newnew, so both are set before
    // the call.
    m.recnr = chosen.member;
    m.newnew = chosen.mediaItem;
    Lijsten(m.Drukker);
    return false;
}

void Window1::Listbox3_MouseEnter(ListBox* list)
{
    list->setFocus();
}

} // namespace kalv
