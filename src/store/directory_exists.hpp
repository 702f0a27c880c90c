#pragma once
#include <string_view>

namespace brindlemoor {

// True when a listing of `path` followed directly by "*.*" (no separator
// put between) yields any name, folders included. Without a final
// backslash that is the folder's own entry in its parent or any name there
// beginning with the path's last name; with one, the folder's own entries.
// Every error (a drive that is not ready, a malformed path) answers false.
bool DirectoryExists(std::string_view path);

}  // namespace brindlemoor
