// The ancestor and descendant charts of a full-capacity family (16,384 records): a member with
// five recorded generations above, and a descendant tree of over four thousand members below.
// Measured in one run: the walks alone, a re-centring in the shown window (build, fill, paint),
// the first show of a new chart window, and the show of a bare window of the same size.
// Goal: a re-centring within one frame, under 16 ms. The last benchmark is a damaged family's
// worst case, with a goal of its own.
#include "base/ByteString.h"
#include "base/RecordTables.h"
#include "charts/AncestorChart.h"
#include "charts/ChartControls.h"
#include "charts/DescendantChart.h"
#include "charts/PedWindowK.h"
#include "charts/PedWindowO.h"
#include "startup/Module1.h"

#include "DamagedFamilies.h"
#include "FullFamily.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

namespace
{

using namespace kalv;
using Clock = std::chrono::steady_clock;

// Processor time of this thread: what the program itself spends, whatever else the machine runs.
double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class FullFamily
{
public:
    explicit FullFamily(Module1& m)
        : m(m)
    {
        m.recmax = kRecordCapacity;
        m.Taal = 2;
        for (int kind = 1; kind <= 28; ++kind)
            m.beschrijf[static_cast<size_t>(kind)] = "Kind " + str(kind);
    }

    // A member: head, kind-2 name record and a birth date. Returns the kind-2 record, the one the
    // lists of its parents name.
    int64_t member(const std::string& name, int64_t code)
    {
        const int64_t head = add(1, name, code);
        add(2, name + " jr", head);
        add(3, "12 MAY " + str(1700 + head % 300), head);
        return head + 1;
    }
    int64_t list(int64_t owner, int64_t kind, const std::vector<int64_t>& targets)
    {
        return add(kind, bench::listText(targets), owner);
    }
    int64_t next = 2;

    // Fills the rest of the tables with members of their own.
    void fill()
    {
        while (next + 2 <= kRecordCapacity)
            member("Filler, " + str(next), -1);
        while (next <= kRecordCapacity)
            add(20, "remark", 0);
    }

private:
    int64_t add(int64_t kind, const std::string& text, int64_t owner)
    {
        const int64_t record = next++;
        m.om.set(record, kind);
        m.gegeven.set(record, kind >= 24 && kind <= 26 ? text : fitLeft(text, 27));
        m.vorig.set(record, owner);
        m.volgend.set(record, 0);
        if (kind != 1)
            m.volgend.set(chainEnd, record);
        chainEnd = record;
        return record;
    }

    Module1& m;
    int64_t chainEnd = 0;
};

struct Family {
    int64_t pedigreeCentre = 0;
    int64_t treeRoot = 0;
};

// Members are written one after another with their lists at the end of their chains, so the lists
// name records that already exist: parents before children in the pedigree, children before
// parents in the tree.
Family fillFamily(Module1& m)
{
    FullFamily f(m);
    Family out;
    // Six generations of ancestors: slots 32..63 first, then each generation below.
    std::vector<int64_t> slot(64);
    for (int s = 63; s >= 1; --s) {
        slot[static_cast<size_t>(s)] = f.member("Ancestor, slot " + str(s), s % 2 ? -2 : -1);
        if (s < 32)
            f.list(slot[static_cast<size_t>(s)] - 1, 24,
                { slot[static_cast<size_t>(2 * s)], slot[static_cast<size_t>(2 * s + 1)] });
    }
    out.pedigreeCentre = slot[1] - 1;
    // A descendant tree: 13 children, 13 grandchildren each, then 6 and 3.
    std::function<int64_t(int, const std::string&)> descend = [&](int depth, const std::string& path) -> int64_t {
        static const int fanOut[] = { 13, 13, 6, 3, 0 };
        std::vector<int64_t> kids;
        for (int i = 0; i < fanOut[depth]; ++i)
            kids.push_back(descend(depth + 1, path + static_cast<char>('A' + i)));
        const int64_t named = f.member("Descendant " + (path.empty() ? std::string("root") : path), -1);
        if (!kids.empty())
            f.list(named - 1, 26, kids);
        return named;
    };
    out.treeRoot = descend(0, "") - 1;
    f.fill();
    return out;
}

template <typename W> void settle(W& window)
{
    window.repaint();
    QApplication::processEvents();
}

// The phases of each run: the chart walk alone (t0..t1), a new window built, filled and shown (t1..t2),
// re-centring twice (t2..t3, with its thread CPU time), and, for comparison, a bare window of the chart's
// size shown once the chart has closed.
struct ChartTimes {
    double walk = 0, firstShow = 0, recentre = 0, cpu = 0, bare = 0;

    void add(benchmark::State& state, Clock::time_point t0, Clock::time_point t1, Clock::time_point t2,
        Clock::time_point t3, double recentreCpuSeconds)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto t4 = Clock::now();
        {
            QWidget window;
            window.setFixedSize(935, 402);
            window.show();
            settle(window);
        }
        const auto t5 = Clock::now();
        walk += std::chrono::duration<double>(t1 - t0).count();
        firstShow += std::chrono::duration<double>(t2 - t1).count();
        recentre += std::chrono::duration<double>(t3 - t2).count() / 2;
        cpu += recentreCpuSeconds / 2;
        bare += std::chrono::duration<double>(t5 - t4).count();
        state.SetIterationTime(std::chrono::duration<double>(t3 - t2).count() / 2);
    }

