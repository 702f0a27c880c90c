// The main window as it stands before its load step: every load starts again
// from here.
#include <string>

#include "app/brindlemoor.hpp"
#include "app/confirmation_menu.hpp"
#include "app/game_commands.hpp"
#include "app/main_menu_commands.hpp"
#include "platform/pictures.hpp"
#include "store/game_slot.hpp"

namespace brindlemoor {

namespace {

constexpr forms::Color kNavy = 0x00800000;
constexpr forms::Color kWhite = 0x00FFFFFF;
constexpr forms::Color kLightGrey = 0x00C0C0C0;

// Button N stands in column (N-1) div 7, row (N-1) mod 7: the numbers run
// down the columns.
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 855;
constexpr int buttonLeft(int n) { return 1320 * ((n - 1) / 7); }
constexpr int buttonTop(int n) { return 720 + 960 * ((n - 1) % 7); }

// Tab order: Command2 to Command51, the status bar, Command52 to Command63,
// the toolbar, Command1 last, so the focus goes to Command1 only when no
// other button is there to take it.
constexpr int buttonTabIndex(int n) {
    if (n == 1) return 64;
    if (n <= 51) return n - 2;
    return n - 1;
}
constexpr int kStatusBarTabIndex = 50;
constexpr int kToolbarTabIndex = 63;

struct ToolRow {
    const char* key;  // nullptr: a separator
    int image;
    const char* toolTip;
    const char* description;
};

// Indexes count from 1 with the separators; other code addresses the
// buttons by these indexes, the click handler by their keys.
const ToolRow kToolbar[] = {
    {"NewGame", 1, "New Game", "Adds a Game to Brindlemoor"},
    {"RemoveGame", 2, "Remove Game", "Removes a Game from the Brindlemoor"},
    {nullptr, 0, nullptr, nullptr},
    {"LoadPicture", 3, "Load Picture", "Loads a Icon or Picture on a Game Button"},
    {"RemovePicture", 2, "Remove Picture", "Removes a Icon or Picture from a Game Button"},
    {nullptr, 0, nullptr, nullptr},
    {"ChangeFont", 4, "Change Font", "Changes the Font of a Game Button"},
    {"BackgroundColor", 5, "Background Color", "Changes the Background Color of a Game Button"},
    {nullptr, 0, nullptr, nullptr},
    {"ChangePath/Filename", 6, "Change Path/Filename", "Changes the Path/Filename of the appropriate game"},
    {nullptr, 0, nullptr, nullptr},
    {"BatchFileCreationUtility", 7, "Create Batch File", "Creates a Batch File (.BAT) automatically"},
    {nullptr, 0, nullptr, nullptr},
    {"ToBrindlemoorShell", 8, "To Brindlemoor Shell", "Reboots the system to a Brindlemoor only Desktop"},
    {"BacktoWindows95", 9, "Back to Windows 95",
     "Reboots the system from the Brindlemoor shell back to Windows 95 (Original Configuration)"},
};
constexpr int kLongGap = 36;  // separators 16 to 51 push the last two buttons right
const ToolRow kToolbarEnd[] = {
    {"Windows95TaskManager", 9, "Windows 95 Task Manager", "Execute Windows 95 Task Manager"},
    {"ExitBrindlemoor", 10, "Exit", "Exit Brindlemoor"},
};

}  // namespace

Brindlemoor::Brindlemoor() : forms::Form("Brindlemoor") {}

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

    // Each command item runs its command's action (BindMenuCommand), each
    // confirmation item toggles its window (BindConfirmationItem).
    auto file = l.menu("mnuFile", "&File");
    file.item("mnuAddGame", "&New Game").shortcut("Ctrl+N").with(BindMenuCommand);
    file.item("mnuRemoveGame", "&Remove Game").shortcut("Ctrl+R").with(BindMenuCommand);
    file.item("mnuExit", "E&xit").with(BindMenuCommand);

    auto view = l.menu("mnuView", "&View");
    auto confirmations = view.item("mnuConfirmationWindows", "Confirmation Windows");
    confirmations.item("mnuAddGameConfirmation", "Add Game").with(BindConfirmationItem);
    confirmations.item("mnuRemoveGameConfirmation", "Remove Game").with(BindConfirmationItem);
    confirmations.item("mnuChangePathFilenameConfirmation", "Change Path/Filename").with(BindConfirmationItem);
    confirmations.item("mnuApplyConfirmation", "Apply Changes").with(BindConfirmationItem);
    confirmations.item("mnuExecutingGamesConfirmation", "Executing Games").with(BindConfirmationItem);
    confirmations.item("mnuBrindlemoorShellConfirmation", "Brindlemoor Shell").with(BindConfirmationItem);
    confirmations.item("mnuBrindlemoorShellModeExitConfirmation", "Brindlemoor Shell Mode Exit")
        .with(BindConfirmationItem);
    confirmations.item("mnuBatchFileCreationUtilityConfirmation", "Batch File Creation").with(BindConfirmationItem);
    confirmations.item("mnuEnableTrayIconConfirmation", "Enable Tray Icon Confirmation").with(BindConfirmationItem);
    view.item("mnuLoadTrayIcononStartup", "&Load Tray Icon on Startup").checked(true).with(BindMenuCommand);

