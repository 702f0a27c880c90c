#pragma once
// The batch tool over a small drive tree: c: is the home's drive, d: a
// second drive holding d:\games\maze (maze.exe, readme.txt) and the folder
// d:\games\maze\Sub (maze.exe, x.exe); the board is up with no game on it
// and the process works in d:\games\maze, where the browse lists open.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "batchtool/batch_file_creation_utility.hpp"
#include "batchtool/batch_file_creation_utility_confirm.hpp"
#include "system_fixture.hpp"

namespace systemtest {

namespace fs = std::filesystem;

// A folder that refuses new files, also to root (whom permissions do not
// bind): its mode loses the write bits and, where the file system allows,
// it is made immutable. Put back as it was at the end.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
        fs::permissions(folder_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        if (::access(folder_.c_str(), W_OK) != 0) return;
        setImmutable(true);
    }
    ~ReadOnlyFolder() {
        if (immutable_) setImmutable(false);
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when neither way could stop this user writing there.
    bool binds() const { return immutable_ || ::access(folder_.c_str(), W_OK) != 0; }

private:
    void setImmutable(bool on) {
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) immutable_ = on;
        }
        ::close(fd);
    }

    fs::path folder_;
    bool immutable_ = false;
};

// A whole file's bytes.
inline std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The batch file of the given entries as it must be on disk.
inline std::string batchBytes(const std::string& drive, const std::string& dir, const std::string& exe) {
    return "@echo off\r\n"
           "rem This batch file was created using Batch File Creation Utility!\r\n"
           "rem You can get your own copy at brindlemoor.example\r\n" +
           drive + "\r\ncd " + dir + "\r\n" + exe + "\r\nexit\r\n";
}

class BatchToolTest : public SystemTest {
protected:
    void SetUp() override {
        driveD = home.root() / "drive_d";
        for (const char* file :
             {"games/maze/maze.exe", "games/maze/readme.txt", "games/maze/Sub/maze.exe", "games/maze/Sub/x.exe"}) {
            fs::create_directories((driveD / file).parent_path());
            std::ofstream(driveD / file) << "x";
        }
        fs::create_directories(home.driveC());
        platform::Drives::setCurrent(platform::Drives({{'c', home.driveC()}, {'d', driveD}, {'z', "/"}}));
        oldDirectory = fs::current_path();
        fs::current_path(driveD / "games/maze");
        firstRunDone();
        forms::dispatch([] { brindlemoor::ShowBoard(); });
    }
    void TearDown() override { fs::current_path(oldDirectory); }

    static brindlemoor::BatchFileCreationUtility& utility() {
        return brindlemoor::form<brindlemoor::BatchFileCreationUtility>();
    }
    static brindlemoor::BatchFileCreationUtilityConfirm& confirm() {
        return brindlemoor::form<brindlemoor::BatchFileCreationUtilityConfirm>();
    }
    void openUtility() { forms::gesture::clickMenu(board().mnuBatchFileCreationUtility); }
    // Types the four steps, each only when given.
    void fill(const std::string& drive, const std::string& dir, const std::string& exe, const std::string& name) {
        forms::gesture::changeText(utility().txtDrive, drive);
        forms::gesture::changeText(utility().txtDirectory, dir);
        forms::gesture::changeText(utility().txtExe, exe);
        forms::gesture::changeText(utility().txtDirectorySave, name);
    }
    std::string entries() {
        return utility().txtDrive->text() + "|" + utility().txtDirectory->text() + "|" + utility().txtExe->text() +
               "|" + utility().txtDirectorySave->text();
    }
    static std::string lastBatchFile() {
        return brindlemoor::ReadSetting("BatchFileCreationUtility", "Path/Filename", "<absent>");
    }
    // Every name in a folder tree, hidden ones too, relative to it.
    static std::set<std::string> namesUnder(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(folder))
            names.insert(fs::relative(e.path(), folder).string());
        return names;
    }
    fs::path driveD;
    fs::path oldDirectory;
};

}  // namespace systemtest
