// Remove Game and Change Path/Filename given a name that no game on the
// board bears: no notice of a change that did not happen, no rebuild, but a
// box that says so, and the dialog stays open with its text.
#include <algorithm>

#include "forms/message_box.hpp"
#include "games/remove_game.hpp"
#include "games/remove_game_confirm.hpp"
#include "paths/change_path_filename.hpp"
#include "paths/change_path_filename_confirm.hpp"
#include "support/recording_observer.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;

struct Dialog {
    const char* name;
    forms::Form& (*dialog)();
    const char* list;
    forms::Form& (*confirm)();
    const char* pathBox = nullptr;  // filled in before OK, when the dialog has one
};

const Dialog kRemove{"Remove", []() -> forms::Form& { return form<brindlemoor::Remove_Game>(); }, "Response",
                     []() -> forms::Form& { return form<brindlemoor::RemoveGameConfirm>(); }};
const Dialog kChangePath{"ChangePath", []() -> forms::Form& {
    return form<brindlemoor::ChangePathFilename>();
}, "GameName", []() -> forms::Form& { return form<brindlemoor::ChangePathFilenameConfirm>(); }, "PathFilename"};

struct NameCase {
    const char* name;
    std::string typed;
};

// Slot 5 holds "Maze"; every other slot is free.
const NameCase kNames[] = {
    {"Unknown", "Tetris"},
    {"OtherCase", "maze"},
    {"TrailingBlank", "Maze "},
    {"Empty", ""},
    {"FreeSlotsPlaceholder", "Command7"},
};

class NoGameOfTheName : public SystemTest, public ::testing::WithParamInterface<std::tuple<Dialog, NameCase>> {};

TEST_P(NoGameOfTheName, IsSaidAndTheDialogStays) {
    const auto& [d, c] = GetParam();
    firstRunDone();
    putGame(5, "Maze", "maze.exe");
    startProgram();
    testsupport::RecordingObserver seen;

    forms::dispatch([&] { d.dialog().load(); });
    forms::gesture::changeText(d.dialog(), d.list, c.typed);
    if (d.pathBox) forms::gesture::changeText(d.dialog(), d.pathBox, "maze2.exe");
    forms::gesture::click(d.dialog(), "OK");

    ASSERT_EQ(rt.boxes().size(), 1u);
    EXPECT_EQ(rt.boxes()[0].text, "No game named \"" + c.typed + "\" is on the board.");
    EXPECT_EQ(rt.boxes()[0].title, d.dialog().caption());
    EXPECT_EQ(forms::decodeStyle(rt.boxes()[0].style).icon, forms::BoxIcon::Exclamation);
    EXPECT_EQ(forms::decodeStyle(rt.boxes()[0].style).buttons, forms::BoxButtons::OK);
    EXPECT_FALSE(d.confirm().isLoaded());
    // No rebuild: the board was never unloaded.
    EXPECT_EQ(std::count(seen.log.begin(), seen.log.end(), "unloaded Brindlemoor"), 0);
    ASSERT_TRUE(d.dialog().isShown());
    EXPECT_EQ(d.dialog().control<forms::ComboBox>(d.list).text(), c.typed);
    EXPECT_EQ(ReadSetting("Command5", "Caption"), "Maze");
    EXPECT_EQ(ReadSetting("Command5", "Path"), "maze.exe");
    EXPECT_EQ(ReadSetting("BrowseBox", "FileNameBox", "absent"), "absent");
    EXPECT_TRUE(board().Command[5]->visible());

    // The name put right, OK goes through.
    forms::gesture::changeText(d.dialog(), d.list, "Maze");
    forms::gesture::click(d.dialog(), "OK");
    EXPECT_FALSE(d.dialog().isLoaded());
    EXPECT_TRUE(d.confirm().isShown());
}

INSTANTIATE_TEST_SUITE_P(Cases, NoGameOfTheName,
                         ::testing::Combine(::testing::Values(kRemove, kChangePath), ::testing::ValuesIn(kNames)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace systemtest
