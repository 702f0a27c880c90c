#pragma once
// The box that says a program did not start, naming its command line and
// the reason: OK, exclamation icon, the program's title.
#include <string>

namespace brindlemoor {

// `what` begins the text ("The game", "The task manager"); `error` is the
// errno of the failed start, 0 when it is not known.
void SayProgramDidNotStart(const std::string& what, const std::string& commandLine, int error);
// The same box with the reason already known (a sentence).
void SayProgramDidNotStart(const std::string& what, const std::string& commandLine, const std::string& reason);

}  // namespace brindlemoor