    auto options = l.menu("mnuOptions", "&Options");
    options.item("mnuLoadPicture", "&Load Picture...").shortcut("Ctrl+P").with(BindMenuCommand);
    options.item("mnuRemovePicture", "&Remove Picture").shortcut("Ctrl+E").with(BindMenuCommand);
    options.separator("mnuOptionsSep1");
    options.item("mnuFont", "&Font...").shortcut("Ctrl+F").with(BindMenuCommand);
    options.item("mnuColor", "&Background Color...").shortcut("Ctrl+C").with(BindMenuCommand);
    options.separator("mnuOptionsSep2");
    options.item("mnuChangePathFilename", "&Change Path/Filename...").shortcut("Ctrl+H").with(BindMenuCommand);
    options.separator("mnuOptionsSep3");
    options.item("mnuTaskManager", "&Open Windows 95 Task Manager").shortcut("Ctrl+O").with(BindMenuCommand);
    auto restart = options.item("mnuRestart", "Restart");
    restart.item("mnuBrindlemoorShell", "To Brindlemoor Shell...").with(BindMenuCommand);
    restart.item("mnuWindows95", "Back to Windows 95...").with(BindMenuCommand);

    auto tools = l.menu("mnuTools", "&Tools");
    tools.item("mnuBatchFileCreationUtility", "&Batch File Creation Utility").shortcut("F3").with(BindMenuCommand);

    auto help = l.menu("mnuHelp", "&Help");
    help.item("mnuGameHelp", "Brindlemoor &Help").shortcut("F1").with(BindMenuCommand);
    help.item("mnuContactingtheAuthor", "How to &Contact the Author").with(BindMenuCommand);
    help.separator("mnuHelpSep1");
    help.item("mnuLicenseAgreement", "&License Agreement").with(BindMenuCommand);
    help.separator("mnuHelpSep2");
    help.item("mnuAboutBrindlemoor", "&About Brindlemoor").with(BindMenuCommand);

    auto images = l.add<forms::ImageList>("ImageList1").maskColor(kLightGrey);
    for (int i = 1; i <= 10; ++i) images.image(platform::resource::toolbarImage(i));

    auto toolbar = l.add<forms::Toolbar>("Toolbar1")
                       .align(forms::Align::Top)
                       .bounds(0, 0, 8880, 660)
                       .tabIndex(kToolbarTabIndex)
                       .tabStop(false)
                       .imageList("ImageList1")
                       .onButtonClick(&Brindlemoor::Toolbar1_ButtonClick);
    auto addTools = [&](const auto& rows) {
        for (const ToolRow& r : rows) {
            if (r.key)
                toolbar.button(r.key, r.image, r.toolTip, r.description);
            else
                toolbar.separators(1);
        }
    };
    addTools(kToolbar);
    toolbar.separators(kLongGap);
    addTools(kToolbarEnd);

    for (int n = 1; n <= kSlotCount; ++n) {
        l.add<forms::CommandButton>("Command", n)
            .caption(SlotSection(n))
            .bounds(buttonLeft(n), buttonTop(n), kButtonWidth, kButtonHeight)
            .style(forms::ButtonStyle::Graphical)
            .picture(platform::resource::programIcon)
            .backColor(kWhite)
            .font("MS Sans Serif", 8.25)
            .tabIndex(buttonTabIndex(n))
            .onClick(&Brindlemoor::Command_Click)
            .onMouseMove(&Brindlemoor::ShowPlayHint);
    }

    l.add<forms::StatusBar>("StatusBar1")
        .align(forms::Align::Bottom)
        .bounds(0, 6510 - 255, 8880, 255)
        .font("MS Sans Serif", 8.25)
        .tabIndex(kStatusBarTabIndex)
        .tabStop(false)
        .panel(forms::PanelStyle::Text, 8200, "Tressick Status")
        .panel(forms::PanelStyle::Date, 1930, "Today's Date")
        .panel(forms::PanelStyle::Time, 1930, "Current Time");

    l.add<forms::CommonDialog>("CommonDialog1");
    l.add<forms::TrayIcon>("qorSysTray1");
}

}  // namespace brindlemoor
