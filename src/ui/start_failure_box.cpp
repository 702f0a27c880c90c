/*
 * The errno overload asks the platform for a reason sentence and passes it to the text overload,
 * which shows the box.
 */
#include "ui/start_failure_box.hpp"

#include "forms/message_box.hpp"
#include "forms/runtime.hpp"
#include "platform/app_info.hpp"
#include "platform/start_failure.hpp"

namespace brindlemoor {

void SayProgramDidNotStart(const std::string& what, const std::string& commandLine, int error) {
    SayProgramDidNotStart(what, commandLine, platform::startFailureReason(commandLine, error));
}

void SayProgramDidNotStart(const std::string& what, const std::string& commandLine, const std::string& reason) {
    // The text is the subject's line, then the command line, then the reason, with a blank line
    // between each.
    forms::messageBox(what + " could not be started:\n\n" + commandLine + "\n\n" + reason,
                      forms::mbstyle::okOnly | forms::mbstyle::exclamation, platform::AppInfo::title());
}

}  // namespace brindlemoor
