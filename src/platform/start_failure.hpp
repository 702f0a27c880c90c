#pragma once
// Why a command line did not start, in words for the user.
#include "platform/drives.hpp"

#include <string>
#include <string_view>

namespace platform {

// One sentence: the command line is empty, no program of its name was
// found, it names a folder, it is a DOS batch file (which this system cannot
// run), the file may not be run, or it is no program this system can run.
// `error` is the errno of the failed start, 0 when it is not known.
std::string startFailureReason(const Drives& drives, std::string_view commandLine, int error);
std::string startFailureReason(std::string_view commandLine, int error);  // Drives::current()

}  // namespace platform
