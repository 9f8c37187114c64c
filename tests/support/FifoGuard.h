#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kalv::test
{

// For a test that puts a FIFO where the program expects a file: should the code under test still be
// waiting on the FIFO when the time is up, the guard opens it for writing and closes it again, so that
// the waiting open and read end (at once, with nothing read) and the test fails instead of hanging.
// released() tells whether it had to.
class FifoGuard
{
public:
    FifoGuard(std::string fifo, std::chrono::seconds patience)
        : m_fifo(std::move(fifo)), m_thread([this, patience] { watch(patience); })
    {
    }
    ~FifoGuard() { stop(); }
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    // Ends the watch; true when the guard had to release a waiting reader.
    bool released()
    {
        stop();
        return m_released;
    }

private:
    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void watch(std::chrono::seconds patience)
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, patience, [this] { return m_done; }))
            return;
        // Opening for writing without waiting succeeds only while a reader has the FIFO open.
        while (!m_done) {
            const int fd = ::open(m_fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                m_released = true;
            }
            m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_done; });
        }
    }

    std::string m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_released = false;
    std::thread m_thread;
};

// A writer waiting for a FIFO's reader, as a process that feeds it would: opening the FIFO for reading,
// even to read nothing and close it at once, lets the writer go on. For a test that shows a FIFO is never
// opened. The writer is waiting in its open once the constructor returns.
class BlockedFifoWriter
{
public:
    explicit BlockedFifoWriter(std::string fifo)
        : m_fifo(std::move(fifo))
        , m_thread([this] {
            m_task = static_cast<pid_t>(::syscall(SYS_gettid));
            const int fd = ::open(m_fifo.c_str(), O_WRONLY | O_CLOEXEC);
            {
                std::lock_guard lock(m_mutex);
                m_opened = true;
            }
            m_wake.notify_all();
            if (fd >= 0)
                ::close(fd);
        })
    {
        // The kernel tells which call a thread waits in: once it is the open, a reader's open releases it.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < giveUp) {
            const pid_t task = m_task.load();
            if (task != 0) {
                std::ifstream call("/proc/self/task/" + std::to_string(task) + "/syscall");
                long number = -1;
                if (call >> number && number == SYS_openat)
                    return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~BlockedFifoWriter()
    {
        if (!released(std::chrono::milliseconds(0))) {
            const int fd = ::open(m_fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
        m_thread.join();
    }
    BlockedFifoWriter(const BlockedFifoWriter&) = delete;
    BlockedFifoWriter& operator=(const BlockedFifoWriter&) = delete;

    // Whether something opened the FIFO for reading: the writer, released by it, has come out of its open
    // within `patience`. A release wakes the writer even when the reader has closed the FIFO again since.
    bool released(std::chrono::milliseconds patience = std::chrono::milliseconds(500))
    {
        std::unique_lock lock(m_mutex);
        return m_wake.wait_for(lock, patience, [this] { return m_opened; });
    }

private:
    std::string m_fifo;
    std::atomic<pid_t> m_task { 0 };
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_opened = false;
    std::thread m_thread;
};

} // namespace kalv::test
