/*
 * Fills a Module1's record tables in memory for benchmarks, and builds a main window with its
 * three timers stopped. setFamilyTexts sets the kind labels, texts and recmax that fillFullFamily
 * and the damaged families build on. listText encodes the link lists that fillFullFamily writes
 * into its parents-list records.
 */
#include "FullFamily.h"

#include "base/ByteString.h"
#include "base/RecordTables.h"

#include <QTimer>

#include <string>

namespace kalv::bench
{
// The count byte comes first, then each target as high byte and low byte, then spaces up to 27: {
// 300, 5 } gives count 2, bytes 1, 44, 0, 5 and 22 spaces; thirteen targets fill all 27 bytes.
std::string listText(const std::vector<int64_t>& targets)
{
    std::string text(1, static_cast<char>(targets.size()));
    for (const int64_t t : targets) {
        text.push_back(static_cast<char>(t >> 8));
        text.push_back(static_cast<char>(t & 0xFF));
    }
    text.resize(27, ' ');
    return text;
}

void setFamilyTexts(Module1& m)
{
    for (int kind = 1; kind <= 28; ++kind)
        m.beschrijf[static_cast<size_t>(kind)] = fitLeft("Kind " + str(kind), 15);
    m.maanden = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    m.relcor = 16;
    m.Taal = 2;
    m.Streep = std::string(82, '-');
    m.start = 2;
    m.recmax = kRecordCapacity;
}

void fillFullFamily(Module1& m, const char* nameSeparator, bool parentLists)
{
    static const char* names[] = { "Jansen", "de Vries", "Bakker", "Visser", "Smit", "Meijer", "de Boer", "Mulder" };
    static const char* months[]
        = { "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC" };
    setFamilyTexts(m);
    m.PL[19] = "Total Index";
    m.PL[20] = "Index";
    m.indsize = "T";
    int64_t previousHead = 0;
    // Groups of four records from record 2: a head, a date, an occupation, then a note or a
    // parents list. With 16,384 records the last head is 16,378, so records 16,382 to 16,384 stay
    // untouched.
    for (int64_t head = 2; head + 3 <= kRecordCapacity; head += 4) {
        const int64_t n = head / 4;
        m.om.set(head, 1);
        m.gegeven.set(head, fitLeft(std::string(names[n % 8]) + nameSeparator + "Member " + str(n * 7919 % 10007), 27));
        m.vorig.set(head, -(n % 12));
        m.volgend.set(head, head + 1);
        m.om.set(head + 1, 3);
        m.gegeven.set(
            head + 1, fitLeft(fitRight(str(n % 28 + 1), 2) + " " + months[n % 12] + " " + str(1700 + n % 300), 27));
        m.vorig.set(head + 1, head);
        m.volgend.set(head + 1, head + 2);
        m.om.set(head + 2, 12);
        m.gegeven.set(head + 2, fitLeft("Occupation " + str(n % 50), 27));
        m.vorig.set(head + 2, head);
        m.volgend.set(head + 2, head + 3);
        // In every 64th group the fourth record is a parents list naming the previous head and
        // this one; group 0 has no head before it, so it names its own head twice.
        if (parentLists && n % 64 == 0) {
            m.om.set(head + 3, 24);
            m.gegeven.set(head + 3, listText({ previousHead ? previousHead : head, head }));
        } else {
            m.om.set(head + 3, 13);
            m.gegeven.set(head + 3, fitLeft("Note " + str(n), 27));
        }
        m.vorig.set(head + 3, head);
        previousHead = head;
    }
}

std::unique_ptr<Window1> quietWindow()
{
    auto window = std::make_unique<Window1>();
    window->Timer1->stop();
    window->Timer2->stop();
    window->Timer3->stop();
    return window;
}

} // namespace kalv::bench
