#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The threads one cipher run spreads its passes over. They live as long as the run, wait between the
// passes, and each takes one contiguous range of chunks per pass; the thread that owns the pool takes the
// first range itself.
namespace kalv::cipher {

// One thread per core, at least one.
int coreCount();

// How many threads a run uses: `count` 0 takes one per core; a buffer gives every thread at least
// `minChunks` chunks, so small files stay on one thread.
struct RunThreads {
    int count = 0;
    int64_t minChunks = 2048;
};

// Chunks first..end - 1 (0-based).
struct ChunkRange {
    int64_t first = 0;
    int64_t end = 0;
};

// `n` chunks in at most `parts` contiguous non-empty ranges of nearly equal length, each starting at a
// multiple of `grain` (the last one ends at n).
std::vector<ChunkRange> splitChunks(int64_t n, int parts, int64_t grain);

class WorkerPool {
public:
    // `threads` in all, the calling thread included.
    explicit WorkerPool(int threads = 1);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The threads for a run over `n` chunks as `plan` asks.
    static int threadsFor(int64_t n, const RunThreads& plan);

    int threads() const { return static_cast<int>(m_workers.size()) + 1; }
    // The ranges of `n` chunks this pool's threads take, each starting at a multiple of `grain`.
    std::vector<ChunkRange> split(int64_t n, int64_t grain) const { return splitChunks(n, threads(), grain); }
    // Calls fn(part) for every part 0..parts - 1 (parts <= threads()) at the same time and returns once all
    // are done. fn must not throw.
    void run(int parts, const std::function<void(int)>& fn);
    // fn(range) for every range of `ranges`.
    void forEach(const std::vector<ChunkRange>& ranges, const std::function<void(const ChunkRange&)>& fn);

private:
    void work(int part);

    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_start;
    std::condition_variable m_done;
    const std::function<void(int)>* m_job = nullptr;
    int m_parts = 0;
    int m_pending = 0;
    uint64_t m_generation = 0;
    bool m_stopping = false;
};

} // namespace kalv::cipher
