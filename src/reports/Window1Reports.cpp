// The main window's statistics view, birthday list, ancestry list and print jobs. Rows, counts and
// page layout come from the plain code beside this file; here they go into the controls and onto
// the pages. Nothing here hands control to the event loop while it works.
#include "mainwindow/Window1.h"

#include "base/ByteString.h"
#include "base/Encoding.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "media/MediaList.h"
#include "members/DetailView.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/PrintPage.h"
#include "platform/PrinterDialog.h"
#include "platform/TextFit.h"
#include "reports/BirthdayList.h"
#include "reports/ListRowMarks.h"
#include "reports/PrintLayout.h"
#include "reports/StatisticsRows.h"
#include "reports/TextFile.h"
#include "reports/Window2.h"
#include "startup/Module1.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

namespace kalv
{
namespace
{

// Takes each row's text in display order, so the index print works from a copy made before the
// printer dialog opens.
std::vector<std::string> listRows(const ListBox& list)
{
    std::vector<std::string> rows;
    const int count = list.rowCount();
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back(list.text(i));
    return rows;
}

} // namespace

// --- Text window ---

bool Window1::_ViewAncestryList_Action()
{
    Module1& m = Module1::instance();
    Window2& text = Window2::instance();
    // Taal 1 picks the Dutch title and file with a 585-wide window; any other value picks the
    // English ones at 800; in both, the text area is 15 narrower than the window.
    if (m.Taal == 1) {
        text.setWidth(585);
        text.setHeight(540);
        text.setTextAreaWidth(570);
        text.setWindowTitle(QStringLiteral("VoorOuders lijst"));
        text.MakeTekst(m.photo + "Voorouders N3.oms");
    } else {
        text.setWidth(800);
        text.setHeight(540);
        text.setTextAreaWidth(785);
        text.setWindowTitle(QStringLiteral("Ancestry List"));
        text.MakeTekst(m.photo + "Voorouders E3.oms");
    }
    return true;
}

// --- Statistics view ---

bool Window1::_ViewStat_Action()
{
    Module1& m = Module1::instance();
    StopVideo();
    ButtonsWeg();
    ListBox1->deleteAllRows();
    Listbox2->deleteAllRows();
    // Hides the index controls the statistics view does not use; StatBack shows all of these but
    // Command25 again.
    for (QWidget* control : { static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2),
             static_cast<QWidget*>(Command25), static_cast<QWidget*>(List1Label1), static_cast<QWidget*>(EditField1),
             static_cast<QWidget*>(PushButton1), static_cast<QWidget*>(PushButton2) })
        control->setVisible(false);
    // Stat marks the statistics view as open until StatBack clears it.
    m.Stat = true;
    CommandStat->setVisible(true);
    m.SelEnable = true;
    Statistics();
    return false;
}

// The button leaves the statistics view through StatBack.
void Window1::CommandStat_Action(QPushButton*)
{
    StatBack();
}

void Window1::Statistics()
{
    Module1& m = Module1::instance();
    // The media list's shared parse; a list that cannot be read counts as one without media files.
    MediaCounts media;
    for (const std::string& line : loadMediaList(m.photo + "KalvList.txt")->lines())
        countMediaLine(media, line);
    StatisticsRows rows = buildStatistics(m, media);
    // Read before the rows are moved into ListBox1 below; the last member row is the end row.
    m.gegevens = rows.members.back();

    ListBox1->addRows(std::move(rows.members));
    // Both lists open scrolled to their first row.
    ListBox1->setScrollPosition(0);
    // Already in their final order; the sort settings are those the view leaves.
    Listbox2->setSortColumn(0);
    Listbox2->setSortDescending(true);
    Listbox2->addRows(std::move(rows.counts));
    Listbox2->setScrollPosition(0);
}

void Window1::StatBack()
{
    Module1& m = Module1::instance();
    m.Stat = false;
    CommandStat->setVisible(false);
    ListBox1->deleteAllRows();
    Listbox2->deleteAllRows();
    for (QWidget* control :
        { static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2), static_cast<QWidget*>(List1Label1),
            static_cast<QWidget*>(EditField1), static_cast<QWidget*>(PushButton1), static_cast<QWidget*>(PushButton2) })
        control->setVisible(true);
    // Returns to the member that was on display before the view, then rebuilds the index that
    // indsize chooses: "N" or "T" gives the full index, anything else the grave and document one.
    m.recnr = m.mbrrec;
    m.geluid = false;
    DPh = false;
    StopVideo();
    if (m.indsize == "N" || m.indsize == "T")
        IndexTotal();
    else
        GraveDocIndex();
    ListBox1->setVisible(true);
    // With no print-index item, nothing is relabelled.
    if (QAction* item = PrintIndex())
        item->setText(QStringLiteral("Print ") + wholeCaption(*List1Label1));
    fototestnw(m.mbrrec);
    Lijsten(m.Drukker);
}

// --- Print jobs ---

void Window1::PrintHoofd(PrintPage* g)
{
    // A null page draws no header.
    if (g)
        drawPageHeader(Module1::instance(), *g, PrintText);
}

