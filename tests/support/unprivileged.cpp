/*
 * Runs a check in a forked child that may drop root, and gets the child's string back through a
 * pipe. The parent reads until end of file, then reaps the child with waitpid. giveUpRoot is meant
 * to run inside such a body. reachableByEveryone opens the folders on the way beforehand, so the
 * unprivileged child gets as far as the thing under test.
 */
#include "support/unprivileged.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "support/temp_drives.hpp"

namespace testsupport {
namespace fs = std::filesystem;

std::string inChild(const std::function<std::string()>& body) {
    int pipe[2];
    if (::pipe(pipe) != 0) return "(no pipe)";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        ::alarm(10);  // its default action ends the child
        const std::string out = body();
        if (::write(pipe[1], out.data(), out.size()) < 0) _exit(2);
        _exit(0);
    }
    ::close(pipe[1]);
    std::string out;
    char buffer[4096];
    // Reading to end of file before waitpid matters: a child that writes more than the pipe holds
    // would otherwise block on its write while the parent waits for it to end.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return "(no child)";
    return WIFSIGNALED(status) ? "(ended by signal " + std::to_string(WTERMSIG(status)) + ")" : out;
}

bool giveUpRoot() {
    constexpr uid_t kNobody = 65534;
    return ::geteuid() != 0 || (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
}

void reachableByEveryone(const fs::path& folder) {
    const fs::path base = testFolders(FolderFor::AChildWithoutRoot);
    const auto [end, inside] = std::mismatch(base.begin(), base.end(), folder.begin(), folder.end());
    if (end != base.end()) return;  // not under the base: its folders are not the tests' to open
    for (fs::path p = folder; p != base && p != p.root_path(); p = p.parent_path()) ::chmod(p.c_str(), 0755);
}

}  // namespace testsupport
