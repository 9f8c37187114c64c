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

#include "DamagedFamilies.h"
#include "FullFamily.h"

#include <QApplication>
#include <QListWidget>
#include <QStringList>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>

namespace
{

using namespace kalv;
using Clock = std::chrono::steady_clock;

void BM_IndexBuildAgainstPlainList(benchmark::State& state)
{
    Module1::reset();
    Module1& m = Module1::instance();
    // Every 64th member has a parents list in place of the note.
    bench::fillFullFamily(m, ", ", true);
    auto window = bench::quietWindow();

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

double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The father lineage of a damaged family: every member's parents, partners and children lists link the
// head of one long chain of lists (1,260 lists of thirteen links, or 8,191 of two), so each list reads as
// the expansion limit of links. The lineage runs until it holds 16,384 rows, about 1,800 members.
// Goal: under 250 ms of this thread's time.
void BM_FatherLineageOnLongChain(benchmark::State& state)
{
    Module1::reset();
    Module1& m = Module1::instance();
    bench::fillMembersLinkingOneChain(m, state.range(0));
    auto window = bench::quietWindow();
    double cpu = 0;
    for (auto _ : state) {
        m.recnr = 12;
        window->Lijsten(m.Drukker);
        const double c0 = threadSeconds();
        window->_ViewFaLin_Action();
        const double c1 = threadSeconds();
        cpu += c1 - c0;
        state.SetIterationTime(c1 - c0);
    }
    state.counters["rows"] = static_cast<double>(window->Listbox2->rowCount());
    state.counters["lineage_cpu_ms"] = 1000 * cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FatherLineageOnLongChain)
    ->Arg(1260)
    ->Arg(8191)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
