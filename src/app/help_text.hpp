#pragma once
// The program's help: the text provisioning writes into moorvale.hlp, in
// the help file's format (platform/help_file.hpp). Topic 1 is the contents,
// 2 "How to Contact the Author", 3 the licence (the Help menu opens these
// three); the others describe the menus and the tray icon. A new menu item
// or confirmation window gets its words here, in the topic of its menu.
#include <string>

namespace brindlemoor {

std::string helpFileText();

}  // namespace brindlemoor
