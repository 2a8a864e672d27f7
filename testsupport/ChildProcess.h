#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sys/wait.h>
#include <unistd.h>

// Tests of two programs on one folder run the second program as a forked
// child of the test.
namespace kl::test {

// Runs `body` in a child process; its return value is the exit status.
template <typename Body> pid_t spawn(Body body)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    return pid;
}

// The child's exit status, or 128 + the signal that ended it.
inline int exitStatus(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Numbers passed between the test and its children.
struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() { EXPECT_EQ(pipe(fd), 0); }
    ~Pipe()
    {
        for (int f : fd)
            if (f >= 0)
                close(f);
    }
    Pipe(const Pipe &) = delete;
    Pipe &operator=(const Pipe &) = delete;
    void send(int64_t v) const { (void)!write(fd[1], &v, sizeof v); }
    bool receive(int64_t &v) const { return read(fd[0], &v, sizeof v) == sizeof v; }
    // Each side closes the end it does not use, so that the other side sees
    // the end of the pipe (or SIGPIPE) when this one is gone.
    void closeReader() { closeEnd(0); }
    void closeWriter() { closeEnd(1); }
    void closeEnd(int i)
    {
        close(fd[i]);
        fd[i] = -1;
    }
};

} // namespace kl::test
