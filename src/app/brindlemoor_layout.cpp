// The main window as it stands before its load step: every load starts again
// from here.
#include <string>

#include "app/brindlemoor.hpp"
#include "app/confirmation_menu.hpp"
#include "games/game_commands.hpp"
#include "platform/pictures.hpp"
#include "store/game_slot.hpp"
#include "ui/look.hpp"
#include "ui/registration.hpp"

namespace brindlemoor {

namespace {

constexpr forms::Color kNavy = 0x00800000;
constexpr forms::Color kLightGrey = 0x00C0C0C0;

// Button N stands in column (N-1) div 7, row (N-1) mod 7: the numbers run
// down the columns.
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 855;
// Columns stand 1320 apart and rows 960, leaving 105 between buttons of 1215 by 855, and the first
// row starts at 720, below the 660-high toolbar. Button 9: (9-1) div 7 = 1, so left 1320; (9-1)
// mod 7 = 1, so top 1680. Button 63 gets left 10560 and top 6480, the foot of the ninth column.
constexpr int buttonLeft(int n) { return 1320 * ((n - 1) / 7); }
constexpr int buttonTop(int n) { return 720 + 960 * ((n - 1) % 7); }

// Tab order: Command2 to Command51, the status bar, Command52 to Command63,
// the toolbar, Command1 last, so the focus goes to Command1 only when no
// other button is there to take it.
constexpr int buttonTabIndex(int n) {
    // Worked through: button 2 gets 0, button 51 gets 49, the status bar 50, button 52 gets 51,
    // button 63 gets 62, the toolbar 63 and button 1 gets 64, so each index from 0 to 64 is taken
    // exactly once.
    if (n == 1) return 64;
    if (n <= 51) return n - 2;
    return n - 1;
}
constexpr int kStatusBarTabIndex = 50;
constexpr int kToolbarTabIndex = 63;

// One toolbar button: its command (which holds the key) and its looks.
// Null: a separator.
struct ToolRow {
    // On a separator row every other field is null or zero too; only the command is tested.
    const Command* command;
    int image;
    const char* toolTip;
    const char* description;
};

// The order of these rows, separators included, fixes the toolbar button indices that
// game_commands.cpp switches by number (New Game 1, Load Picture 4, Change Path 10), so adding or
// moving a row here shifts them. The image is a position in ImageList1, counted from 1.
const ToolRow kToolbar[] = {
    {&commands::NewGame, 1, "New Game", "Adds a Game to Brindlemoor"},
    {&commands::RemoveGame, 2, "Remove Game", "Removes a Game from the Brindlemoor"},
    {nullptr, 0, nullptr, nullptr},
    {&commands::LoadPicture, 3, "Load Picture", "Loads a Icon or Picture on a Game Button"},
    {&commands::RemovePicture, 2, "Remove Picture", "Removes a Icon or Picture from a Game Button"},
    {nullptr, 0, nullptr, nullptr},
    {&commands::ChangeFont, 4, "Change Font", "Changes the Font of a Game Button"},
    {&commands::BackgroundColor, 5, "Background Color", "Changes the Background Color of a Game Button"},
    {nullptr, 0, nullptr, nullptr},
    {&commands::ChangePathFilename, 6, "Change Path/Filename", "Changes the Path/Filename of the appropriate game"},
    {nullptr, 0, nullptr, nullptr},
    {&commands::BatchFileCreationUtility, 7, "Create Batch File", "Creates a Batch File (.BAT) automatically"},
    {nullptr, 0, nullptr, nullptr},
    {&commands::ToBrindlemoorShell, 8, "To Brindlemoor Shell", "Reboots the system to a Brindlemoor only Desktop"},
    {&commands::BacktoWindows95, 9, "Back to Windows 95",
     "Reboots the system from the Brindlemoor shell back to Windows 95 (Original Configuration)"},
};
constexpr int kLongGap = 36;  // separators 16 to 51 push the last two buttons right
// After the 15 rows above and the 36-separator gap, Task Manager lands at button index 52 and Exit
// at 53.
const ToolRow kToolbarEnd[] = {
    {&commands::TaskManager, 9, "Windows 95 Task Manager", "Execute Windows 95 Task Manager"},
    {&commands::Exit, 10, "Exit", "Exit Brindlemoor"},
};

// A command's menu item runs the command.
template <class Menu>
forms::Row<forms::MenuItem> place(Menu& menu, const forms::Ctl<forms::MenuItem>& item, std::string caption,
                                  const Command& command) {
    // The click keeps a reference to the command rather than a copy, so the command must outlive
    // the menu item.
    return menu.item(item, std::move(caption)).onClick([&command] { command.run(); });
}

}  // namespace

Brindlemoor::Brindlemoor() : forms::Form("Brindlemoor") {}

// The window is built in a fixed order: window, handlers, menus, image list, toolbar, game
// buttons, status bar. ImageList1 is filled before the toolbar, which takes its images through the
// list's name.
void Brindlemoor::layout(forms::Layout& l) {
    l.window()
        .caption("Brindlemoor")
        .border(forms::BorderStyle::Sizable)
        .state(forms::WindowState::Maximized)
        .bounds(2565, 1470, 8880, 6510)
        .backColor(kNavy)
        .icon(platform::resource::programIcon)
        .picture(platform::resource::programIcon)
        .font("Times New Roman", 8.25);

    // The form itself gets the focus only while no game button can take it.
    l.on(forms::Event::GotFocus, RefreshGameCommands);
    l.on(forms::Event::MouseMove, &Brindlemoor::ClearPlayHint);
    l.on(forms::Event::MouseUp, &Brindlemoor::ShowOptionsPopup);

    auto file = l.menu(mnuFile, "&File");
    place(file, mnuAddGame, "&New Game", commands::NewGame).shortcut("Ctrl+N");
    place(file, mnuRemoveGame, "&Remove Game", commands::RemoveGame).shortcut("Ctrl+R");
    place(file, mnuExit, "E&xit", commands::Exit);

    auto view = l.menu(mnuView, "&View");
    auto confirmations = view.item(mnuConfirmationWindows, "Confirmation Windows");
    // One check item per registered confirmation window, in registration order.
    AddConfirmationItems(confirmations);
    place(view, mnuLoadTrayIcononStartup, "&Load Tray Icon on Startup", commands::LoadTrayIconOnStartup)
        .checked(true);

    auto options = l.menu(mnuOptions, "&Options");
    place(options, mnuLoadPicture, "&Load Picture...", commands::LoadPicture).shortcut("Ctrl+P");
    place(options, mnuRemovePicture, "&Remove Picture", commands::RemovePicture).shortcut("Ctrl+E");
    options.separator("mnuOptionsSep1");
    place(options, mnuFont, "&Font...", commands::ChangeFont).shortcut("Ctrl+F");
    place(options, mnuColor, "&Background Color...", commands::BackgroundColor).shortcut("Ctrl+C");
    options.separator("mnuOptionsSep2");
    place(options, mnuChangePathFilename, "&Change Path/Filename...", commands::ChangePathFilename)
        .shortcut("Ctrl+H");
    options.separator("mnuOptionsSep3");
    place(options, mnuTaskManager, "&Open Windows 95 Task Manager", commands::TaskManager).shortcut("Ctrl+O");
    // Restart is only a submenu: it has no command of its own, and its two items carry the shell
    // switches.
    auto restart = options.item(mnuRestart, "Restart");
    place(restart, mnuBrindlemoorShell, "To Brindlemoor Shell...", commands::ToBrindlemoorShell);
    place(restart, mnuWindows95, "Back to Windows 95...", commands::BacktoWindows95);

    auto tools = l.menu(mnuTools, "&Tools");
    place(tools, mnuBatchFileCreationUtility, "&Batch File Creation Utility", commands::BatchFileCreationUtility)
        .shortcut("F3");

    auto help = l.menu(mnuHelp, "&Help");
    place(help, mnuGameHelp, "Brindlemoor &Help", commands::GameHelp).shortcut("F1");
    place(help, mnuContactingtheAuthor, "How to &Contact the Author", commands::ContactingtheAuthor);
    help.separator("mnuHelpSep1");
    place(help, mnuLicenseAgreement, "&License Agreement", commands::LicenseAgreement);
    help.separator("mnuHelpSep2");
    place(help, mnuAboutBrindlemoor, "&About Brindlemoor", commands::AboutBrindlemoor);

    auto images = l.add(ImageList1).maskColor(kLightGrey);
    // Pixels of the mask colour are drawn transparent; these ten images are the numbers that
    // ToolRow.image refers to.
    for (int i = 1; i <= 10; ++i) images.image(platform::resource::toolbarImage(i));

    // With tabStop off, Tab never lands on the toolbar; its tab index only holds its place in the
    // order above.
    auto toolbar = l.add(Toolbar1)
                       .align(forms::Align::Top)
                       .bounds(0, 0, 8880, 660)
                       .tabIndex(kToolbarTabIndex)
                       .tabStop(false)
                       .imageList(ImageList1.name())
                       .onButtonClick(&Brindlemoor::Toolbar1_ButtonClick);
    auto addTools = [&](const auto& rows) {
        for (const ToolRow& r : rows) {
            if (r.command) toolbar.button(r.command->toolKey(), r.image, r.toolTip, r.description);
            else toolbar.separators(1);
        }
    };
    addTools(kToolbar);
    toolbar.separators(kLongGap);
    addTools(kToolbarEnd);

    // Each button starts with its slot's section name as caption and the program icon as picture,
    // and onLoad's board build then reads captions, fonts and colours for the slots. Command_Click
    // and ShowPlayHint receive n as the button's index.
    for (int n = 1; n <= kSlotCount; ++n) {
        l.add(Command, n)
            .caption(SlotSection(n))
            .bounds(buttonLeft(n), buttonTop(n), kButtonWidth, kButtonHeight)
            .style(forms::ButtonStyle::Graphical)
            .picture(platform::resource::programIcon)
            .backColor(look::kWhite)
            .font("MS Sans Serif", 8.25)
            .tabIndex(buttonTabIndex(n))
            .onClick(&Brindlemoor::Command_Click)
            .onMouseMove(&Brindlemoor::ShowPlayHint);
    }

    // Its top, 6510 - 255 = 6255, sets it at the bottom of the window's 6510-high design bounds.
    l.add(StatusBar1)
        .align(forms::Align::Bottom)
        .bounds(0, 6510 - 255, 8880, 255)
        .font("MS Sans Serif", 8.25)
        .tabIndex(kStatusBarTabIndex)
        .tabStop(false)
        .panel(forms::PanelStyle::Text, 8200, "Tressick Status")
        .panel(forms::PanelStyle::Date, 1930, "Today's Date")
        .panel(forms::PanelStyle::Time, 1930, "Current Time");

    // The common dialog and the tray icon take no place on the board, so they are added without
    // bounds.
    l.add(CommonDialog1);
    l.add(qorSysTray1);
}

}  // namespace brindlemoor
