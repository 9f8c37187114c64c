/*
 * Splits a count of chunks into grain-aligned ranges and runs a function over parts of it on
 * several threads. A WorkerPool keeps threads minus one workers. run publishes the job under the
 * mutex, does part 0 on the calling thread and waits until every other part has finished. Workers
 * wake on each new generation, skip it when their part number is beyond the job's parts, and
 * return once the destructor sets the stop flag.
 */
#include "cipher/WorkerPool.h"

#include <algorithm>

namespace kalv::cipher {

int coreCount()
{
    // hardware_concurrency may report 0 when unknown; at least one thread is always counted.
    return std::max(1u, std::thread::hardware_concurrency());
}

std::vector<ChunkRange> splitChunks(int64_t n, int parts, int64_t grain)
{
    std::vector<ChunkRange> ranges;
    if (n <= 0)
        return ranges;
    // Boundaries fall on multiples of grain and only the last range ends at n: n=10, parts=3,
    // grain=4 gives 0-4, 4-8, 8-10.
    const int64_t units = (n + grain - 1) / grain;
    const int64_t count = std::clamp<int64_t>(parts, 1, units);
    ranges.reserve(static_cast<size_t>(count));
    for (int64_t k = 0; k < count; ++k) {
        const int64_t first = k * units / count * grain;
        const int64_t end = std::min(n, (k + 1) * units / count * grain);
        ranges.push_back({first, end});
    }
    return ranges;
}

WorkerPool::WorkerPool(int threads)
{
    // Part 0 runs on the caller's own thread in run, so only parts 1 to threads-1 get a worker.
    for (int part = 1; part < threads; ++part)
        m_workers.emplace_back([this, part] { work(part); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_start.notify_all();
    for (auto& worker : m_workers)
        worker.join();
}

int WorkerPool::threadsFor(int64_t n, const RunThreads& plan)
{
    const int wanted = plan.count > 0 ? plan.count : coreCount();
    // With n=100, minChunks=30 and eight threads wanted, this gives three threads, so no thread
    // gets fewer than minChunks.
    const int64_t byChunks = n / std::max<int64_t>(1, plan.minChunks);
    return static_cast<int>(std::clamp<int64_t>(byChunks, 1, wanted));
}

void WorkerPool::run(int parts, const std::function<void(int)>& fn)
{
    parts = std::clamp(parts, 0, threads());
    if (parts <= 1) {
        if (parts == 1)
            fn(0);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        // The job is held by address; it stays valid because run does not return until m_pending
        // reaches zero.
        m_job = &fn;
        m_parts = parts;
        m_pending = parts - 1;
        ++m_generation;
    }
    m_start.notify_all();
    fn(0);
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] { return m_pending == 0; });
    m_job = nullptr;
}

void WorkerPool::forEach(const std::vector<ChunkRange>& ranges, const std::function<void(const ChunkRange&)>& fn)
{
    run(static_cast<int>(ranges.size()), [&](int part) { fn(ranges[static_cast<size_t>(part)]); });
}

void WorkerPool::work(int part)
{
    uint64_t seen = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        // seen keeps a worker from running the same generation twice after a spurious or shared
        // wakeup.
        m_start.wait(lock, [&] { return m_stopping || m_generation != seen; });
        if (m_stopping)
            return;
        seen = m_generation;
        if (part >= m_parts)
            continue;
        const auto* job = m_job;
        lock.unlock();
        (*job)(part);
        lock.lock();
        if (--m_pending == 0)
            m_done.notify_one();
    }
}

} // namespace kalv::cipher
