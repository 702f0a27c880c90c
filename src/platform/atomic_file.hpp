#pragma once
// Whole-file replacement that a crash or a full disk cannot tear: the bytes
// go to a hidden temporary file beside the target, are flushed to disk and
// only then renamed over the target. The temporary file's name does not
// grow with the target's. Each write that succeeds also removes from its
// folder the temporary files that writers killed mid-write left there.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

class AtomicFile {
public:
    // `displayName` is what errors name (the caller's DOS path). A target that
    // is a link is followed, so the link stays and its file gets the bytes.
    // Throws FileError when the temporary file cannot be made.
    AtomicFile(std::filesystem::path target, std::string displayName);
    ~AtomicFile();  // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view bytes);

    // Renames the temporary file over the target; a read-only target is
    // refused (FileError) and left as it is. Its permissions are `mode`
    // when given, else those of the file it replaces, else the usual ones for
    // a new file.
    void commit(std::optional<mode_t> mode = std::nullopt);

    // Like commit, but never replaces anything: returns false and leaves the
    // target alone when a file (or a link, even a broken one) is there.
    bool commitIfMissing(std::optional<mode_t> mode = std::nullopt);

private:
    std::filesystem::path folder() const;
    void finishWriting(std::optional<mode_t> mode, bool keepExistingMode);
    [[noreturn]] void fail(const std::string& reason);

    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::string displayName_;
    int fd_ = -1;
    bool done_ = false;
};

// Removes the hidden temporary files an AtomicFile left in `folder` when
// its process was killed mid-write: only files of exactly that name's form,
// and only those whose process is gone. Those of a process still running are
// kept: it may be writing now. Errors are passed over.
void removeStaleTemporaries(const std::filesystem::path& folder);

}  // namespace platform
