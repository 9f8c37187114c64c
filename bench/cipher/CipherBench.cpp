// Encoding and decoding a 64 MB file at levels 60, 67 and 99, on one thread and on every core, against a
// memcpy of the same size as the floor: x_memcpy is a run's time over the median memcpy this process saw.
// The file rows include reading the file and writing the new one safely, which ReadAndSafeWrite times
// alone; the Passes rows time the passes alone.
// Each run also reports the peak resident memory it added (peak_MB) beside the allowance of 2.2 x the file
// size + 50 MB (limit_MB). The second argument is the thread count, 0 for one per core.
#include "cipher/CipherFile.h"
#include "base/FileReplace.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kalv::cipher;

namespace {

constexpr size_t kSize = 64u << 20;

std::string scratchFolder()
{
    static const std::string folder = [] {
        std::string t = "/tmp/kalv-cipher-bench-XXXXXX";
        if (!::mkdtemp(t.data()))
            std::abort();
        return t + "/";
    }();
    return folder;
}

const std::string& plainBytes()
{
    static const std::string bytes = [] {
        std::string s(kSize, '\0');
        std::mt19937_64 rng(64);
        for (size_t i = 0; i + 8 <= s.size(); i += 8) {
            const uint64_t v = rng();
            std::memcpy(s.data() + i, &v, 8);
        }
        return s;
    }();
    return bytes;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

double statusMB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return 0;
}

// Peak resident memory that a run adds to what the process holds before it (the benchmark's own copies
// of the input), in MB. The reset of the high-water mark keeps one run's peak apart from the others.
double g_baseline = 0;
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
    g_baseline = statusMB("VmRSS:");
}

double peakMB()
{
    return statusMB("VmHWM:") - g_baseline;
}

EncodeOptions options()
{
    EncodeOptions o;
    o.moment = momentOf(2026, 12, 12, 14, 3, 27);
    return o;
}

// The median of many memcpys of the file's size, in seconds, as warm as BM_Memcpy's: the floor every run
// is set against.
double memcpySeconds()
{
    static const double median = [] {
        const std::string& from = plainBytes();
        std::vector<char> to(kSize, 1);
        std::vector<double> times;
        for (int i = 0; i < 201; ++i) {
            const auto start = std::chrono::steady_clock::now();
            std::memcpy(to.data(), from.data(), kSize);
            benchmark::ClobberMemory();
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::nth_element(times.begin(), times.begin() + 100, times.end());
        return times[100];
    }();
    return median;
}

RunThreads threadsOf(const benchmark::State& state)
{
    return {static_cast<int>(state.range(1)), RunThreads {}.minChunks};
}

// Times one call, for the ratio against memcpy.
template <typename Fn>
auto timed(double& seconds, Fn&& fn)
{
    const auto start = std::chrono::steady_clock::now();
    auto result = fn();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

void reportRatio(benchmark::State& state, double seconds)
{
    state.counters["threads"] = WorkerPool::threadsFor(kSize / 64, threadsOf(state));
    state.counters["x_memcpy"] = seconds / static_cast<double>(state.iterations()) / memcpySeconds();
}

void reportMemory(benchmark::State& state, double peak)
{
    state.counters["peak_MB"] = peak;
    state.counters["limit_MB"] = 2.2 * kSize / (1 << 20) + 50;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kSize));
}

void BM_Memcpy(benchmark::State& state)
{
    const std::string& from = plainBytes();
    std::vector<char> to(kSize, 1);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kSize);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kSize));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

