#include "support/temp_drives.hpp"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace testsupport {
namespace fs = std::filesystem;

void resetDrives() { platform::Drives::setCurrent(platform::Drives::fromEnvironment()); }

TempDrives::TempDrives() {
    std::string pattern = (fs::temp_directory_path() / "brindlemoor-drives-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    owned_ = pattern;
    driveC_ = owned_ / "drive_c";
    fs::create_directory(driveC_);
    if (const char* old = std::getenv("BRINDLEMOOR_DRIVE_C")) savedVariable_ = old;
    setenv("BRINDLEMOOR_DRIVE_C", driveC_.c_str(), 1);
    // Pictures decoded for the test are kept in its folder, not the user's.
    if (const char* old = std::getenv("XDG_CACHE_HOME")) savedCache_ = old;
    setenv("XDG_CACHE_HOME", (owned_ / "cache").c_str(), 1);
    resetDrives();
}

TempDrives::TempDrives(fs::path driveC) : driveC_(std::move(driveC)) {
    fs::create_directories(driveC_);
    if (const char* old = std::getenv("BRINDLEMOOR_DRIVE_C")) savedVariable_ = old;
    setenv("BRINDLEMOOR_DRIVE_C", driveC_.c_str(), 1);
    resetDrives();
}

TempDrives::~TempDrives() {
    if (savedVariable_) setenv("BRINDLEMOOR_DRIVE_C", savedVariable_->c_str(), 1);
    else unsetenv("BRINDLEMOOR_DRIVE_C");
    if (!owned_.empty()) {
        if (savedCache_) setenv("XDG_CACHE_HOME", savedCache_->c_str(), 1);
        else unsetenv("XDG_CACHE_HOME");
    }
    resetDrives();
    if (owned_.empty()) return;
    std::error_code ignored;
    // A test may have left folders unreadable; open them up to remove them.
    for (auto it = fs::recursive_directory_iterator(owned_, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::permissions(owned_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(owned_, ignored);
}

fs::path TempDrives::makeFile(std::string_view relative, std::string_view bytes) const {
    const fs::path p = host(relative);
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
    return p;
}

fs::path TempDrives::makeFolder(std::string_view relative) const {
    const fs::path p = host(relative);
    fs::create_directories(p);
    return p;
}

std::string TempDrives::read(std::string_view relative) const {
    std::ifstream in(host(relative), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + host(relative).string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
