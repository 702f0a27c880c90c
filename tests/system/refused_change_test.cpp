// Every change a user makes through a dialog, with the store refusing it
// (another program holding it, or the disk refusing the change's last key):
// nothing of it is stored, nothing on the screen shows it or announces it,
// the refusal is said once and the dialog stays; once the other program has
// let go, the same click goes through.
#include <sqlite3.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "appearance/apply_message.hpp"
#include "appearance/change_color.hpp"
#include "appearance/remove_picture.hpp"
#include "games/add_game.hpp"
#include "games/input_location.hpp"
#include "games/remove_game.hpp"
#include "paths/change_path_filename.hpp"
#include "support/picture_files.hpp"
#include "support/recording_observer.hpp"
#include "system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::WriteSetting;
using testsupport::StoreRefusal;

constexpr const char* kSky = "c:\\pics\\sky.bmp";
constexpr const char* kMazeIcon = "c:\\pics\\maze.ico";

class RefusedChangeTest : public SystemTest {
protected:
    void SetUp() override {
        firstRunDone();
        const std::filesystem::path pics = home.driveC() / "pics";
        std::filesystem::create_directories(pics);
        testsupport::writeBitmapFile(pics / "sky.bmp", 40, 30, Qt::cyan);
        testsupport::writeIconFile(pics / "maze.ico", {{32, Qt::red}});
        putGame(1, "Chess", "chess");
        for (int slot : {3, 7}) {
            putGame(slot, "Maze", "maze");
            WriteSetting(brindlemoor::SlotSection(slot), "Picture", kMazeIcon);
        }
        forms::dispatch([] { brindlemoor::ShowBoard(); });
    }

    // Every stored value but the mark of the program's own next unload,
    // which is no change of the user's (a switched-off notice writes it
    // before it rebuilds the board).
    std::map<std::string, std::string> stored() const {
        sqlite3* db = nullptr;
        std::map<std::string, std::string> rows;
        sqlite3_open_v2(home.settingsFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT section, key, value FROM setting WHERE section <> 'BrindlemoorMonitor'", -1,
                           &query, nullptr);
        while (sqlite3_step(query) == SQLITE_ROW) {
            const auto text = [&](int i) {
                return std::string(reinterpret_cast<const char*>(sqlite3_column_text(query, i)));
            };
            rows[text(0) + "/" + text(1)] = text(2);
        }
        sqlite3_finalize(query);
        sqlite3_close(db);
        EXPECT_FALSE(rows.empty()) << "the store could not be read";
        return rows;
    }

    // What the user sees: the windows on the screen and the board's looks.
    static std::string screen() {
        std::ostringstream s;
        for (forms::Form* f : forms::allForms())
            if (f->isShown()) s << "window " << f->name() << "\n";
        if (!board().isLoaded()) return s.str();
        s << "board " << board().picture() << " " << board().backColor() << "\n";
        for (int n = 1; n <= brindlemoor::kSlotCount; ++n) {
            const forms::CommandButton& b = *board().Command[n];
            s << n << (b.visible() ? " shown " : " hidden ") << b.caption() << " " << b.backColor() << " "
              << b.picture() << "\n";
        }
        return s.str();
    }

    // What the user saw come and go meanwhile: a window shown (even if gone
    // again by the end) or the board taken down or built again.
    static std::vector<std::string> shownOrRebuilt(const std::vector<std::string>& log) {
        std::vector<std::string> seen;
        for (const std::string& line : log)
            if (line.starts_with("shown ") || line == "loaded Brindlemoor" || line == "unloaded Brindlemoor")
                seen.push_back(line);
        return seen;
    }
};

// One change: the dialog opened and filled in, then the click that stores
// it, and the key the disk refuses (the last the change writes, so that a
// change stored in parts would show).
struct Change {
    const char* name;
    std::function<void(testsupport::ScriptedRuntime&)> prepare;
    std::function<void()> click;
    const char* section;
    const char* key;
};

auto& colorDialog() { return form<brindlemoor::BrindlemoorGameButtonChangeColor>(); }

void openColorDialog() { forms::gesture::clickMenu(systemtest::boardItem("mnuColor")); }

// The colour dialog's three kinds of change, each taken by Apply or by OK.
std::function<void(testsupport::ScriptedRuntime&)> buttonColor() {
    return [](auto& rt) {
        openColorDialog();
        forms::gesture::selectTab(colorDialog().SSTab1, 1);
        forms::gesture::changeText(colorDialog().GameColorResponse, "Maze");
        rt.chooseColor(0x0000FF00);
        rt.chooseColor(0x0000FF00);
        forms::gesture::click(colorDialog().ChangeColor);
    };
}
std::function<void(testsupport::ScriptedRuntime&)> boardColor() {
    return [](auto& rt) {
        openColorDialog();
        rt.chooseColor(0x000000FF);
        forms::gesture::click(colorDialog().ChngeColor);
    };
}
std::function<void(testsupport::ScriptedRuntime&)> addImage() {
    return [](auto& rt) {
        openColorDialog();
        rt.chooseFile(kSky);
        forms::gesture::click(colorDialog().AddImage);
    };
}
void apply() { forms::gesture::click(colorDialog().Apply); }
void colorOk() { forms::gesture::click(colorDialog().OK); }

template <class Dialog>
void openDialog() {
    forms::dispatch([] { form<Dialog>().load(); });
}

