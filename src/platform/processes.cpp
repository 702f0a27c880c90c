#include "platform/processes.hpp"

#include "platform/command_line.hpp"

#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {

namespace {

void markCloseOnExec(int fd) {
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0 && !(flags & FD_CLOEXEC)) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
}

// The program and its arguments as exec wants them; the strings live in
// `command`.
std::vector<char*> argvOf(ResolvedCommand& command) {
    std::vector<char*> argv;
    argv.reserve(command.argv.size() + 1);
    for (auto& a : command.argv) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

pid_t waitFor(pid_t pid, int& status) {
    pid_t r;
    do {
        r = ::waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    return r;
}

}  // namespace

void closeDescriptorsOnExec() {
#ifdef CLOSE_RANGE_CLOEXEC
    if (::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
#endif
    // Older kernels: walk the descriptors that are actually open.
    if (DIR* d = ::opendir("/proc/self/fd")) {
        const int own = ::dirfd(d);
        while (const dirent* e = ::readdir(d)) {
            char* end = nullptr;
            const long fd = std::strtol(e->d_name, &end, 10);
            if (end != e->d_name && *end == '\0' && fd > 2 && fd != own) markCloseOnExec(static_cast<int>(fd));
        }
        ::closedir(d);
        return;
    }
    const long max = ::sysconf(_SC_OPEN_MAX);
    for (long fd = 3; fd < (max > 0 ? max : 1024); ++fd) markCloseOnExec(static_cast<int>(fd));
}

StartedProcess startProcess(const Drives& drives, std::string_view commandLine) {
    StartedProcess process;
    if (commandLine.size() > kMaxCommandLine) {
        process.error = E2BIG;
        return process;
    }
    auto command = resolveCommandLine(drives, commandLine);
    if (!command) {
        process.error = ENOENT;
        return process;
    }
    closeDescriptorsOnExec();
    std::vector<char*> argv = argvOf(*command);

    // The program starts with default signal handling and nothing blocked,
    // whatever the launcher (or its toolkit) set for itself.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    // posix_spawn reports a failed exec (not executable, bad format) as its
    // own error, so such a program counts as not started.
    const int rc = ::posix_spawn(&pid, command->program.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        process.error = rc;
        return process;
    }
    process.pid = pid;
    return process;
}

StartedProcess startProcess(std::string_view commandLine) { return startProcess(Drives::current(), commandLine); }

StartResult waitForProcess(StartedProcess& process) {
    StartResult result;
    result.error = process.error;
    if (process.pid <= 0) return result;
    result.started = true;
    int status = 0;
    if (waitFor(process.pid, status) == process.pid) {
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        else if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    }
    process.pid = 0;
    return result;
}

StartResult startAndWait(const Drives& drives, std::string_view commandLine) {
    StartedProcess process = startProcess(drives, commandLine);
    return waitForProcess(process);
}

StartResult startAndWait(std::string_view commandLine) { return startAndWait(Drives::current(), commandLine); }

bool startDetached(const Drives& drives, std::string_view commandLine) {
    if (commandLine.size() > kMaxCommandLine) return false;
    auto command = resolveCommandLine(drives, commandLine);
    if (!command) return false;
    closeDescriptorsOnExec();
    std::vector<char*> argv = argvOf(*command);
    const char* program = command->program.c_str();

    // A pipe closed by a successful exec tells whether the grandchild started.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;

    // Double fork: the middle process exits at once and is reaped here, so
    // the program is adopted by the system and reaped there. Between fork
    // and exec only async-signal-safe calls are made.
    const pid_t middle = ::fork();
    if (middle < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (middle == 0) {
        ::close(report[0]);
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            struct sigaction dfl{};
            dfl.sa_handler = SIG_DFL;
            for (int s = 1; s < NSIG; ++s)
                if (s != SIGKILL && s != SIGSTOP) ::sigaction(s, &dfl, nullptr);
            ::setsid();  // its own session: it outlives the launcher quietly
            ::execve(program, argv.data(), environ);
            const int e = errno;
            [[maybe_unused]] const ssize_t w = ::write(report[1], &e, sizeof e);
            ::_exit(127);
        }
        if (grandchild < 0) {
            const int e = errno;
            [[maybe_unused]] const ssize_t w = ::write(report[1], &e, sizeof e);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    waitFor(middle, status);
    int childError = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &childError, sizeof childError);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    return n == 0;
}

bool startDetached(std::string_view commandLine) { return startDetached(Drives::current(), commandLine); }

void ignoreFileSizeSignal() {
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace platform
