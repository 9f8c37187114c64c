// The statistics view over a family at full capacity (16,384 records) with a 20,000-line media
// list, against a plain Qt list taking the same finished rows; and Print All Members of that
// family to PDF, against printing the same number of lines of fixed text to PDF. Both in one run.
#include "base/ByteString.h"
#include "base/Encoding.h"
#include "base/RecordTables.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/Window1.h"
#include "platform/PrintPage.h"
#include "platform/PrinterDialog.h"
#include "reports/StatisticsRows.h"
#include "reports/TextFile.h"
#include "startup/Module1.h"

#include "DamagedFamilies.h"
#include "FullFamily.h"

#include <QApplication>
#include <QListWidget>
#include <QPageSize>
#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>
#include <memory>

namespace
{

using namespace kalv;
// The thread's own CPU time: the machine the benchmarks run on is shared, and time spent waiting
// for a core says nothing about the code. Everything measured runs on this thread.
struct Clock {
    using time_point = double;
    static double now()
    {
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    }
};

double seconds(double from, double to)
{
    return to - from;
}

// The full family with the texts statistics and printing use.
void fillFamily(Module1& m)
{
    bench::fillFullFamily(m, " ", false);
    m.SterString = std::string(78, '*');
    for (int i = 23; i <= 31; ++i)
        m.PL[static_cast<size_t>(i)] = " x phrase " + str(i);
    m.PL[11] = "All members, as of";
    m.ldatum = "12-12-2026";
}

void writeMediaList(const std::string& file)
{
    static const char* types[] = { "jpg", "jpg", "pdf", "mp4", "mp3", "txt", "lpg", "wav" };
    static const char letters[] = { 'P', 'G', 'D', 'P' };
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 20000; ++i)
        out << letters[i % 4] << (i % 4000 + 2) << '-' << (i % 30) << '.' << types[i % 8] << "\r\n";
}

class PdfJob : public PrintPage
{
public:
    explicit PdfJob(const QString& file)
        : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(file);
        m_printer->setPageSize(QPageSize(QPageSize::Letter));
        m_printer->setFullPage(true);
        m_page = std::make_unique<PainterPage>(*m_printer);
    }
    void setFont(const std::string& name, int pointSize) override { m_page->setFont(name, pointSize); }
    void drawText(const std::string& text, int x, int y) override
    {
        ++lines;
        m_page->drawText(text, x, y);
    }
    void nextPage() override
    {
        ++pages;
        m_page->nextPage();
    }
    static inline int64_t lines = 0;
    static inline int64_t pages = 0;

private:
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<PainterPage> m_page;
};

class PdfDialog : public PrinterDialog
{
public:
    explicit PdfDialog(QString file)
        : m_file(std::move(file))
    {
        m_previous = PrinterDialog::install(this);
    }
    ~PdfDialog() override { PrinterDialog::install(m_previous); }
    std::unique_ptr<PrintPage> open() override { return std::make_unique<PdfJob>(m_file); }

private:
    QString m_file;
    PrinterDialog* m_previous = nullptr;
};

