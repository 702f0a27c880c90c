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

// Why a path names no picture.
enum class PictureProblem {
    None,        // it names a picture
    Missing,     // no file of that name (or no path a file can have)
    NotAFile,    // a folder, a FIFO, a device: never opened
    NotAPicture,  // a file that does not decode as a whole picture
    Unanswered,   // not judged within the wait: the file is still being read
    TooLarge      // its decode would take more memory than the program allows
};

struct PictureProbe {
    std::optional<std::string> source;  // the host file, when it is a picture
    PictureProblem problem = PictureProblem::None;
    // False while a file that counts as a picture has not been decoded yet
    // (glancePicture): its decode may still find it none.
    bool judged = true;
};

// What a DOS path (or an embedded drawing's name) names. A file counts as a
// picture only when it decodes to its end, so a truncated or damaged file, or
// one whose header claims more than it holds, is no picture. Anything but a
// regular file is refused from its status, never opened: a FIFO would hang
// the read. Never throws: a drive that is not ready or a malformed path is
// simply missing. Each version of a file is read and decoded once, on a
// worker thread, never the caller's; the answer holds while the file stays
// unchanged. Waits for the decode, at most pictureWaitLimit(): Unanswered
// past it.
PictureProbe probePicture(std::string_view path);

// probePicture, waiting at most `seconds` for the decode; nullopt when it is
// not done by then. A caller that must not hold the event loop asks again
// after handling events, until a bound of its own. The picture a caller
// waits for is decoded before any the board asked for; a version of the
// file superseded before its decode began is never decoded.
std::optional<PictureProbe> probePictureWithin(std::string_view path, double seconds);

// The longest a wait the user sees lasts (seconds), and a test's shorter one.
double pictureWaitLimit();
void setPictureWaitLimit(double seconds);

// probePicture for a board build, which opens no file and never waits: a
// regular file that is not known to be no picture counts as one now
// (judged false) and is queued for its decode, with every other picture
// glanced at, so that the workers decode them side by side. The ready
// handler (picture_decoder.hpp) says when more have been judged.
PictureProbe glancePicture(std::string_view path);

// The host file of probePicture, when the path names a picture.
std::optional<std::string> pictureSource(std::string_view path);

}  // namespace platform
