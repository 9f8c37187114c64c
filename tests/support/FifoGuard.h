#pragma once

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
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
// opened, which shows something only once waiting() is true. The writer is a child process of its own, so
// ending it never waits on its open, wherever the writer is.
class BlockedFifoWriter
{
public:
    explicit BlockedFifoWriter(const std::string& fifo, std::chrono::seconds patience = std::chrono::seconds(10))
    {
        m_writer = ::fork();
        if (m_writer == 0) {
            // Only system calls between fork and exit: the parent's other threads are gone here.
            const long fd = ::syscall(SYS_openat, AT_FDCWD, fifo.c_str(), O_WRONLY | O_CLOEXEC);
            ::_exit(fd >= 0 ? 0 : 1);
        }
        // The kernel tells which call a process waits in: once it is the open, a reader's open releases it.
        const std::string call = "/proc/" + std::to_string(m_writer) + "/syscall";
        const auto giveUp = std::chrono::steady_clock::now() + patience;
        while (!ended() && std::chrono::steady_clock::now() < giveUp) {
            std::ifstream in(call);
            long number = -1;
            if (in >> number && number == SYS_openat) {
                m_waiting = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~BlockedFifoWriter()
    {
        if (!ended()) {
            ::kill(m_writer, SIGKILL);
            int status = 0;
            ::waitpid(m_writer, &status, 0);
        }
    }
    BlockedFifoWriter(const BlockedFifoWriter&) = delete;
    BlockedFifoWriter& operator=(const BlockedFifoWriter&) = delete;

    // Whether the writer was seen waiting in its open of the FIFO when the constructor returned.
    bool waiting() const { return m_waiting; }

    // Whether something opened the FIFO for reading: the writer, released by it, has come out of its open
    // within `patience`. A release frees the writer even when the reader has closed the FIFO again since.
    bool released(std::chrono::milliseconds patience = std::chrono::milliseconds(500))
    {
        const auto giveUp = std::chrono::steady_clock::now() + patience;
        while (!ended() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return m_opened;
    }

private:
    // Whether the writer has ended, reaping it when it just has.
    bool ended()
    {
        if (m_exited || m_writer <= 0)
            return true;
        int status = 0;
        if (::waitpid(m_writer, &status, WNOHANG) != m_writer)
            return false;
        m_exited = true;
        m_opened = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return true;
    }

    pid_t m_writer = -1;
    bool m_waiting = false;
    bool m_exited = false;
    bool m_opened = false;
};

} // namespace kalv::test