// What every file run spends outside the passes and the making of its buffers: reading the file and
// writing the new one safely (a temporary file flushed to the disk, then renamed).
void BM_ReadAndSafeWrite(benchmark::State& state)
{
    const std::string plain = scratchFolder() + "floor.bin";
    const std::string copy = scratchFolder() + "floor.copy";
    writeFile(plain, plainBytes());
    ChunkBuffer bytes = chunksOf(plainBytes()); // its pages made before the timing
    memcpySeconds();
    double seconds = 0;
    for (auto _ : state) {
        ::unlink(copy.c_str());
        timed(seconds, [&] {
            std::ifstream in(plain, std::ios::binary);
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(kSize));
            kalv::WriteOptions newFile;
            newFile.existing = kalv::ExistingFile::Keep;
            if (!kalv::writeFileSafely(copy, {bytes}, newFile).ok())
                state.SkipWithError("the copy could not be written");
            return 0;
        });
    }
    ::unlink(copy.c_str());
    ::unlink(plain.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kSize));
    state.counters["x_memcpy"] = seconds / static_cast<double>(state.iterations()) / memcpySeconds();
}
BENCHMARK(BM_ReadAndSafeWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EncodeFile(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    const std::string plain = scratchFolder() + "plain.bin";
    EncodeOptions o = options();
    o.threads = threadsOf(state);
    memcpySeconds();
    double peak = 0, seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writeFile(plain, plainBytes());
        ::unlink((scratchFolder() + "plain.rvk").c_str());
        resetPeak();
        state.ResumeTiming();
        const EncodeResult r = timed(seconds, [&] { return encodeFile(plain, level, o, {}); });
        state.PauseTiming();
        peak = std::max(peak, peakMB());
        if (!r.ok())
            state.SkipWithError(r.message.c_str());
        state.ResumeTiming();
    }
    ::unlink((scratchFolder() + "plain.rvk").c_str());
    reportMemory(state, peak);
    reportRatio(state, seconds);
}
BENCHMARK(BM_EncodeFile)
    ->ArgsProduct({{60, 67, 99}, {1, 0}})
    ->ArgNames({"level", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_DecodeFile(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    const std::string rvk = scratchFolder() + "coded.rvk";
    const std::string encoded = encodeBytes(plainBytes(), level, ".bin", options());
    DecodeOptions o;
    o.threads = threadsOf(state);
    memcpySeconds();
    double peak = 0, seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writeFile(rvk, encoded);
        ::unlink((scratchFolder() + "coded.bin").c_str());
        resetPeak();
        state.ResumeTiming();
        const DecodeResult r = timed(seconds, [&] { return decodeFile(rvk, o, {}); });
        state.PauseTiming();
        peak = std::max(peak, peakMB());
        if (!r.ok())
            state.SkipWithError(r.message.c_str());
        state.ResumeTiming();
    }
    ::unlink((scratchFolder() + "coded.bin").c_str());
    reportMemory(state, peak);
    reportRatio(state, seconds);
}
BENCHMARK(BM_DecodeFile)
    ->ArgsProduct({{60, 67, 99}, {1, 0}})
    ->ArgNames({"level", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The passes alone, as a file run does them once its chunks are read: the scratch buffer and the threads
// are made inside the timing, the input chunks and the key outside it. Ten runs each: one run's time
// varies by a fifth with what else the machine's memory is doing.
Module11 runState(const std::string& encoded)
{
    const CipherHeader h = parseHeader(encoded);
    Module11 m;
    m.ACodeGetal = buildKey(h);
    m.Aextra = h.Aextra;
    m.Amaal = h.Amaal;
    m.Asec = h.Asec;
    m.AMark = h.mark;
    m.Acodetel = h.keyIndex;
    m.check = h.check;
    return m;
}

// Times `run` on a fresh copy of `start` holding `chunks` in the buffer `into` names; `run` returns false
// when the run refused the chunks.
template <typename Run>
void timePasses(benchmark::State& state, const Module11& start, const ChunkBuffer& chunks,
                ChunkBuffer Module11::*into, Run&& run)
{
    memcpySeconds();
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Module11 m = start;
        m.*into = chunks;
        ProgressReporter progress;
        state.ResumeTiming();
        if (!timed(seconds, [&] { return run(m, progress); }))
            state.SkipWithError("the check field did not match");
        benchmark::DoNotOptimize((m.*into).data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kSize));
    reportRatio(state, seconds);
}

void BM_EncodePasses(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    const RunThreads threads = threadsOf(state);
    timePasses(state, runState(encodeBytes(plainBytes().substr(0, 64 * 64), level, ".bin", options())),
               chunksOf(plainBytes()), &Module11::ACodelist, [&](Module11& m, ProgressReporter& progress) {
                   encodeChunks(m, progress, threads);
                   return true;
               });
}
BENCHMARK(BM_EncodePasses)
    ->ArgsProduct({{60, 67, 99}, {1, 0}})
    ->ArgNames({"level", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_DecodePasses(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    const RunThreads threads = threadsOf(state);
    const std::string encoded = encodeBytes(plainBytes(), level, ".bin", options());
    timePasses(state, runState(encoded), ChunkBuffer(encoded.begin() + kHeaderSize, encoded.end()),
               &Module11::ADecodelist,
               [&](Module11& m, ProgressReporter& progress) { return decodeChunks(m, progress, threads); });
}
BENCHMARK(BM_DecodePasses)
    ->ArgsProduct({{60, 67, 99}, {1, 0}})
    ->ArgNames({"level", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(scratchFolder());
    return 0;
}