void BM_StatisticsAgainstPlainList(benchmark::State& state)
{
    Module1::reset();
    Module1& m = Module1::instance();
    fillFamily(m);
    QTemporaryDir dir;
    m.photo = dir.path().toStdString() + "/";
    writeMediaList(m.photo + "KalvList.txt");
    auto window = bench::quietWindow();

    window->Statistics();
    QStringList members, counts;
    for (int r = 0; r < window->ListBox1->rowCount(); ++r)
        members << toQString(window->ListBox1->text(r));
    for (int r = 0; r < window->Listbox2->rowCount(); ++r)
        counts << toQString(window->Listbox2->text(r));
    QListWidget plainMembers, plainCounts;

    double ours = 0, plain = 0, media = 0, rows = 0;
    for (auto _ : state) {
        // The plain parts on their own: reading and counting the media list, building the rows.
        const auto p0 = Clock::now();
        const MediaCounts mediaCounts = countMediaText(readWholeFile(m.photo + "KalvList.txt").value_or(""));
        const auto p1 = Clock::now();
        benchmark::DoNotOptimize(buildStatistics(m, mediaCounts).members.size());
        const auto p2 = Clock::now();
        media += seconds(p0, p1);
        rows += seconds(p1, p2);

        const auto t0 = Clock::now();
        window->ListBox1->deleteAllRows();
        window->Listbox2->deleteAllRows();
        window->Statistics();
        const auto t1 = Clock::now();
        plainMembers.clear();
        plainCounts.clear();
        plainMembers.addItems(members);
        plainCounts.addItems(counts);
        benchmark::DoNotOptimize(plainMembers.count() + plainCounts.count());
        const auto t2 = Clock::now();
        ours += seconds(t0, t1);
        plain += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["member_rows"] = members.size();
    state.counters["count_rows"] = counts.size();
    state.counters["statistics_ms"] = 1000 * ours / runs;
    state.counters["media_count_ms"] = 1000 * media / runs;
    state.counters["rows_only_ms"] = 1000 * rows / runs;
    state.counters["plain_list_ms"] = 1000 * plain / runs;
    state.counters["statistics_vs_plain"] = ours / plain;
}
BENCHMARK(BM_StatisticsAgainstPlainList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// One Print All Members job, its lines and pages counted afresh.
void printAllMembers(Window1& window)
{
    PdfJob::lines = 0;
    PdfJob::pages = 0;
    window._PrintAllMmbrs_Action();
}

void BM_PrintAllMembersAgainstFixedText(benchmark::State& state)
{
    Module1::reset();
    Module1& m = Module1::instance();
    fillFamily(m);
    QTemporaryDir dir;
    const QString ourFile = dir.filePath(QStringLiteral("members.pdf"));
    const QString plainFile = dir.filePath(QStringLiteral("plain.pdf"));
    auto window = bench::quietWindow();
    PdfDialog dialog(ourFile);

    double ours = 0, plain = 0;
    int64_t lines = 0, pages = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        printAllMembers(*window);
        const auto t1 = Clock::now();
        lines = PdfJob::lines;
        pages = PdfJob::pages + 1;
        {
            // The same number of lines and pages, one fixed text at the same places.
            PdfJob page(plainFile);
            page.setFont("Courier", 10);
            const std::string text = fitLeft("Kind 1         Jansen Member 1234", 60);
            int64_t line = 7;
            for (int64_t i = 0; i < lines; ++i) {
                if (line >= 71) {
                    page.nextPage();
                    line = 7;
                }
                page.drawText(text, 156, static_cast<int>(11 * ++line));
            }
        }
        const auto t2 = Clock::now();
        ours += seconds(t0, t1);
        plain += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["print_all_ms"] = 1000 * ours / runs;
    state.counters["fixed_text_ms"] = 1000 * plain / runs;
    state.counters["print_all_vs_fixed"] = ours / plain;
}
BENCHMARK(BM_PrintAllMembersAgainstFixedText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Print All Members to PDF of the family `fill` builds, timed on this thread.
template <typename Fill> void printAllMembersToPdf(benchmark::State& state, Fill fill)
{
    Module1::reset();
    Module1& m = Module1::instance();
    const int64_t members = fill(m);
    QTemporaryDir dir;
    auto window = bench::quietWindow();
    PdfDialog dialog(dir.filePath(QStringLiteral("members.pdf")));
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        printAllMembers(*window);
        const auto t1 = Clock::now();
        total += seconds(t0, t1);
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["members"] = static_cast<double>(members);
    state.counters["lines"] = static_cast<double>(PdfJob::lines);
    state.counters["pages"] = static_cast<double>(PdfJob::pages + 1);
    state.counters["print_all_ms"] = 1000 * total / static_cast<double>(state.iterations());
}

// Print All Members of a damaged family to PDF: 7,548 members whose parents, partners and children lists
// all link the head of one chain of 1,260 lists, each of which links the next and its head. Every list
// reads as the expansion limit of links; the chain is walked once for the whole job. Goal: under 10 s
// of this thread's time, the PDF's own drawing included.
void BM_PrintAllMembersOnLongChain(benchmark::State& state)
{
    printAllMembersToPdf(state, [](Module1& m) { return bench::fillMembersLinkingOneChain(m, 1260); });
}
BENCHMARK(BM_PrintAllMembersOnLongChain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// Print All Members to PDF of a damaged family whose 7,000 members each have a children list linking
// one list that expands to 16,384 members: every block prints the expansion limit, and the job runs
// into its line limit after a dozen members. Goal: under 10 s of this thread's time, the PDF's own
// drawing included.
void BM_PrintAllMembersUpToLineLimit(benchmark::State& state)
{
    printAllMembersToPdf(state, [](Module1& m) { return bench::fillMembersLinkingOneWideList(m, 7000); });
}
BENCHMARK(BM_PrintAllMembersUpToLineLimit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
