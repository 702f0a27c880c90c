#include "ui/start_failure_box.hpp"

#include "forms/message_box.hpp"
#include "forms/runtime.hpp"
#include "platform/app_info.hpp"
#include "platform/start_failure.hpp"

namespace brindlemoor {

void SayProgramDidNotStart(const std::string& what, const std::string& commandLine, int error) {
    forms::messageBox(what + " could not be started:\n\n" + commandLine + "\n\n" +
                          platform::startFailureReason(commandLine, error),
                      forms::mbstyle::okOnly | forms::mbstyle::exclamation, platform::AppInfo::title());
}

}  // namespace brindlemoor
