/*
 * Lays file bytes out as 64-byte chunks and runs the encoder's or decoder's cycles over them, with
 * Module11 as the shared state. Encoding reads and leaves its result in ACodelist, and decoding
 * does the same with ADecodelist. In each case the other list is the second buffer of every pass
 * and is freed at the end. Buffers are filled in parallel slices of 2 MiB pages. Passes write
 * between two buffers whose pointers are swapped instead of copied. ProgressReporter turns
 * finished passes into throttled progress calls.
 */
#include "cipher/CipherRun.h"

#include "cipher/CipherHeader.h"
#include "cipher/DecoderOps.h"
#include "cipher/EncoderPasses.h"
#include "cipher/FusedSweeps.h"
#include "cipher/WorkerPool.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <utility>

namespace kalv::cipher {

ProgressReporter::ProgressReporter(ProgressFn fn, std::chrono::milliseconds interval)
    : m_fn(std::move(fn)), m_interval(interval)
{
}

void ProgressReporter::begin(int64_t steps, int64_t cycles)
{
    m_now = {0, 0, steps, 0, 0};
    // The steps per cycle let send() report the position inside the current cycle.
    m_stepsPerCycle = cycles > 0 ? steps / cycles : steps;
    m_last = std::chrono::steady_clock::now();
    send();
}

void ProgressReporter::step(int64_t overall)
{
    m_now.overall = overall;
    ++m_now.step;
    const auto now = std::chrono::steady_clock::now();
    // Steps closer together than the interval are counted but not sent; finish() always sends.
    if (now - m_last >= m_interval) {
        m_last = now;
        send();
    }
}

void ProgressReporter::finish()
{
    m_now.overall = 100;
    m_now.step = m_now.steps;
    send();
}

void ProgressReporter::send()
{
    m_now.passSteps = m_stepsPerCycle;
    // With 24 steps over 3 cycles (8 per cycle), step 9 gives (9 - 1) % 8 + 1 = 1, the first step
    // of the second cycle; step 0 gives 0.
    m_now.passStep = m_stepsPerCycle <= 0 || m_now.step == 0 ? 0 : (m_now.step - 1) % m_stepsPerCycle + 1;
    if (m_fn)
        m_fn(m_now);
}

void adviseLargePages(const void* data, size_t size)
{
#if defined(MADV_HUGEPAGE)
    constexpr uintptr_t kLargePage = 2u << 20;
    // Only whole 2 MiB pages are advised: the start is rounded up and the end down. Data at
    // 0x1F0000 with 5 MiB gives 0x200000..0x600000, which is 4 MiB. A range holding no whole page
    // is left alone.
    const auto from = (reinterpret_cast<uintptr_t>(data) + kLargePage - 1) & ~(kLargePage - 1);
    const auto to = (reinterpret_cast<uintptr_t>(data) + size) & ~(kLargePage - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE); // only advice: failing changes nothing
#else
    (void)data;
    (void)size;
#endif
}

namespace {
constexpr size_t kLargePage = 2u << 20;
}

ChunkBuffer roomFor(size_t size)
{
    ChunkBuffer buffer;
    buffer.reserve(size);
    adviseLargePages(buffer.data(), size);
    return buffer;
}

// Each worker gets whole 2 MiB pages, and the last slice is cut at size. The result is true only
// if every slice's fill returned true.
bool fillInParallel(ChunkBuffer& buffer, size_t size, WorkerPool& pool, const SliceFill& fill)
{
    buffer = roomFor(size);
    buffer.resize(size);
    const auto pages = static_cast<int64_t>((size + kLargePage - 1) / kLargePage);
    const std::vector<ChunkRange> slices = pool.split(pages, 1);
    // One char per slice rather than std::vector<bool>, whose packed bits would make workers'
    // writes to neighbouring flags race.
    std::vector<char> ok(slices.size(), 1);
    pool.run(static_cast<int>(slices.size()), [&](int k) {
        const auto& slice = slices[static_cast<size_t>(k)];
        const size_t from = static_cast<size_t>(slice.first) * kLargePage;
        const size_t to = std::min(size, static_cast<size_t>(slice.end) * kLargePage);
        ok[static_cast<size_t>(k)] = fill(buffer.data(), from, to) ? 1 : 0;
    });
    return std::find(ok.begin(), ok.end(), 0) == ok.end();
}

int64_t chunkCountFor(int64_t length)
{
    // At least three chunks, otherwise rounded up to whole chunks: 0 or 130 bytes give 3, 200
    // bytes give 4.
    return std::max<int64_t>(3, (length + 63) / 64);
}

ChunkBuffer chunksOf(std::string_view bytes)
{
    WorkerPool alone;
    return chunksOf(bytes, alone);
}

ChunkBuffer chunksOf(std::string_view bytes, WorkerPool& pool)
{
    ChunkBuffer buffer;
    fillInParallel(buffer, static_cast<size_t>(chunkCountFor(static_cast<int64_t>(bytes.size())) * 64), pool,
                   [&](uint8_t* data, size_t from, size_t to) {
                       // File bytes inside the slice are copied and the rest blank-filled: a
                       // 100-byte file in a 192-byte buffer copies 100 and blanks 92.
                       const size_t copied = std::clamp(bytes.size(), from, to);
                       std::memcpy(data + from, bytes.data() + from, copied - from);
                       std::memset(data + copied, ' ', to - copied);
                       return true;
                   });
    return buffer;
}

namespace {
bool zeroes(uint8_t* data, size_t from, size_t to)
{
    std::memset(data + from, 0, to - from);
    return true;
}
} // namespace

int64_t stepsPerCycleCurrent(int64_t Aextra)
{
    // Aextra 0-3 gives 6 steps, 4-5 gives 7, 6-7 gives 9, 8-9 gives 10.
    return 6 + (Aextra >= 4) + 2 * (Aextra >= 6) + (Aextra >= 8);
}

int64_t stepsPerCycleOlder(int64_t Aextra)
{
    return 9 + 2 * (Aextra >= 4) + 2 * (Aextra >= 7);
}

int64_t progressStepCurrent(int64_t Aextra, int64_t Amaal)
{
    const int64_t c = Aextra <= 3 ? 16 : Aextra <= 5 ? 14 : Aextra <= 7 ? 11 : 10;
    // Whole percent per step: Aextra 7 with Amaal 3 gives 11 / 3 = 3. The running total can stay
    // short of 100, which finish() makes up.
    return c / Amaal;
}

int64_t progressStepOlder(int64_t Aextra, int64_t Amaal)
{
    // Planned from the level itself: the field the step was once read from can no longer differ from it.
    return 100 / (Amaal * (10 + 2 * (Aextra >= 4) + 2 * (Aextra >= 7)));
}

void encodeChunks(Module11& m, ProgressReporter& progress, const RunThreads& threads)
{
    WorkerPool pool(WorkerPool::threadsFor(static_cast<int64_t>(m.ACodelist.size()) / 64, threads));
    encodeChunks(m, progress, pool);
}

void encodeChunks(Module11& m, ProgressReporter& progress, WorkerPool& pool)
{
    ChunkBuffer* data = &m.ACodelist;
    ChunkBuffer* spare = &m.ADecodelist;
    // The spare buffer is sized like the data and zero-filled before any pass writes into it.
    fillInParallel(*spare, data->size(), pool, zeroes);
    m.Afiletel = static_cast<int64_t>(data->size()) / 64;
    m.Apcount = progressStepCurrent(m.Aextra, m.Amaal);
    m.Aprogress = 0;
    progress.begin(m.Amaal * stepsPerCycleCurrent(m.Aextra), m.Amaal);
    const KeyValues& key = m.ACodeGetal;
    // The key walk starts at Aextra + 1; its end value goes to Acodetel, where the decoder's walk
    // starts.
    KeyIndex index(m.Aextra + 1);
    auto stepsDone = [&](int64_t count) {
        for (int64_t i = 0; i < count; ++i) {
            m.Aprogress += m.Apcount;
            progress.step(m.Aprogress);
        }
    };

    for (int64_t cycle = 0; cycle < m.Amaal; ++cycle) {
        encodePasses1to5(*data, *spare, key, index, m.Aextra, m.Asec, pool);
        std::swap(data, spare);
        stepsDone(5);
        // The check is taken only in the first cycle, after pass 5. That is the state decoding
        // reaches just before its last inverse passes 5-1.
        if (cycle == 0)
            m.check.assign(reinterpret_cast<const char*>(data->data() + data->size() - 64), 14);
        // A false return exchanges the two pointers, so the next cycle starts from the other
        // buffer.
        if (!encodePasses6to9(*spare, *data, key, index, m.Aextra, pool))
            std::swap(data, spare);
        stepsDone(stepsPerCycleCurrent(m.Aextra) - 5);
    }
    // Moves the result into ACodelist, whichever buffer the last pass left it in.
    if (data != &m.ACodelist)
        std::swap(m.ACodelist, m.ADecodelist);
    m.ADecodelist.clear();
    m.ADecodelist.shrink_to_fit();
    m.Acodetel = index.value();
    progress.finish();
}

bool decodeChunks(Module11& m, ProgressReporter& progress, const RunThreads& threads)
{
    WorkerPool pool(WorkerPool::threadsFor(static_cast<int64_t>(m.ADecodelist.size()) / 64, threads));
    return decodeChunks(m, progress, pool);
}

bool decodeChunks(Module11& m, ProgressReporter& progress, WorkerPool& pool)
{
    ChunkBuffer* in = &m.ADecodelist;
    ChunkBuffer* out = &m.ACodelist;
    fillInParallel(*out, in->size(), pool, zeroes);
    m.Afiletel = static_cast<int64_t>(in->size()) / 64;
    const bool current = isCurrentGeneration(m.AMark);
    m.Apcount = current ? progressStepCurrent(m.Aextra, m.Amaal) : progressStepOlder(m.Aextra, m.Amaal);
    m.Aprogress = 0;
    progress.begin(m.Amaal * (current ? stepsPerCycleCurrent(m.Aextra) : stepsPerCycleOlder(m.Aextra)), m.Amaal);
    const KeyValues& key = m.ACodeGetal;
    // The walk starts from the value in Acodetel, where the encoder's walk ended.
    KeyIndex index(m.Acodetel);
    auto stepsDone = [&](int64_t count) {
        for (int64_t i = 0; i < count; ++i) {
            m.Aprogress += m.Apcount;
            progress.step(m.Aprogress);
        }
    };
    auto flip = [&] { std::swap(in, out); };

    for (int64_t cycle = 1; cycle <= m.Amaal; ++cycle) {
        if (current) {
            decodeInverses9to6(*in, key, index, m.Aextra, pool);
            stepsDone(stepsPerCycleCurrent(m.Aextra) - 5);
        } else {
            // With Aextra 7 or more, the older branch counts 2 + 2 + 2 + 2 steps plus 5 below, 13
            // in all, as stepsPerCycleOlder gives.
            if (m.Aextra >= 7) {
                inversePass9(*in, *out, key, index);
                // Pass 9's inverse writes to out and the interleave writes back into in, so no
                // flip follows.
                tripleDeal(*out, *in, index.of(key)); // the older-generation interleave
                stepsDone(2);
            }
            if (m.Aextra >= 4) {
                inversePass8(*in, *out, key, index, m.Aextra);
                flip();
                stepsDone(2);
            }
            olderChain(*in, *out, key, index, m.Ambrv);
            if (index.of(key) % 2 != 0)
                columnDeal(*out, *in, true);
            else
                olderEndSwap(*out, *in, key, index, m.Aextra);
            stepsDone(2);
            inversePass7(*in);
            inversePass6(*in, *out, key, index);
            flip();
            stepsDone(2);
        }
        // The last cycle undoes the encoder's first: here the chunks stand as its pass 5 left them.
        if (current && cycle == m.Amaal
            && std::memcmp(in->data() + in->size() - 64, m.check.data(), std::min<size_t>(14, m.check.size())) != 0) {
            // Only MARK 4 files are known to come from a writer that fills the check field this way; a
            // MARK 3 file is decoded all the same, and its caller is told.
            if (m.AMark == 4)
                return false;
            // Only MARK 3 reaches this: decoding goes on, and checkMismatch carries the doubt back
            // to the caller.
            m.checkMismatch = true;
        }
        decodeInverses5to1(*in, *out, key, index, m.Aextra, m.Asec, current, pool);
        flip();
        stepsDone(5);
    }
    // Leaves the decoded chunks in ADecodelist and frees ACodelist.
    if (in != &m.ADecodelist)
        std::swap(m.ACodelist, m.ADecodelist);
    m.ACodelist.clear();
    m.ACodelist.shrink_to_fit();
    m.Acodetel = index.value();
    progress.finish();
    return true;
}

} // namespace kalv::cipher
