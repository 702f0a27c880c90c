#pragma once
// Permissions do not bind the superuser, and CI runs the tests as root: a
// check of what a refused permission does runs in a child that has given
// root up.
//
//   TempDrives t(FolderFor::AChildWithoutRoot);  // a folder the child can reach
//   reachableByEveryone(drive);        // the folders above let the child in
//   const std::string seen = inChild([&] {
//       if (!giveUpRoot()) return std::string("root");
//       return drives.ready('d') ? std::string("ready") : std::string("not ready");
//   });
//   if (seen == "root") GTEST_SKIP() << "runs as root and cannot give it up";
#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

// Runs `body` in a child process and returns what it returned; a limit set
// or a user taken on there does not reach the test process. A child still
// running after 10 seconds is ended; one ended by a signal answers
// "(ended by signal N)".
std::string inChild(const std::function<std::string()>& body);

// Becomes the user nobody when the process runs as root (in a child:
// there is no way back). False when root cannot be given up.
bool giveUpRoot();

// Lets every user through `folder` and each folder above it up to the
// tests' folders (testFolders(FolderFor::AChildWithoutRoot)), so that a
// child that gave root up reaches what it is to find refused, and not a
// folder on the way. A folder elsewhere is left as it is.
void reachableByEveryone(const std::filesystem::path& folder);

}  // namespace testsupport
