// Remove Picture: every slot of the chosen name loses its picture at once and
// stores its own placeholder; the next build gives the program's icon back.
#include "appearance/remove_picture.hpp"
#include "platform/pictures.hpp"
#include "support/picture_files.hpp"
#include "system_fixture.hpp"
#include "ui/board.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;
using brindlemoor::WriteSetting;

// The program's own icon: after a build, a button whose stored picture is a placeholder, or that
// has none, shows this, as Chess in slot 2 does.
const std::string kIcon = platform::resource::programIcon;
const std::string kMazeIcon = "c:\\pics\\maze.ico";

// Chess in slot 2 has no picture. Maze sits in slots 3 and 40 with a real icon file on drive c:,
// so one name covers two slots far apart.
class RemovePicture : public SystemTest {
protected:
    void SetUp() override {
        firstRunDone();
        std::filesystem::create_directories(home.driveC() / "pics");
        testsupport::writeIconFile(home.driveC() / "pics" / "maze.ico", {{32, Qt::red}});
        putGame(2, "Chess", "chess");
        for (int slot : {3, 40}) {
            putGame(slot, "Maze", "maze");
            WriteSetting(brindlemoor::SlotSection(slot), "Picture", kMazeIcon);
        }
        forms::dispatch([] { brindlemoor::ShowBoard(); });
    }
    brindlemoor::Remove_Picture& dialog() { return form<brindlemoor::Remove_Picture>(); }
    // Picks the name in GameList and clicks OK. Only an exact match acts, so a different case, a
    // trailing space or an empty name changes nothing.
    void removeFrom(const std::string& name) {
        forms::dispatch([this] { dialog().load(); });
        forms::gesture::changeText(dialog().GameList, name);
        forms::gesture::click(dialog().OK);
    }
    // The stored Picture of a slot, empty when the key is absent.
    static std::string picture(int slot) { return ReadSetting(brindlemoor::SlotSection(slot), "Picture", ""); }
};

TEST_F(RemovePicture, EverySlotOfTheNameGetsItsOwnPlaceholder) {
    ASSERT_EQ(board().Command[3]->picture(), kMazeIcon);
    removeFrom("Maze");
    // Each slot gets "Picture" plus its own number: 3 gives "Picture3" and 40 gives "Picture40".
    EXPECT_EQ(picture(3), "Picture3");
    EXPECT_EQ(picture(40), "Picture40");
    // Until the board is built again the buttons carry no picture at all.
    EXPECT_EQ(board().Command[3]->picture(), "");
    EXPECT_EQ(board().Command[40]->picture(), "");
    EXPECT_EQ(board().Command[2]->picture(), kIcon);
    EXPECT_EQ(board().Command[3]->caption(), "Maze");
    EXPECT_TRUE(board().Command[3]->visible());
    EXPECT_FALSE(dialog().isLoaded());

    // Only a build turns the stored placeholder into the program's icon.
    forms::dispatch([] { brindlemoor::RebuildBoard(); });
    EXPECT_EQ(board().Command[3]->picture(), kIcon);
    EXPECT_EQ(board().Command[40]->picture(), kIcon);
}

TEST_F(RemovePicture, AGameWithoutAPictureOfItsOwnLosesTheProgramsIconUntilTheNextBuild) {
    removeFrom("Chess");
    EXPECT_EQ(board().Command[2]->picture(), "");
    EXPECT_EQ(picture(2), "Picture2");
    forms::dispatch([] { brindlemoor::RebuildBoard(); });
    EXPECT_EQ(board().Command[2]->picture(), kIcon);
}

TEST_F(RemovePicture, ANameOnlyAlmostStoredChangesNothingAndCloses) {
    // Four near misses: the wrong case, a trailing space, an unknown name and the empty name.
    // SCOPED_TRACE puts the quoted name on any failure.
    for (const char* name : {"maze", "Maze ", "Tetris", ""}) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        removeFrom(name);
        EXPECT_FALSE(dialog().isLoaded());
        EXPECT_EQ(picture(3), kMazeIcon);
        EXPECT_EQ(board().Command[3]->picture(), kMazeIcon);
    }
}

TEST_F(RemovePicture, AFreeSlotsPlaceholderPicksThatSlot) {
    WriteSetting("Command5", "Picture", kMazeIcon);
    // A free slot is picked by its section name, so slot 5's picture goes even though no game is
    // there, and its button stays hidden.
    removeFrom("Command5");
    EXPECT_EQ(picture(5), "Picture5");
    EXPECT_FALSE(board().Command[5]->visible());
}

TEST_F(RemovePicture, TheMainWindowClosedMeanwhileIsLoadedHiddenAndLosesThePicture) {
    forms::dispatch([this] { dialog().load(); });
    // The board is unloaded while the dialog is open; OK loads it again without showing it and
    // still clears the button's picture.
    forms::dispatch([] { board().unload(); });
    forms::gesture::changeText(dialog().GameList, "Maze");
    forms::gesture::click(dialog().OK);
    ASSERT_TRUE(board().isLoaded());
    EXPECT_FALSE(board().isShown());
    EXPECT_EQ(board().Command[3]->picture(), "");
    EXPECT_EQ(picture(3), "Picture3");
}

// Both slots of the name go in one write: the second one refused, the first
// keeps its picture too, in the store and on its button.
TEST_F(RemovePicture, AStoreThatRefusesAWriteIsReportedAndNoSlotChanges) {
    home.refuseWritesOf("Command40", "Picture");
    // With the write refused, the dialog reports one error and stays shown, instead of unloading
    // as it does on success.
    removeFrom("Maze");
    EXPECT_EQ(picture(3), kMazeIcon);
    EXPECT_EQ(picture(40), kMazeIcon);
    EXPECT_EQ(board().Command[3]->picture(), kMazeIcon);
    EXPECT_EQ(rt.errorBoxes().size(), 1u);
    EXPECT_TRUE(dialog().isShown());
}

TEST_F(RemovePicture, CancelChangesNothing) {
    forms::dispatch([this] { dialog().load(); });
    forms::gesture::changeText(dialog().GameList, "Maze");
    forms::gesture::click(dialog().Cancel);
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_EQ(picture(3), kMazeIcon);
    EXPECT_EQ(board().Command[3]->picture(), kMazeIcon);
}

}  // namespace
}  // namespace systemtest
