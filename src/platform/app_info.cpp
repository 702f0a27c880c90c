/*
 * Version parts come from the BRINDLEMOOR_VERSION_* macros; revision reads the PATCH one.
 */
#include "platform/app_info.hpp"

namespace platform {

int AppInfo::major() { return BRINDLEMOOR_VERSION_MAJOR; }
int AppInfo::minor() { return BRINDLEMOOR_VERSION_MINOR; }
int AppInfo::revision() { return BRINDLEMOOR_VERSION_PATCH; }

}  // namespace platform
