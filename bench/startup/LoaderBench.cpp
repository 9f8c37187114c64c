// Loading a family data file at full capacity (16,384 records) against a plain read of the
// same file, in one run. The goal: the loader within three times the raw read.
#include "base/ByteString.h"
#include "base/RecordTables.h"
#include "startup/DataLoader.h"
#include "startup/Module1.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

// A file of kRecordCapacity records shaped like real data: heads, dated records, lists.
const std::string& fullFile()
{
    // Built once per process: the static temporary folder outlives this lambda, so the path stays
    // valid for every benchmark. The 38-byte header is record 1, then come records 2 to
    // kRecordCapacity of 1 + 27 + 5 + 5 bytes each.
    static const std::string path = [] {
        static QTemporaryDir dir;
        std::string bytes = kalv::fitLeft("12Benchmark", 18) + "01-01-2026" + "02-02-2026";
        for (int64_t n = 2; n <= kalv::kRecordCapacity; ++n) {
            // Records come in groups of six, starting at a head whose number is a multiple of 6:
            // for n = 13 the head is 12, and the five records after it carry 12 in their first
            // 5-byte field.
            const int64_t head = n - n % 6;
            switch (n % 6) {
            case 0:
                bytes += "A" + kalv::fitLeft("Zavek, Lid " + kalv::str(n), 27) + kalv::fitRight("-4", 5);
                break;
            case 1:
                bytes += "C" + kalv::fitLeft("12 JAN 1900", 27) + kalv::fitRight(kalv::str(head), 5);
                break;
            case 2:
                bytes += "X" + std::string("\x02\x00\x0C\x01\x10", 5) + std::string(22, ' ')
                    + kalv::fitRight(kalv::str(head), 5);
                break;
            default:
                bytes += "K" + kalv::fitLeft("landbouwer te Leiden", 27) + kalv::fitRight(kalv::str(head), 5);
            }
            // The last field links to the next record, except for n % 6 == 5, the last of the
            // group, which gets 0: n = 16 links to 17, and n = 17 links to nothing.
            bytes += kalv::fitRight(n % 6 == 5 ? "0" : kalv::str(n + 1), 5);
        }
        const std::string file = dir.path().toStdString() + "/Kalvoran.dat";
        QFile out(QString::fromStdString(file));
        // Any failed open or short write aborts, so no benchmark runs against a partial file.
        if (!out.open(QIODevice::WriteOnly)
            || out.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
            std::abort();
        return file;
    }();
    return path;
}

void RawRead(benchmark::State& state)
{
    const QString file = QString::fromStdString(fullFile());
    for (auto _ : state) {
        // The file is opened afresh on every iteration, so its open and close count in the time.
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open");
        const QByteArray bytes = in.readAll();
        benchmark::DoNotOptimize(bytes.constData());
    }
    // Counted as kRecordCapacity records of kDataRecordLength bytes, the same figure in all four
    // benchmarks, so their rates compare.
    state.SetBytesProcessed(state.iterations() * kalv::kRecordCapacity * kalv::kDataRecordLength);
}
BENCHMARK(RawRead)->Unit(benchmark::kMicrosecond);

// For comparison: the same file read 38 bytes at a time, one read per record.
void RecordByRecordRead(benchmark::State& state)
{
    const QString file = QString::fromStdString(fullFile());
    char record[kalv::kDataRecordLength];
    for (auto _ : state) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open");
        // Stops when read returns 0 at the end of the file or -1 on an error.
        while (in.read(record, sizeof record) > 0)
            benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(state.iterations() * kalv::kRecordCapacity * kalv::kDataRecordLength);
}
BENCHMARK(RecordByRecordRead)->Unit(benchmark::kMicrosecond);

void LoadFamilyData(benchmark::State& state)
{
    // Made once, outside the loop, so every load after the first writes into tables it has already
    // touched.
    kalv::Module1 m;
    m.bestandnaam2 = fullFile();
    for (auto _ : state) {
        const kalv::LoadOutcome out = kalv::LoadFamilyData(m);
        if (!out || m.recmax != kalv::kRecordCapacity)
            state.SkipWithError("not loaded at full capacity");
        // Reading the last record keeps the load from being optimised away.
        benchmark::DoNotOptimize(m.gegeven[m.recmax].data());
    }
    state.SetBytesProcessed(state.iterations() * kalv::kRecordCapacity * kalv::kDataRecordLength);
}
BENCHMARK(LoadFamilyData)->Unit(benchmark::kMicrosecond);

// The start-up's case: tables just made, so the load is the first to touch their memory.
void LoadIntoFreshTables(benchmark::State& state)
{
    for (auto _ : state) {
        // Allocation here and destruction below are kept out of the time, so the timing holds the
        // load alone.
        state.PauseTiming();
        auto m = std::make_unique<kalv::Module1>();
        m->bestandnaam2 = fullFile();
        state.ResumeTiming();
        if (!kalv::LoadFamilyData(*m) || m->recmax != kalv::kRecordCapacity)
            state.SkipWithError("not loaded at full capacity");
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kalv::kRecordCapacity * kalv::kDataRecordLength);
}
BENCHMARK(LoadIntoFreshTables)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
