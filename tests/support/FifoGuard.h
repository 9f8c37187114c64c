#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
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

} // namespace kalv::test
