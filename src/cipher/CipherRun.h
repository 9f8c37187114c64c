#pragma once

#include "cipher/Module11.h"
#include "cipher/WorkerPool.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

// The in-memory core of both directions, shared by the file routines and the tests.
namespace kalv::cipher {

struct CipherProgress {
    int64_t overall = 0;    // Aprogress, 0..100
    int64_t step = 0;       // progress steps done
    int64_t steps = 0;      // progress steps of the whole run
    int64_t passStep = 0;   // steps done of the cycle of passes under way (its last pass ended: all of them)
    int64_t passSteps = 0;  // steps of one cycle of passes
};
using ProgressFn = std::function<void(const CipherProgress&)>;

// Hands progress on at most once per interval (the last step of a run always), so that a window on
// another thread is not flooded.
class ProgressReporter {
public:
    ProgressReporter(ProgressFn fn = {}, std::chrono::milliseconds interval = std::chrono::milliseconds(200));
    // `cycles` cycles of passes make up the `steps`; each cycle has steps / cycles of them.
    void begin(int64_t steps, int64_t cycles = 1);
    void step(int64_t overall);
    void finish();

private:
    void send();
    ProgressFn m_fn;
    std::chrono::milliseconds m_interval;
    std::chrono::steady_clock::time_point m_last {};
    CipherProgress m_now;
    int64_t m_stepsPerCycle = 0;
};

// An empty buffer with room for `size` bytes, backed by large memory pages where the system gives them on
// request: the first touch of a large file's buffers otherwise costs a page fault every 4 KB.
ChunkBuffer roomFor(size_t size);
// The same advice for memory already reserved but not yet written.
void adviseLargePages(const void* data, size_t size);

// Makes `buffer` `size` bytes long and has fill(data, from, to) write bytes from..to - 1 of it, one slice
// per thread of the pool at the same time, each starting on a large page: so the threads share the cost
// of making the pages. Returns false when a slice's fill did.
using SliceFill = std::function<bool(uint8_t* data, size_t from, size_t to)>;
bool fillInParallel(ChunkBuffer& buffer, size_t size, WorkerPool& pool, const SliceFill& fill);

// Chunks for `length` bytes: max(3, ceil(length / 64)).
int64_t chunkCountFor(int64_t length);
// A file's bytes as chunks: the last one completed with blanks, blank chunks added up to three.
ChunkBuffer chunksOf(std::string_view bytes);
ChunkBuffer chunksOf(std::string_view bytes, WorkerPool& pool);

// Overall progress per step, as the tool's bars are planned.
int64_t progressStepCurrent(int64_t Aextra, int64_t Amaal);
int64_t progressStepOlder(int64_t Aextra, int64_t Amaal);
int64_t stepsPerCycleCurrent(int64_t Aextra);
int64_t stepsPerCycleOlder(int64_t Aextra);

// Runs Amaal cycles of the passes over m.ACodelist (m.Afiletel chunks) with the key m.ACodeGetal, the
// key index starting at Aextra + 1. Leaves the encoded chunks in m.ACodelist, the final key index in
// m.Acodetel and the check text in m.check. The passes spread over the threads `threads` asks for; the
// result does not depend on how many.
void encodeChunks(Module11& m, ProgressReporter& progress, const RunThreads& threads = {});
void encodeChunks(Module11& m, ProgressReporter& progress, WorkerPool& pool);

// Undoes Amaal cycles over m.ADecodelist, the key index walking back from m.Acodetel, with the current
// or the older schedule as m.AMark selects. Leaves the decoded chunks in m.ADecodelist. For a MARK 4 file
// it returns false, as soon as it is known, when the chunks do not reproduce m.check; a MARK 3 file that
// does not reproduce it is decoded to the end with m.checkMismatch set.
bool decodeChunks(Module11& m, ProgressReporter& progress, const RunThreads& threads = {});
bool decodeChunks(Module11& m, ProgressReporter& progress, WorkerPool& pool);

} // namespace kalv::cipher