    void report(benchmark::State& state) const
    {
        const double runs = static_cast<double>(state.iterations());
        state.counters["walks_ms"] = 1000 * walk / runs;
        state.counters["recentre_ms"] = 1000 * recentre / runs;
        state.counters["recentre_cpu_ms"] = 1000 * cpu / runs;
        state.counters["first_show_ms"] = 1000 * firstShow / runs;
        state.counters["bare_window_ms"] = 1000 * bare / runs;
    }
};

void BM_AncestorChart(benchmark::State& state)
{
    Module1::reset();
    Module1& m = Module1::instance();
    const Family family = fillFamily(m);
    AncestorChart plain(m);
    ChartTimes times;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(plain.PedMaken(family.pedigreeCentre));
        const auto t1 = Clock::now();

        // A new window, shown and filled as the View menu does.
        PedWindowO& chart = PedWindowO::instance();
        chart.show();
        chart.PedMaken(family.pedigreeCentre);
        settle(chart);
        const auto t2 = Clock::now();
        const double c2 = threadSeconds();
        // Re-centring on the first parent and back, as two presses do.
        chart.PedMaken(chart.chart().Fieldnr[2]);
        chart.repaint();
        chart.PedMaken(family.pedigreeCentre);
        chart.repaint();
        const auto t3 = Clock::now();
        const double cpu = threadSeconds() - c2;
        chart.Close();
        times.add(state, t0, t1, t2, t3, cpu);
    }
    times.report(state);
}
BENCHMARK(BM_AncestorChart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The plain walk alone, then the window: its first show, and re-centring on the first row's member
// and back on `root`.
void timeDescendantChart(benchmark::State& state, Module1& m, int64_t root)
{
    DescendantChart plain(m);
    ChartTimes times;
    int64_t rows = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(plain.PedMakenK(root));
        const auto t1 = Clock::now();

        PedWindowK& chart = PedWindowK::instance();
        chart.PedMakenK(root);
        chart.show();
        settle(chart);
        const auto t2 = Clock::now();
        const double c2 = threadSeconds();
        chart.PedMakenK(chart.List2()->rowNumber(0));
        chart.repaint();
        chart.PedMakenK(root);
        chart.repaint();
        const auto t3 = Clock::now();
        const double cpu = threadSeconds() - c2;
        rows = chart.List2()->rowCount() + chart.List3()->rowCount() + chart.List4()->rowCount()
            + chart.List5()->rowCount();
        chart.Close();
        times.add(state, t0, t1, t2, t3, cpu);
    }
    times.report(state);
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_DescendantChart(benchmark::State& state)
{
    Module1::reset();
    Module1& m = Module1::instance();
    const Family family = fillFamily(m);
    timeDescendantChart(state, m, family.treeRoot);
}
BENCHMARK(BM_DescendantChart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The worst a damaged family can do to the descendant chart: a member whose children list holds
// thirteen links to one list that names the member thirteen times. Without a bound the generations
// would hold 169, 28,561, 4.8 million and 815 million rows; each stops at the expansion limit.
// Goal: the window opens on it in well under a second.
void BM_DescendantChartOfMultiplyingLinks(benchmark::State& state)
{
    Module1::reset();
    Module1& m = Module1::instance();
    FullFamily f(m);
    const int64_t alias = f.member("Member of a damaged family", -1);
    const int64_t member = alias - 1;
    const int64_t named = f.list(member, 25, std::vector<int64_t>(13, alias));
    f.list(member, 26, std::vector<int64_t>(13, named));
    f.fill();
    timeDescendantChart(state, m, member);
}
BENCHMARK(BM_DescendantChartOfMultiplyingLinks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Damaged lists that link one long chain from thousands of rows: member 12's children list leads, three
// levels of links deep, to member 100 15,123 times, and member 100's children list heads a chain of 1,260
// lists that link the next and their head. Each row reads member 100's list; the chain is walked once.
// Goal: the window opens on it in under 250 ms.
void BM_DescendantChartOnLongChain(benchmark::State& state)
{
    Module1::reset();
    Module1& m = Module1::instance();
    timeDescendantChart(state, m, bench::fillChartOnLongChain(m));
}
BENCHMARK(BM_DescendantChartOnLongChain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same chart on a shorter chain of 250 lists, with member 100's children list first in its chain
// and then behind 16,000 remarks of its own: each member's chain is walked once per build, so the
// remarks add one walk, not one for each of the 15,123 rows that lead to member 100.
// Goal: behind the remarks, at most twice the cost of the chart with the list first.
void BM_DescendantChartWithChildrenListFirst(benchmark::State& state)
{
    Module1::reset();
    Module1& m = Module1::instance();
    timeDescendantChart(state, m, bench::fillChartOnLongChain(m, 250, 0));
}
BENCHMARK(BM_DescendantChartWithChildrenListFirst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DescendantChartWithChildrenListBehind16000Records(benchmark::State& state)
{
    Module1::reset();
    Module1& m = Module1::instance();
    timeDescendantChart(state, m, bench::fillChartOnLongChain(m, 250, 16000));
}
BENCHMARK(BM_DescendantChartWithChildrenListBehind16000Records)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
