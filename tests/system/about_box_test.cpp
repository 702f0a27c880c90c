// The about box: one window however often it is asked for, closed by OK or
// its close box, and left alone by what happens to the board.
#include <algorithm>
#include <functional>
#include <string>

#include "app/about_box.hpp"
#include "support/recording_observer.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::About_Box;
using brindlemoor::form;

About_Box& about() { return form<About_Box>(); }

class AboutBox : public SystemTest {
protected:
    // The first run is marked done and game 3 stored before the program starts, so the board is
    // built with a Maze button at slot 3; the running-game test clicks that button.
    void SetUp() override {
        firstRunDone();
        putGame(3, "Maze", "maze");
        startProgram();
    }
    void chooseAbout() { forms::gesture::clickMenu(board().mnuAboutBrindlemoor); }
};

TEST_F(AboutBox, OpensWithItsTitleAndTheFocusOnOk) {
    chooseAbout();
    ASSERT_TRUE(about().isShown());
    EXPECT_EQ(about().caption(), "About Tressick");
    EXPECT_EQ(about().About_Box_Title->caption(), "Brindlemoor V2.0.4");
    EXPECT_EQ(about().Application_Description->caption(),
              "Brindlemoor / Allows the user to select which game he/she would want to play");
    EXPECT_EQ(about().activeControl(), &*about().OK);
    EXPECT_EQ(about().OK->toolTipText(), "Back to Brindlemoor");
    EXPECT_EQ(forms::activeForm(), &about());
}

TEST_F(AboutBox, ChosenAgainStaysOneWindowWhereItIs) {
    chooseAbout();
    // Moving the window and then activating the board sets up the second choice. If that choice
    // reloaded or re-placed the window, it would show in the log or in the position.
    about().move(100, 200, 6030, 4485);
    forms::gesture::activate(board());
    // The observer is created after the first opening, so its log holds only what the second
    // choice caused.
    testsupport::RecordingObserver seen;
    chooseAbout();
    EXPECT_EQ(std::count(seen.log.begin(), seen.log.end(), "loaded About_Box"), 0);
    EXPECT_EQ(std::count(seen.log.begin(), seen.log.end(), "activated About_Box"), 0);
    EXPECT_EQ(about().props().left, 100);
    EXPECT_EQ(about().props().top, 200);
    EXPECT_TRUE(about().isShown());
}

struct CloseCase {
    const char* name;
    std::function<void()> close;
};

class AboutBoxCloses : public AboutBox, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AboutBoxCloses, AndOpensAfreshNextTime) {
    chooseAbout();
    // Changing the title shows whether a window survived the close: the next opening must show the
    // title as the form defines it again.
    about().About_Box_Title->setCaption("scribbled on");
    GetParam().close();
    EXPECT_FALSE(about().isLoaded());
    EXPECT_TRUE(board().isShown());
    chooseAbout();
    EXPECT_EQ(about().About_Box_Title->caption(), "Brindlemoor V2.0.4");
}

// Each case is named by its name field, so the test names end in Ok and CloseBox.
INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxCloses,
                         ::testing::Values(CloseCase{"Ok", [] { forms::gesture::click(about().OK); }},
                                           CloseCase{"CloseBox", [] { forms::gesture::closeBox(about()); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutBox, StaysOpenWhileAGameRunsAndTheBoardComesBack) {
    chooseAbout();
    forms::gesture::click(board().Command[3]);
    // Exactly one recorded start proves that the click on button 3 launched the game before the
    // window states are checked.
    ASSERT_EQ(rt.starts().size(), 1u);
    EXPECT_TRUE(about().isShown());
    EXPECT_TRUE(board().isShown());
}

}  // namespace
}  // namespace systemtest
