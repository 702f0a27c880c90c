#pragma once
// The batch file that the utility writes, apart from its window: seven lines
// that switch to a program's drive and folder and start it, and the checks
// that keep the file on disk the same as the entries on screen.
#include <optional>
#include <string>
#include <vector>

#include "platform/settings_backend.hpp"
#include "store/stored_option.hpp"

namespace brindlemoor {

// The title of every message of the utility and of its question.
inline constexpr const char* kBatchToolTitle = "Batch File Creation Utility";
// The batch file written last; absent, a lone backslash.
namespace option {
inline constexpr StoredOption LastBatchFile{"BatchFileCreationUtility", "Path/Filename", "\\"};
}

// The four steps as typed, nothing trimmed.
struct BatchEntries {
    std::string drive;      // Step 1: "d:"
    std::string directory;  // Step 2: the program's folder, which also receives the file
    std::string program;    // Step 3: the program file and its parameters
    std::string fileName;   // Step 4: the batch file's name, taken as it is
};

std::vector<std::string> BatchFileLines(const BatchEntries& entries);

// Step 2, one backslash, Step 4: no separator dropped, no extension added.
std::string BatchTargetPath(const BatchEntries& entries);

// What to tell the user about a step's text, or nullopt when it can go into
// the file as it stands. Empty text is refused, blanks are an answer; text
// that would split or cut a line (a line break, a NUL) or that the batch
// file's code page cannot hold is refused too, since the file would not be
// the one on screen.
std::optional<std::string> StepRefusal(int step, const std::string& text);

// What the user is told when the batch file was written but the store
// would not take its path: the file is ready; only the confirmation that
// names it cannot come.
std::string BatchPathNotRemembered(const std::string& target, const platform::StoreError& refusal);

// Writes the lines as a DOS text file at the target (Windows-1252, CR LF).
// The bytes go to a new file beside the target that then replaces it, so a
// failure leaves the target and every other file as they were. Throws
// platform::FileError.
void CreateBatchFile(const std::string& target, const std::vector<std::string>& lines);

}  // namespace brindlemoor
