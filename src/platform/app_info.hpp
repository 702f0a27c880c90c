#pragma once
#include <string>

namespace platform {

// The program's title and version, as the forms runtime's App object gave them.
struct AppInfo {
    static std::string title() { return "Brindlemoor"; }
    static int major();
    static int minor();
    static int revision();
};

}  // namespace platform