const Change kChanges[] = {
    {"RemoveGame",
     [](auto&) {
    openDialog<brindlemoor::Remove_Game>();
    forms::gesture::changeText(form<brindlemoor::Remove_Game>().Response, "Maze");
}, [] { forms::gesture::click(form<brindlemoor::Remove_Game>().OK); }, "Command7", "Picture"},
    {"RemoveGameNoticeSwitchedOff",
     [](auto&) {
    WriteSetting("RemoveGameConfirm", "ShowWindow", "0");
    openDialog<brindlemoor::Remove_Game>();
    forms::gesture::changeText(form<brindlemoor::Remove_Game>().Response, "Maze");
}, [] { forms::gesture::click(form<brindlemoor::Remove_Game>().OK); }, "Command7", "Picture"},
    {"ChangePath",
     [](auto&) {
    openDialog<brindlemoor::ChangePathFilename>();
    forms::gesture::changeText(form<brindlemoor::ChangePathFilename>().GameName, "Maze");
    forms::gesture::changeText(form<brindlemoor::ChangePathFilename>().PathFilename, "c:\\new\\maze.exe");
}, [] { forms::gesture::click(form<brindlemoor::ChangePathFilename>().OK); }, "Command7", "Path"},
    {"AddGameName",
     [](auto&) {
    openDialog<brindlemoor::AddGame>();
    forms::gesture::changeText(form<brindlemoor::AddGame>().GameResponse, "Quest");
}, [] { forms::gesture::click(form<brindlemoor::AddGame>().OK); }, "Command2", "Caption"},
    {"AddGameLocation",
     [](auto&) {
    openDialog<brindlemoor::AddGame>();
    forms::gesture::changeText(form<brindlemoor::AddGame>().GameResponse, "Quest");
    forms::gesture::click(form<brindlemoor::AddGame>().OK);
    forms::gesture::changeText(form<brindlemoor::Input_Location>().GameLocation, "c:\\quest.exe");
}, [] { forms::gesture::click(form<brindlemoor::Input_Location>().OK); }, "Command2", "Path"},
    {"ButtonColorApply", buttonColor(), apply, "Command7", "BackgroundColor"},
    {"ButtonColorOk", buttonColor(), colorOk, "BackgroundColor", "Image/Color"},
    {"BoardColorApply", boardColor(), apply, "Brindlemoor", "BackgroundColor"},
    {"BoardColorOk", boardColor(), colorOk, "BackgroundColor", "Image/Color"},
    {"AddImageApply", addImage(), apply, "Brindlemoor", "Picture"},
    {"AddImageOk", addImage(), colorOk, "BackgroundColor", "Image/Color"},
    {"RemovePicture",
     [](auto&) {
    openDialog<brindlemoor::Remove_Picture>();
    forms::gesture::changeText(form<brindlemoor::Remove_Picture>().GameList, "Maze");
}, [] { forms::gesture::click(form<brindlemoor::Remove_Picture>().OK); }, "Command7", "Picture"},
};

class RefusedChange : public RefusedChangeTest,
                      public ::testing::WithParamInterface<std::tuple<Change, StoreRefusal>> {};

TEST_P(RefusedChange, ShowsNothingSaysWhyAndGoesThroughOnceTheStoreIsFree) {
    const auto& [change, how] = GetParam();
    change.prepare(rt);
    ASSERT_TRUE(rt.errorBoxes().empty()) << rt.errorBoxes()[0].text;
    const auto storedBefore = stored();
    const std::string seenBefore = screen();
    {
        testsupport::RefusedStore refused(how, home, change.section, change.key);
        testsupport::RecordingObserver during;
        change.click();
        EXPECT_EQ(shownOrRebuilt(during.log), std::vector<std::string>());
        ASSERT_EQ(rt.errorBoxes().size(), 1u);
        EXPECT_TRUE(refused.said(rt.errorBoxes()[0].text));
        EXPECT_EQ(stored(), storedBefore);
        EXPECT_EQ(screen(), seenBefore);
        if (how == StoreRefusal::WriteRefused) return;  // that key stays refused
    }
    change.click();
    EXPECT_EQ(rt.errorBoxes().size(), 1u);
    EXPECT_NE(stored(), storedBefore);
    EXPECT_NE(screen(), seenBefore);
}

INSTANTIATE_TEST_SUITE_P(Changes, RefusedChange,
                         ::testing::Combine(::testing::ValuesIn(kChanges),
                                            ::testing::Values(StoreRefusal::HeldByAnotherProgram,
                                                              StoreRefusal::WriteRefused)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    testsupport::storeRefusalName({std::get<1>(info.param), info.index});
                         });

// The colour dialog reads the store only as it opens: held, it opens whole,
// its list filled and its reminder over it, and nothing is said.
TEST_F(RefusedChangeTest, TheColorDialogOpensWholeWhileAnotherProgramHoldsTheStore) {
    WriteSetting("ApplyConfirm", "ShowWindow", "abc");  // a flag the reminder would mend
    testsupport::OtherProgramHoldsTheStore other(home);
    openColorDialog();
    ASSERT_TRUE(colorDialog().isShown());
    EXPECT_EQ(colorDialog().GameColorResponse->listCount(), 3);
    EXPECT_TRUE(form<brindlemoor::ApplyMessage>().isShown());
    EXPECT_TRUE(rt.boxes().empty()) << rt.boxes()[0].text;
}

}  // namespace
}  // namespace systemtest
