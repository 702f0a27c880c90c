#pragma once
// Why a file operation failed, in words a user reads without knowing the
// system's error names: "the disk is full", not "No space left on device".
#include <string>

namespace platform {

// The two missing-file reasons, kept apart as DOS kept them.
inline constexpr const char* kFileNotFound = "the file was not found";
inline constexpr const char* kFolderNotFound = "the folder it goes in was not found";

// A clause in lower case without a final stop, to follow "<file>: " or
// "could not be written: ".
std::string plainReason(int errnoValue);

// The clause as a sentence of its own: capital first letter, final stop.
std::string asSentence(const std::string& clause);

}  // namespace platform
