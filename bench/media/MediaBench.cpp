// One member's media area shown (fototestnw in a local installation) with a 20,000-line media
// list, measured in the same run as a raw read of that list from the file into memory. The parse
// of the list is shared and kept until the file changes, so a show does not read the list at all,
// yet it costs several raw reads of it (show_vs_raw_read: about 6 to 8 here, a show of a fraction
// of a millisecond against a read of some 20 microseconds): the portrait, the sayings text and
// the widgets cost more than reading 20,000 lines from the page cache. The first show after a
// change also pays for the parse, some 20 shows' worth (show_after_change_ms).
#include "base/ByteString.h"
#include "mainwindow/Window1.h"
#include "media/MediaList.h"
#include "startup/Module1.h"

#include "FullFamily.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>

namespace
{

using namespace kalv;
using Clock = std::chrono::steady_clock;

// 2,000 members with ten lines each: photographs, a video, a sayings text, a gravestone, a document.
std::string longList()
{
    std::string text;
    for (int n = 12; n < 12 + 2000; ++n) {
        const std::string p = "P" + str(n);
        for (int k = 1; k <= 6; ++k)
            text += p + "-" + str(k) + ".jpg\r\n";
        text += p + "-7.mp4\r\n" + p + ".txt\r\nG" + str(n) + ".jpg\r\nD" + str(n) + "-akte.pdf\r\n";
    }
    return text;
}

void BM_MemberMediaAgainstRawRead(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString() + "/";
    QDir(dir.path()).mkpath("KalvPhoto");
    QDir(dir.path()).mkpath("KalvPhotoN");
    const std::string listFile = root + "KalvPhoto/KalvList.txt";
    const std::string text = longList();
    std::ofstream(listFile, std::ios::binary) << text;

    Module1::reset();
    Module1& m = Module1::instance();
    m.recmax = 3000;
    for (int64_t n = 1; n <= m.recmax; ++n)
        m.gegeven.set(n, "Member");
    m.path = root;
    m.photo = root + "KalvPhoto/";
    m.photoInt = "KalvPhotoN/";
    m.werk = 9;
    m.Site = true;
    m.indsize = "N";
    auto window = bench::quietWindow();

    double showSeconds = 0, rawSeconds = 0, firstShowSeconds = 0;
    int64_t member = 12;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        QFile in(QString::fromStdString(listFile));
        in.open(QIODevice::ReadOnly);
        const QByteArray raw = in.readAll();
        benchmark::DoNotOptimize(raw.size());
        const auto t1 = Clock::now();
        window->fototestnw(member);
        const auto t2 = Clock::now();
        member = 12 + (member + 997) % 2000;
        rawSeconds += std::chrono::duration<double>(t1 - t0).count();
        showSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    // A changed list is parsed again by the next show.
    for (int i = 0; i < 5; ++i) {
        std::ofstream(listFile, std::ios::binary | std::ios::app) << "P1-" << i << ".jpg\r\n";
        const auto t0 = Clock::now();
        window->fototestnw(member);
        firstShowSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["lines"] = static_cast<double>(loadMediaList(listFile)->lines().size());
    state.counters["items"] = static_cast<double>(leadingNumber(m.jpgmpg[0]));
    state.counters["show_ms"] = 1000 * showSeconds / runs;
    state.counters["raw_read_ms"] = 1000 * rawSeconds / runs;
    state.counters["show_after_change_ms"] = 1000 * firstShowSeconds / 5;
    state.counters["show_vs_raw_read"] = showSeconds / rawSeconds;
}
BENCHMARK(BM_MemberMediaAgainstRawRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