void Window1::PrintSel(PrintPage* g)
{
    if (!g)
        return;
    // Each row of the count list gives its first two cells, printed with PrintHoofd as the header
    // callback printDetailRows is given.
    std::vector<DetailListRow> rows;
    const int count = Listbox2->rowCount();
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back({ Listbox2->cell(i, 0), Listbox2->cell(i, 1) });
    printDetailRows(Module1::instance(), *g, rows, [this](PrintPage& page) { PrintHoofd(&page); });
}

bool Window1::_PrSelMembrs_Action()
{
    Module1& m = Module1::instance();
    const std::unique_ptr<PrintPage> g = PrinterDialog::current().open();
    // A null page means no print job; only the message PL[10] is shown.
    if (!g) {
        msgBox(m.PL[10]);
        return false;
    }
    g->setFont("Courier", 10);
    // The page counter starts again at 0 for each job before its first header.
    m.page = 0;
    PrintText = m.PL[15] + m.ldatum;
    PrintHoofd(g.get());
    PrintSel(g.get());
    return false;
}

bool Window1::_PrintAllMmbrs_Action()
{
    Module1& m = Module1::instance();
    const std::unique_ptr<PrintPage> g = PrinterDialog::current().open();
    if (!g) {
        m.Printen = false;
        msgBox(m.PL[10]);
        return false;
    }
    g->setFont("Courier", 10);
    PrintText = m.PL[11] + " " + m.ldatum;
    m.page = 0;
    // Each member printed is taken up as the detail view takes one up; the one on display stays so.
    const QScopedValueRollback<int64_t> onDisplay(m.mbrrec);
    const PrintingMembers printing(m);
    DetailAction job(m);
    // For the job's whole run, detailAction points at the local job, and the former pointer comes
    // back on every return.
    const QScopedValueRollback<DetailAction*> shared(detailAction, &job);
    PrintHoofd(g.get());
    // Records run from start, but not below 1, up to recmax; only those of kind 1 are printed, and
    // the loop ends early once the job's printed record is full; for example, start 0 begins at
    // record 1.
    for (int64_t i = std::max<int64_t>(m.start, 1); i <= m.recmax && !job.printed.full(); ++i) {
        if (m.om(i) != 1)
            continue;
        m.recnr = i;
        Lijsten(g.get());
    }
    // A job that stopped at the limit ends with the stop line, on a page drawn with the same
    // header.
    if (job.printed.full())
        DetailPaper(m, *g, [this](PrintPage& page) { PrintHoofd(&page); }).drawLine(printStopsLine(m));
    return false;
}

bool Window1::_PrintIndex_Action()
{
    Module1& m = Module1::instance();
    StopVideo();
    const std::string title = indexPrintTitle(m, fromQString(wholeCaption(*List1Label1)));
    const std::vector<std::string> rows = listRows(*ListBox1);
    const std::unique_ptr<PrintPage> g = PrinterDialog::current().open();
    if (!g) {
        // Both the cancelled and the finished job end by showing the member on display again
        // through fototestnw.
        fototestnw(m.mbrrec);
        return false;
    }
    PrintText = title;
    g->setFont("Courier", 10);
    m.page = 0;
    PrintHoofd(g.get());
    printIndexRows(m, *g, rows, [this](PrintPage& page) { PrintHoofd(&page); });
    fototestnw(m.mbrrec);
    return false;
}

// --- Birthday list ---

bool Window1::_ViewBirth_Action()
{
    Module1& m = Module1::instance();
    StopVideo();
    const std::string file = m.path + "Birthdays.txt";
    // The list keeps its rows until the file is known to be readable.
    const std::optional<std::string> text = readWholeFile(file);
    if (!text) {
        // Taal 1 picks the Dutch wording of the message.
        const bool dutch = m.Taal == 1;
        msgBoxNaming(dutch ? "De verjaardagenlijst " : "The birthday list ", file,
            dutch ? " kan niet gelezen worden." : " cannot be read.");
        return true;
    }
    const LocalDateTime today = Clock::current().now();
    // The month in two digits: month 3 gives "03", and month 11 gives "011" and then "11".
    const std::string month = right("0" + str(today.month), 2);
    const BirthdayList list = buildBirthdayList(splitLines(*text), month);

    ListBox1->deleteAllRows();
    std::vector<std::string> texts;
    texts.reserve(list.rows.size());
    for (const BirthdayRow& row : list.rows)
        texts.push_back(row.text);
    ListBox1->addRows(std::move(texts));
    // Rows with an entry lead to their member; every other row leads nowhere.
    for (size_t i = 0; i < list.rows.size(); ++i) {
        if (list.rows[i].entry)
            markRowLeadsToMemberOnly(*ListBox1, static_cast<int>(i));
        else
            markRowLeadsNowhere(*ListBox1, static_cast<int>(i));
    }
    setFittedCaption(*PushButton2, QStringLiteral("-BACK-"));
    // Scrolls to the row buildBirthdayList chose as the top.
    ListBox1->setScrollPosition(list.top);
    ListBox1->setVisible(true);
    return true;
}

} // namespace kalv
