// Pictures of sample windows, checked for their sizes and colours and
// written to the build folder for a person to look at (view_board.png,
// view_dialog.png).
#include <QImage>
#include <QPixmap>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/pictures.hpp"
#include "view_fixture.hpp"

namespace viewtest {
namespace {

using forms::Layout;

// Builds the main board in twips: a navy window with menus, a ten-image toolbar, a seven-row grid
// of 63 graphical command buttons of which only the first 12 show, and a three-panel status bar.
void boardLayout(TestForm&, Layout& l) {
    l.window()
        .caption("Brindlemoor")
        .bounds(0, 0, 11775, 7590)
        .backColor(forms::rgb(0, 0, 128))
        .picture(platform::resource::programIcon)
        .font("Times New Roman", 8.25);
    auto file = l.menu("mnuFile", "&File");
    file.item("mnuAddGame", "&New Game").shortcut("Ctrl+N");
    l.menu("mnuView", "&View");
    l.menu("mnuOptions", "&Options");
    l.menu("mnuTools", "&Tools");
    l.menu("mnuHelp", "&Help");
    auto images = l.add<forms::ImageList>("ImageList1").maskColor(forms::rgb(0xC0, 0xC0, 0xC0));
    // Images are added as 1 to 10 in order, so each toolbar button's number below picks the
    // picture added at that position.
    for (int i = 1; i <= 10; ++i) images.image(platform::resource::toolbarImage(i));
    auto bar = l.add<forms::Toolbar>("Toolbar1").bounds(0, 0, 11775, 660).imageList("ImageList1");
    bar.button("NewGame", 1, "New Game", "").button("RemoveGame", 2, "Remove Game", "").separators(1);
    bar.button("LoadPicture", 3, "Load Picture", "").button("RemovePicture", 2, "Remove Picture", "").separators(1);
    bar.button("ChangeFont", 4, "Change Font", "")
        .button("BackgroundColor", 5, "Background Color", "")
        .separators(1);
    bar.button("ChangePath/Filename", 6, "Change Path/Filename", "").separators(1);
    bar.button("BatchFileCreationUtility", 7, "Create Batch File", "").separators(1);
    bar.button("ToBrindlemoorShell", 8, "To Brindlemoor Shell", "").button("BacktoWindows95", 9, "Back", "");
    bar.separators(36)
        .button("Windows95TaskManager", 9, "Task Manager", "")
        .button("ExitBrindlemoor", 10, "Exit", "");
    for (int n = 1; n <= 63; ++n) {
        // Buttons fill the grid column by column, seven to a column: for n = 9, c = 1 and r = 1,
        // giving a left of 1320 and a top of 720 + 960 = 1680, with the first row starting below
        // the 660-twip toolbar.
        const int c = (n - 1) / 7;
        const int r = (n - 1) % 7;
        // Only buttons 1 to 3 get game captions, and button 2 alone gets the pale yellow face; the
        // colour checks at the end of the test rely on buttons 1 and 2 differing this way.
        l.add<forms::CommandButton>("Command", n)
            .caption(n <= 3 ? std::vector<std::string>{"Chess", "Maze", "&Solitaire"}[n - 1]
                            : "Command" + std::to_string(n))
            .style(forms::ButtonStyle::Graphical)
            .picture(platform::resource::programIcon)
            .backColor(n == 2 ? forms::rgb(255, 255, 128) : forms::rgb(255, 255, 255))
            .font("MS Sans Serif", 8.25, n == 1)
            .bounds(1320 * c, 720 + 960 * r, 1215, 855)
            .visible(n <= 12);
    }
    l.add<forms::StatusBar>("StatusBar1")
        .bounds(0, 0, 11775, 255)
        .font("MS Sans Serif", 8.25)
        .panel(forms::PanelStyle::Text, 8200, "Status", "Play Chess")
        .panel(forms::PanelStyle::Date, 1930, "Today's Date")
        .panel(forms::PanelStyle::Time, 1930, "Current Time");
}

// Builds a fixed-border dialog of 9000 by 6000 twips with labels, a text box, directory, drive and
// file lists, buttons, a combo box, a check box, and controls placed inside a frame and inside the
// first tab.
void dialogLayout(TestForm&, Layout& l) {
    l.window().caption("Open Directory\\Path\\Filename").border(forms::BorderStyle::FixedSingle).size(9000, 6000);
    l.add<forms::Label>("Search").caption("Searching Path/Filename For:").bounds(0, 120, 2175, 255);
    l.add<forms::Label>("GameName")
        .caption("Chess")
        .bounds(2280, 120, 1215, 255)
        .backColor(forms::rgb(255, 255, 255))
        .alignment(forms::Alignment::Center)
        .border(forms::ControlBorder::FixedSingle);
    l.add<forms::Label>("Path_Label")
        .caption("&Directory\\Path\\Filename:")
        .bounds(1560, 720, 1815, 255)
        .tabIndex(1);
    l.add<forms::TextBox>("Filename").text("c:\\games\\maze.exe").bounds(3480, 720, 2295, 285).tabIndex(0);
    l.add<forms::DirListBox>("DirListBox").bounds(3480, 1200, 2295, 1890).tabIndex(2);
    l.add<forms::DriveListBox>("DriveListBox").bounds(3480, 3480, 2295, 315).tabIndex(3);
    l.add<forms::FileListBox>("FileListBox").bounds(120, 1200, 3255, 2430).tabIndex(4);
    l.add<forms::CommandButton>("OK").caption("&OK").bounds(1440, 4080, 1215, 495).tabIndex(5);
    l.add<forms::CommandButton>("Cancel").caption("&Cancel").bounds(3360, 4080, 1215, 495).tabIndex(6);
    l.add<forms::ComboBox>("GameFontResponse")
        .text("Chess")
        .item("Chess")
        .bounds(6000, 120, 2800, 360)
        .font("MS Sans Serif", 9.75);
    l.add<forms::CheckBox>("ShowWindow")
        .caption("Show this window in the future")
        .value(1)
        .bounds(6000, 600, 2900, 255);
    l.add<forms::Frame>("Frame1").caption("Options").bounds(6000, 960, 2800, 1200);
    l.add<forms::Label>("Inside")
        .caption("A long label that wraps within its width")
        .bounds(120, 300, 2500, 600)
        .inside("Frame1");
    l.add<forms::Image>("Image1").picture(platform::resource::splashLogo).bounds(6000, 2280, 480, 480);
    l.add<forms::ProgressBar>("Progress").range(0, 9).bounds(6600, 2400, 2200, 255).with([](forms::ProgressBar& p) {
        p.setValue(4);
    });
    l.add<forms::TabControl>("SSTab1")
        .tab("Brindlemoor Color")
        .tab("Game Button Color")
        .bounds(120, 4680, 6285, 1200);
    l.add<forms::CommandButton>("AddImage")
        .caption("&Add Image...")
        .bounds(1920, 600, 1335, 495)
        .inside("SSTab1", 0);
    // The white line runs at 4620, just above the tab control's top edge at 4680.
    l.add<forms::Line>("Line1").ends(240, 4620, 8760, 4620).foreColor(forms::rgb(255, 255, 255));
}

// Grabs the widget as drawn and saves it as a PNG under BM_TEST_OUTPUT_DIR; a failed ASSERT ends
// only this helper, so the calling test still runs its later checks.
void writeShot(QWidget* w, const char* file) {
    const std::filesystem::path path = std::filesystem::path(BM_TEST_OUTPUT_DIR) / file;
    const QImage shot = w->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(shot.save(QString::fromStdString(path.string())));
}

TEST_F(ViewTest, PicturesOfSampleWindows) {
    // The folders and files the dialog's lists are pointed at are made under the home's drive C
    // before either form is shown, so the lists have entries to draw.
    std::filesystem::create_directories(home.driveC() / "games" / "maze");
    std::filesystem::create_directories(home.driveC() / "games" / "chess");
    TestForm board("Brindlemoor", boardLayout);
    TestForm dialog("Browse", dialogLayout, [](TestForm& f) {
        f.control<forms::DirListBox>("DirListBox").setPath("c:\\games");
        f.control<forms::FileListBox>("FileListBox").setPath("c:\\windows");
    });
    std::filesystem::create_directories(home.driveC() / "windows");
    for (const char* name : {"system.ini", "taskman.exe", "win.ini"})
        std::ofstream(home.driveC() / "windows" / name) << "x";
    showForm(board);
    showForm(dialog);
    writeShot(window(board), "view_board.png");
    writeShot(window(dialog), "view_dialog.png");

    // What the pictures must show: the windows at their sizes in twips,
    // the board's own colour on its bare surface, each button's face in
    // its colour, the white name label of the dialog.
    EXPECT_EQ(window(dialog)->size(), QSize(600, 400));
    // Sizes come out at 15 twips per pixel: the dialog's 9000 by 6000 gives 600 by 400, and the
    // board's 11775 by 7590 gives a client area of 785 by 506.
    QWidget* client = window(board)->clientArea();
    EXPECT_EQ(client->size(), QSize(785, 506));
    // With a 785 by 506 client this samples (745, 253); only buttons in columns 0 and 1 are
    // visible, and column 1 ends at 2535 twips, about 169 pixels, so the point falls on bare
    // background.
    const QPoint bare(client->width() - 40, client->height() / 2);
    // Checked first, so that the colour test below reads the form's own surface and not a control
    // that has been moved there.
    ASSERT_EQ(client->childAt(bare), nullptr);
    EXPECT_EQ(client->grab().toImage().pixelColor(bare), QColor(0, 0, 128));
    // Samples four pixels in from the left edge, halfway down, to read the face colour away from
    // the caption.
    const auto faceColor = [](QWidget* w) { return w->grab().toImage().pixelColor(4, w->height() / 2); };
    EXPECT_EQ(faceColor(widget(board, "Command", 1)), QColor(255, 255, 255));
    EXPECT_EQ(faceColor(widget(board, "Command", 2)), QColor(255, 255, 128));
    EXPECT_EQ(faceColor(widget(dialog, "GameName")), QColor(255, 255, 255));
}

}  // namespace
}  // namespace viewtest
