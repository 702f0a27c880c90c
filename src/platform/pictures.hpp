#pragma once
// Pictures: our own drawings shipped inside the program, and picture files
// named by DOS paths.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Makes the embedded drawings available; safe to call more than once.
void initResources();

// Names of the embedded drawings, usable wherever a picture is expected.
namespace resource {
inline constexpr const char* programIcon = ":/brindlemoor/program_icon.png";
inline constexpr const char* splashLogo = ":/brindlemoor/joystick.png";
// A blue question mark, and a blue "i", in a white speech balloon.
inline constexpr const char* questionIcon = ":/brindlemoor/question.png";
inline constexpr const char* infoIcon = ":/brindlemoor/info.png";
// A console window with a "C:\>" prompt: the batch tool's windows.
inline constexpr const char* commandPromptIcon = ":/brindlemoor/command_prompt.png";
// Four colour swatches, 16 x 15: the tabs of the colour dialog.
inline constexpr const char* colorTabBitmap = ":/brindlemoor/color_tab.png";
// A white cross on a red disc: the reminder to click Apply.
inline constexpr const char* applyReminderIcon = ":/brindlemoor/apply_reminder.png";
// The toolbar's ten images, numbered 1 to 10 as the image list holds them.
std::string toolbarImage(int index);
}  // namespace resource

// Where a picture named by a DOS path (or an embedded drawing's name) would
// be read from, without looking inside; nullopt when the path cannot name
// a file. Never throws.
std::optional<std::string> pictureLocation(std::string_view path);

// The host file of a picture named by a DOS path (or an embedded drawing's
// name), when it exists and decodes as a picture; nullopt otherwise. Never
// throws: a drive that is not ready or a malformed path is simply no picture.
// The answer for a path is remembered while the file it found stays
// unchanged under the same drive mapping.
std::optional<std::string> pictureSource(std::string_view path);

}  // namespace platform
