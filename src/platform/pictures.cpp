/*
 * Maps toolbar numbers and DOS paths to where pictures are read from, registering the embedded
 * drawings first whenever a resource name is asked for.
 */
#include "platform/pictures.hpp"

#include <QtGlobal>

#include "platform/drives.hpp"

// Q_INIT_RESOURCE must be used outside any namespace, hence this global helper.
static void initBrindlemoorResources() { Q_INIT_RESOURCE(resources); }

namespace platform {

void initResources() {
    // A local static's initializer runs only once, even across threads.
    static const bool done = (initBrindlemoorResources(), true);
    (void)done;
}

std::string resource::toolbarImage(int index) {
    static const char* const names[] = {"tb_new_game", "tb_remove", "tb_load_picture", "tb_font",    "tb_color",
                                        "tb_path",     "tb_batch",  "tb_shell",        "tb_windows", "tb_exit"};
    // Index 1 gives tb_new_game; 0 or 11 give an empty string.
    if (index < 1 || index > 10) return {};
    return std::string(":/brindlemoor/") + names[index - 1] + ".png";
}

std::optional<std::string> pictureLocation(std::string_view path) {
    if (path.empty()) return std::nullopt;
    if (path.front() == ':') {
        initResources();
        return std::string(path);
    }
    try {
        return Drives::current().resolve(path).string();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace platform
