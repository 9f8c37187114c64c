// The main window's member index, detail view, navigation and lineage. The rows and texts come
// from the plain member logic; this file only puts them into the controls.
#include "mainwindow/Window1.h"

#include "base/ByteString.h"
#include "base/Encoding.h"
#include "charts/PedWindowK.h"
#include "charts/PedWindowO.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/Menu.h"
#include "members/DetailView.h"
#include "members/Lineage.h"
#include "members/MemberIndex.h"
#include "members/WeekdayText.h"
#include "platform/PrintPage.h"
#include "platform/TextFit.h"
#include "reports/ListRowMarks.h"
#include "reports/Window2.h"
#include "startup/Module1.h"

#include <QAction>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace kalv
{
namespace
{

bool isBlockEnd(const std::string& text)
{
    return text.starts_with("------");
}

void appendRows(ListBox& list, const std::vector<DetailRow>& rows)
{
    for (const DetailRow& row : rows)
        list.addRow(std::vector<std::string> { row.text, row.code });
}

} // namespace

void Window1::IndexTotal()
{
    Module1& m = Module1::instance();
    StopVideo();
    ListBox1->deleteAllRows();
    // Sorted once, as a whole, and handed to the list in one go.
    ListBox1->addRows(buildIndexRows(m));

    const bool total = m.indsize == "T";
    const std::string title = (total ? m.PL[19] : m.PL[20]) + m.BranchLabel;
    setItemChecked(IndexNormal(), !total);
    setItemChecked(IndexTotalItem(), total);
    if (QAction* item = PrintIndex())
        item->setText(toQStringOneLine("Print " + title));
    setFittedCaption(*List1Label1, toQStringOneLine(title));
    setItemChecked(PhotoInd(), false);
    setItemChecked(GraveSInd(), false);
    setItemChecked(DocuInd(), false);
    List1Label1->setVisible(true);
    m.C3C = 0;
    Sound2();
}

void Window1::Lijsten(PrintPage* g)
{
    Module1& m = Module1::instance();
    StartM = true;
    const int firstRow = Listbox2->rowCount();
    const bool paper = m.Printen && g;
    const auto pageHeader = [this](PrintPage& page) { PrintHoofd(&page); };
    PrintJobLines* job = detailAction ? &detailAction->printed : nullptr;

    const DetailStart start = takeUpMember(m);
    if (start == DetailStart::Placeholder)
        return;
    if (start == DetailStart::NotFound) {
        if (paper) {
            DetailPaper lines(m, *g, pageHeader, job);
            writeNotFound(m, lines);
        } else {
            DetailRows rows;
            writeNotFound(m, rows);
            appendRows(*Listbox2, rows.rows);
        }
        return;
    }

    std::optional<ReferenceLists> ownLists;
    ReferenceLists& lists = detailAction ? detailAction->lists : ownLists.emplace(m);
    if (paper) {
        // A printed member is not on display: the window keeps the colour of the one that is.
        DetailPaper lines(m, *g, pageHeader, job);
        writeDetailBlock(m, lines, lists);
        return;
    }

    if (QWidget* content = centralWidget()) {
        QPalette palette = content->palette();
        palette.setColor(QPalette::Window, m.mbrrec == 155 ? QColor(224, 240, 224) : QColor(178, 251, 255));
        content->setPalette(palette);
    }

    offerAsDefault(m);
    if (m.Site && m.prints == 0 && !m.photo.empty())
        fototestnw(m.mbrrec);
    DetailRows rows;
    // A lineage shares one bound among its blocks; the list holds only the lineage while it runs.
    if (m.prints != 0)
        rows.limit = std::max<int64_t>(0, kExpansionLimit - firstRow);
    writeDetailBlock(m, rows, lists);
    appendRows(*Listbox2, rows.rows);
    // A lineage shows its first block at the top when it ends; scrolling to each block on the way would
    // lay the growing list out again for every generation.
    if (m.prints == 0)
        Listbox2->setScrollPosition(firstRow);
    SelectFoto();
}

void Window1::Days()
{
    Module1& m = Module1::instance();
    if (std::optional<std::string> text = weekdayText(m.DaMaJa, m.maanden, m.Taal))
        m.DatumReturn = *text;
}

bool Window1::ListBox1_CellClick(ListBox* list, int64_t row, int64_t, int64_t, int64_t)
{
    Module1& m = Module1::instance();
    if (m.Stat)
        return false;
    m.gegevens = list->text(static_cast<int>(row));
    m.recnr = trailingMember(m.gegevens);
    if (m.recnr > 0 && rowLeadsToMember(m, *list, static_cast<int>(row), m.recnr))
        Lijsten(m.Drukker);
    return false;
}

void Window1::ListBox1_MouseEnter(ListBox* list)
{
    list->setFocus();
}

bool Window1::Listbox2_CellClick(ListBox* list, int64_t row, int64_t, int64_t x, int64_t)
{
    Module1& m = Module1::instance();
    if (m.NewUp) {
        m.NewUp = false;
        Listbox3->setVisible(false);
        setFittedCaption(*PushButton2, toQStringOneLine(m.PL[65]));
    }
    if (m.Stat || x >= 315)
        return false;

    const int clicked = static_cast<int>(row);
    m.recnr = leadingNumber(list->cell(clicked, 1));
    const bool nameRow = clicked == 0 || isBlockEnd(list->text(clicked - 1));
    if (m.recnr == 0 && nameRow) {
        // The member line under a name row ends in the member number; a not-found block has none.
        m.recnr = leadingNumber(right(list->text(clicked + 1), 7));
        if (m.recnr > 0 && !m.photo.empty()) {
            fototestnw(m.recnr);
            if (m.jpgmpg[0] != "0")
                SelectFoto();
        }
        return false;
    }
    Timer2->setInterval(350);
    Timer2->start();
    return false;
}

void Window1::Listbox2_MouseEnter(ListBox* list)
{
    list->setFocus();
}

void Window1::Command1_Action(QPushButton*)
{
    Module1& m = Module1::instance();
    if (Listbox2->rowCount() > 0) {
        do
            Listbox2->removeRow(Listbox2->rowCount() - 1);
        while (Listbox2->rowCount() > 0 && !isBlockEnd(Listbox2->text(Listbox2->rowCount() - 1)));
    }
    m.DefaultEnable = false;
    const int remaining = Listbox2->rowCount();
    if (remaining > 0) {
        Listbox2->setScrollPosition(std::max(0, remaining - 26));
        if (!m.photo.empty()) {
            // "P" and the member number; the closing row of a not-found block holds none.
            const int64_t member = leadingNumber(mid(Listbox2->cell(remaining - 1, 1), 2));
            if (member > 0) {
                m.mbrrec = member;
                fototestnw(m.mbrrec);
                if (m.jpgmpg[0] != "0")
                    SelectFoto();
            }
        }
        return;
    }
    StopVideo();
    m.SelEnable = false;
    ButtonsWeg();
}

void Window1::Command2_Action(QPushButton*)
{
    Module1& m = Module1::instance();
    PedWindowO::instance().hide();
    PedWindowK::instance().hide();
    Listbox2->deleteAllRows();
    m.SelEnable = false;
    StopVideo();
    m.DefaultEnable = false;
    ButtonsWeg();
}

void Window1::Command25_Action(QPushButton*)
{
    Module1& m = Module1::instance();
    Window2& text = Window2::instance();
    text.setWindowTitle(Command25->text());
    text.MakeTekst(m.photo + "Laad.txt");
}

void Window1::ShowParents()
{
    Module1& m = Module1::instance();
    StopVideo();
    Listbox2->deleteAllRows();
    DetailAction lineage(m);
    const QScopedValueRollback<DetailAction*> shared(detailAction, &lineage);
    walkLineage(m, [this, &m] {
        Lijsten(m.Drukker);
        return static_cast<int64_t>(Listbox2->rowCount());
    });
    Listbox2->setScrollPosition(0);
}

bool Window1::_ViewFaLin_Action()
{
    Module1::instance().prints = 1;
    ShowParents();
    return false;
}

bool Window1::_ViewMoLin_Action()
{
    Module1::instance().prints = 2;
    ShowParents();
    return false;
}

} // namespace kalv
