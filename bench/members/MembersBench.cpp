// The whole index build of a full-capacity family (walk, rows, sort, list filled) and one member
// shown, measured in the same run as a plain Qt list taking the same 16,384 finished rows.
// Goal: the index build within 2x of the plain list.
#include "base/ByteString.h"
#include "base/Encoding.h"
#include "base/RecordTables.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/Window1.h"
#include "members/MemberIndex.h"
#include "startup/Module1.h"

#include <QApplication>
#include <QListWidget>
#include <QStringList>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{

using namespace kalv;
using Clock = std::chrono::steady_clock;

std::string listText(std::initializer_list<int64_t> targets)
{
    std::string text(1, static_cast<char>(targets.size()));
    for (const int64_t t : targets) {
        text.push_back(static_cast<char>(t >> 8));
        text.push_back(static_cast<char>(t & 0xFF));
    }
    text.resize(27, ' ');
    return text;
}

// Members of four records (name, birth date, occupation, note) from record 2 to 16,384; the total
// index gives one row for each. Every 64th member has a parents list in place of the note.
void fillFamily(Module1& m)
{
    static const char* names[] = { "Jansen", "de Vries", "Bakker", "Visser", "Smit", "Meijer", "de Boer", "Mulder" };
    static const char* months[]
        = { "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC" };
    for (int kind = 1; kind <= 28; ++kind)
        m.beschrijf[static_cast<size_t>(kind)] = fitLeft("Kind " + str(kind), 15);
    m.maanden = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    m.relcor = 16;
    m.Taal = 2;
    m.Streep = std::string(82, '-');
    m.PL[19] = "Total Index";
    m.PL[20] = "Index";
    m.indsize = "T";
    m.start = 2;
    m.recmax = kRecordCapacity;
    int64_t previousHead = 0;
    for (int64_t head = 2; head + 3 <= kRecordCapacity; head += 4) {
        const int64_t n = head / 4;
        m.om.set(head, 1);
        m.gegeven.set(head, fitLeft(std::string(names[n % 8]) + ", Member " + str(n * 7919 % 10007), 27));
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
        if (n % 64 == 0) {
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

void BM_IndexBuildAgainstPlainList(benchmark::State& state)
{
    Module1::reset();
    Module1& m = Module1::instance();
    fillFamily(m);
    auto window = std::make_unique<Window1>();
    window->Timer1->stop();
    window->Timer2->stop();
    window->Timer3->stop();

    // The finished rows, as the plain list gets them.
    window->IndexTotal();
    QStringList finished;
    for (int r = 0; r < window->ListBox1->rowCount(); ++r)
        finished << toQString(window->ListBox1->text(r));

    QListWidget plain;
    plain.addItems(finished);
    double indexSeconds = 0, plainSeconds = 0, showSeconds = 0, rowsSeconds = 0;
    for (auto _ : state) {
        const auto r0 = Clock::now();
        benchmark::DoNotOptimize(buildIndexRows(m).size());
        rowsSeconds += std::chrono::duration<double>(Clock::now() - r0).count();
        const auto t0 = Clock::now();
        window->IndexTotal();
        const auto t1 = Clock::now();
        // Like the index, the plain list lets go of the rows it had before it takes the new ones.
        plain.clear();
        plain.addItems(finished);
        benchmark::DoNotOptimize(plain.count());
        const auto t2 = Clock::now();
        window->Listbox2->deleteAllRows();
        m.recnr = 2 + 4 * 2048; // a member with a parents list
        window->Lijsten(m.Drukker);
        const auto t3 = Clock::now();
        indexSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        showSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(window->ListBox1->rowCount());
    state.counters["index_ms"] = 1000 * indexSeconds / runs;
    state.counters["rows_only_ms"] = 1000 * rowsSeconds / runs;
    state.counters["plain_list_ms"] = 1000 * plainSeconds / runs;
    state.counters["show_member_ms"] = 1000 * showSeconds / runs;
    state.counters["index_vs_plain"] = indexSeconds / plainSeconds;
}
BENCHMARK(BM_IndexBuildAgainstPlainList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
