/*
 * Builds the batch file's seven lines from the four steps, the path the file goes to, the refusal
 * for a step's text and the message for a path the store would not take, and passes the writing to
 * platform::writeTextFile.
 */
#include "batchtool/batch_file.hpp"

#include "platform/files.hpp"

namespace brindlemoor {

namespace {
// Where a copy of the program can be had; the name of no real site.
constexpr const char* kHomeHost = "brindlemoor.example";
}  // namespace

std::vector<std::string> BatchFileLines(const BatchEntries& entries) {
    // Steps 1 and 3 become lines exactly as typed, and Step 2 follows cd. For example, drive c:
    // and directory c:\games give the lines c: and cd c:\games.
    return {
        "@echo off",
        "rem This batch file was created using Batch File Creation Utility!",
        std::string("rem You can get your own copy at ") + kHomeHost,
        entries.drive,
        "cd " + entries.directory,
        entries.program,
        "exit",
    };
}

std::string BatchTargetPath(const BatchEntries& entries) { return entries.directory + "\\" + entries.fileName; }

// The checks run in order and the first failing one wins: empty, then a CR or LF, then NUL, then
// the first character outside Windows-1252. Blanks alone pass.
std::optional<std::string> StepRefusal(int step, const std::string& text) {
    const std::string n = std::to_string(step);
    if (text.empty()) return "Please enter a response for Step " + n;
    const auto refuse = [&](const std::string& what) {
        return "The response for Step " + n + " holds " + what +
               ", which a batch file cannot hold as typed. Please change the response for Step " + n + ".";
    };
    if (text.find_first_of("\r\n") != std::string::npos) return refuse("a line break");
    if (text.find('\0') != std::string::npos) return refuse("a NUL character");
    if (auto missing = platform::firstCharacterOutsideWindows1252(text))
        return refuse("the character \"" + *missing + "\"");
    return std::nullopt;
}

std::string BatchPathNotRemembered(const std::string& target, const platform::StoreError& refusal) {
    // StoreInUse gets its own wording; any other store error shows its what() text.
    std::string why;
    if (dynamic_cast<const platform::StoreInUse*>(&refusal)) why = "another program is using its settings file";
    else why = refusal.what();
    return "The batch file \"" + target + "\" has been created and is ready to use.\n\n" +
           "Its path could not be remembered, so the Batch File Created window does not open: " + why +
           ".\n\nThere is no need to create the batch file again.";
}

void CreateBatchFile(const std::string& target, const std::vector<std::string>& lines) {
    platform::writeTextFile(target, lines);
}

}  // namespace brindlemoor
