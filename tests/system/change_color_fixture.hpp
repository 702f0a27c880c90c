#pragma once
// The colour dialog over a board of three games, two of them of one name,
// with picture files on drive c: a bitmap for the board, another one stored
// as the board's picture before, and a file that is no picture.
#include <filesystem>
#include <fstream>
#include <string>

#include "appearance/apply_message.hpp"
#include "appearance/change_color.hpp"
#include "support/picture_files.hpp"
#include "system_fixture.hpp"
#include "ui/board.hpp"

namespace systemtest {

inline constexpr forms::Color kRed = 0x000000FF;
inline constexpr forms::Color kGreen = 0x0000FF00;
inline constexpr forms::Color kBlue = 0x00FF0000;
inline constexpr forms::Color kWhiteColor = 0x00FFFFFF;

inline constexpr const char* kSky = "c:\\pics\\sky.bmp";
inline constexpr const char* kOld = "c:\\pics\\old.bmp";
inline constexpr const char* kNotes = "c:\\pics\\notes.bmp";

class ColorDialogTest : public SystemTest {
public:
    // Options, Background Color...
    static void open() { forms::gesture::clickMenu(board().mnuColor); }
    // A button as the user reaches it: its tab brought forward first.
    static void press(const std::string& button) {
        if (button == "AddImage" || button == "RemoveImage" || button == "ChngeColor")
            forms::gesture::selectTab(dialog().SSTab1, 0);
        else if (button == "ChangeColor") forms::gesture::selectTab(dialog().SSTab1, 1);
        forms::gesture::click(dialog(), button);
    }
    static void chooseGame(const std::string& name) {
        forms::gesture::selectTab(dialog().SSTab1, 1);
        forms::gesture::changeText(dialog().GameColorResponse, name);
    }
    static brindlemoor::BrindlemoorGameButtonChangeColor& dialog() {
        return brindlemoor::form<brindlemoor::BrindlemoorGameButtonChangeColor>();
    }

protected:
    void SetUp() override {
        firstRunDone();
        putGame(1, "Chess", "chess");
        putGame(3, "Maze", "maze");
        putGame(7, "Maze", "maze2");
        const std::filesystem::path pics = home.driveC() / "pics";
        std::filesystem::create_directories(pics);
        testsupport::writeBitmapFile(pics / "sky.bmp", 40, 30, Qt::cyan);
        testsupport::writeBitmapFile(pics / "old.bmp", 20, 20, Qt::gray);
        std::ofstream(pics / "notes.bmp") << "not a picture\n";
        forms::dispatch([] { brindlemoor::ShowBoard(); });
    }

    static brindlemoor::ApplyMessage& reminder() { return brindlemoor::form<brindlemoor::ApplyMessage>(); }
    static bool applyOffered() { return dialog().Apply->enabled(); }

    static std::string stored(const std::string& section, const std::string& key) {
        return brindlemoor::ReadSetting(section, key, "<absent>");
    }
    static std::string pendingStored() { return stored("BackgroundColor", "Image/Color"); }
    static std::string slotColor(int slot) { return stored(brindlemoor::SlotSection(slot), "BackgroundColor"); }
    // The board's picture and colour, as stored.
    static std::string windowPicture() { return stored("Brindlemoor", "Picture"); }
    static std::string windowColor() { return stored("Brindlemoor", "BackgroundColor"); }
};

}  // namespace systemtest
