// The search field above the index list: member-number search, the two-pass name search with
// its Next button, and the access word that leads to the file-cipher tool.
#include "mainwindow/Window1.h"

#include "base/ByteString.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "members/Search.h"
#include "members/Window11Entry.h"
#include "platform/FileDialogs.h"
#include "startup/KalvoranIni.h"
#include "startup/Module1.h"

#include <QPushButton>

#include <algorithm>
#include <optional>

namespace kalv
{
namespace
{

// Disabling and at once enabling the field drops its keyboard focus, so the next key goes elsewhere.
void report(EditField& field, const std::string& text)
{
    field.setTextBytes(text);
    field.setEnabled(false);
    field.setEnabled(true);
}

} // namespace

bool Window1::EditField1_KeyDown(EditField* field, const std::string& key)
{
    // Only Return starts or continues a search; other keys pass on unhandled.
    if (key != "\r")
        return false;
    Module1& m = Module1::instance();
    StopVideo();
    Com3Show();

    const std::string typed = upper(field->textBytes());
    const std::string accessWord = readKalvoranIni(m.photo).accessWord;
    if (!accessWord.empty() && typed == accessWord) {
        report(*field, m.PL[17]);
        if (!m.EC) {
            m.EC = true;
            return false;
        }
        const std::optional<std::string> chosen = FileDialogs::current().openFile("", "");
        m.isfile = chosen.value_or("");
        if (chosen)
            showWindow11();
        m.EC = false;
        return false;
    }

    m.EC = false;
    // The previous hit is deselected before a new step selects another row.
    if (m.Zrec >= 0 && m.Zrec < ListBox1->rowCount())
        ListBox1->setRowSelected(static_cast<int>(m.Zrec), false);
    const std::string text = field->textBytes();
    // A new search starts only when the text differs from the current target and is not one of the
    // PL[16]/PL[17] messages, so Return on a message continues or re-ends the last search.
    if (typed != m.Zzoek && text != m.PL[17] && text != m.PL[16]) {
        m.Zzoek = typed;
        m.ZL = static_cast<int64_t>(typed.size());
        m.Zrec = -1;
    }
    if (m.ZL < 1)
        return false;

    const int rows = ListBox1->rowCount();
    const RowText rowText = [this](int row) { return ListBox1->text(row); };
    if (isMemberNumberSearch(m.Zzoek)) {
        m.Zzoek = memberNumberField(m.Zzoek);
        const int hit = findMemberNumberRow(m, rows, rowText);
        if (hit >= 0) {
            StopVideo();
            ListBox1->setSelectedRow(hit);
            ListBox1->setScrollPosition(std::max(hit - 2, 0));
        }
        if (m.Zrec >= rows - 1) {
            report(*field, m.PL[17]);
            m.ZL = 0;
        }
        return false;
    }

    // The appended blank starts the whole-word pass. For "SMIT", ZL becomes 5 and Zmax 23, the
    // last column where a 5-character match can start.
    m.Zzoek += ' ';
    m.ZL += 1;
    m.Zmax = 28 - m.ZL;
    Find();
    return false;
}

void Window1::Find()
{
    Module1& m = Module1::instance();
    if (m.ZL < 1) {
        // No search to continue (the Next button of a search that has ended).
        PushButton1->setEnabled(false);
        return;
    }
    const FindOutcome outcome = findStep(m, ListBox1->rowCount(), [this](int row) { return ListBox1->text(row); });
    if (outcome.hit >= 0) {
        ListBox1->setSelectedRow(outcome.hit);
        ListBox1->setScrollPosition(std::max(outcome.hit - 2, 0));
    }
    // Next stays enabled only after a step that hit.
    PushButton1->setEnabled(m.gevonden);
    if (outcome.ended) {
        // FindRes stays true after any hit in the search and is cleared only by a click in the
        // field, so PL[16] reports a search that found something and PL[17] one that found
        // nothing.
        report(*EditField1, m.FindRes ? m.PL[16] : m.PL[17]);
        ListBox1->setFocus();
    }
}

bool Window1::EditField1_MouseDown(EditField* field, int64_t, int64_t)
{
    Module1& m = Module1::instance();
    field->setTextBytes("");
    field->setEnabled(true);
    field->setFocus();
    m.FindRes = false;
    PushButton1->setEnabled(false);
    return false;
}

void Window1::PushButton1_Action(QPushButton*)
{
    Module1& m = Module1::instance();
    // Next deselects the current hit before continuing the scan from it.
    if (m.Zrec >= 0 && m.Zrec < ListBox1->rowCount())
        ListBox1->setRowSelected(static_cast<int>(m.Zrec), false);
    PushButton1->setEnabled(false);
    Find();
}

} // namespace kalv
