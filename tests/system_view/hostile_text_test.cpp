// Stored names that look like markup, pictures, format strings, huge or
// broken text are shown exactly as stored (a huge one as far as a control
// can show it), through the real Qt view: the
// game's tooltip when the pointer rests on it, the status bar's hint, the
// Remove Game list, a message box and its title. Nothing is read as a picture.
// A tooltip that fits the screen stays on one line.
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QStatusBar>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QToolTip>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/brindlemoor.hpp"
#include "games/game_commands.hpp"
#include "games/add_game.hpp"
#include "games/add_game_confirm.hpp"
#include "games/input_location.hpp"
#include "games/path_filename_browse_box.hpp"
#include "games/remove_game.hpp"
#include "view/bar_views.hpp"
#include "view/dialogs.hpp"
#include "view/form_window.hpp"
#include "view_system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;

struct Hostile {
    const char* name;
    std::string text;
};

const std::string kPicture = "<img src=\"/dev/zero\">x";

const Hostile kHostile[] = {
    {"Bold", "<b>x</b>"},
    {"Picture", kPicture},
    {"Ampersands", "Tom &amp; Jerry & co"},
    {"FormatString", "%s%n%d %1 {0}"},
    {"ModifiedMark", "Save [*] me"},
    {"Huge", std::string(64 * 1024, 'W')},
    {"InvalidUtf8", "bad \xff\xfe bytes"},
    {"Nul", std::string("before\0after", 12)},
};

// A stored text as a control shows it: a control is given at most the
// first 4096 characters and "..." (the texts here longer than that are of
// one byte a character).
QString asShown(const std::string& text) {
    constexpr std::size_t kShownChars = 4096;
    if (text.size() <= kShownChars) return QString::fromStdString(text);
    return QString::fromStdString(text.substr(0, kShownChars)) + "...";
}

// What rich text would show of `html`, and whether it would load a picture.
struct Rendered {
    QString plain;
    bool picture = false;
};
Rendered render(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    Rendered r{doc.toPlainText(), false};
    for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) r.picture = true;
    return r;
}

QLabel* shownToolTip() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "qtooltip_label" && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}

class HostileView : public ViewSystemTest {
protected:
    struct Tip {
        Rendered shown;
        int lines = 0;  // the lines the tooltip takes on screen
    };
    // The pointer rests on the widget: what its tooltip shows.
    std::optional<Tip> hover(QWidget* w) {
        if (!w) return std::nullopt;
        const QPoint centre = w->rect().center();
        QMouseEvent move(QEvent::MouseMove, QPointF(centre), w->mapToGlobal(QPointF(centre)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QHelpEvent hover(QEvent::ToolTip, centre, w->mapToGlobal(centre));
        QApplication::sendEvent(w, &hover);
        settle();
        QLabel* tip = shownToolTip();
        if (!tip) return std::nullopt;
        const bool rich = tip->textFormat() == Qt::RichText ||
                          (tip->textFormat() == Qt::AutoText && Qt::mightBeRichText(tip->text()));
        // The view's word joiners are drawn as nothing.
        Tip t{rich ? render(tip->text()) : Rendered{QString(tip->text()).remove(QChar(0x2060)), false}, 0};
        const int margins = tip->contentsMargins().top() + tip->contentsMargins().bottom() + 2 * tip->margin();
        t.lines = (tip->height() - margins) / tip->fontMetrics().lineSpacing();
        QToolTip::hideText();
        return t;
    }
    std::optional<Rendered> hoverGame(int slot) {
        auto tip = hover(renderer.widget(form<brindlemoor::Brindlemoor>(), "Command", slot));
        return tip ? std::optional<Rendered>(tip->shown) : std::nullopt;
    }
};

class HostileText : public HostileView, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileText, StoredNameShownAsItStands) {
    const std::string& text = GetParam().text;
    // As it stands; a name longer than any control shows (the huge one) is
    // cut to what a control can show first, as every shown text is.
    const QString expected = asShown(text);
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    putGame(1, text);
    start();
    auto& board = form<brindlemoor::Brindlemoor>();

    const std::optional<Rendered> shown = hoverGame(1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->plain, expected);
    EXPECT_FALSE(shown->picture);

    // The status bar's hint names it.
    auto* panel = renderer.window(board)->findChild<QStatusBar*>()->findChild<QLabel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->textFormat(), Qt::PlainText);
    EXPECT_EQ(panel->text(), asShown("Play " + text));

    // So does the Remove Game list.
    forms::dispatch([] {
        brindlemoor::BeginRemoveGame();
        form<brindlemoor::Remove_Game>().load();
    });
    settle();
    auto* list = widget<QComboBox>(form<brindlemoor::Remove_Game>(), "Response");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->itemText(0), expected);
}

TEST_P(HostileText, MessageBoxShowsTextAndTitleAsTheyStand) {
    const std::string& text = GetParam().text;
    view::MessageBoxParts parts = view::makeMessageBox(text, 0, text, nullptr);
    parts.box->winId();  // the title reaches the window
    auto* label = parts.box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // Whole in the box; or, too long for the screen, whole in its details,
    // the box showing the beginning.
    const QString whole = QString::fromStdString(text);
    if (parts.box->detailedText().isEmpty()) {
        EXPECT_EQ(label->text(), whole);
    } else {
        EXPECT_EQ(parts.box->detailedText(), whole);
        EXPECT_TRUE(whole.startsWith(label->text().section('\n', 0, 0)));
    }
    EXPECT_EQ(parts.box->windowHandle()->title(), QString::fromStdString(text));
}

// A name typed into New Game is shown as typed in its confirmation (once
// stored, it is shown as the stored names above).
TEST_F(HostileView, TypedNameShownAsTyped) {
    const std::string typed = "<b>x</b> <img src=\"/dev/zero\">y";
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    start();
    forms::dispatch([] {
        brindlemoor::BeginAddGame();
        form<brindlemoor::AddGame>().load();
    });
    settle();
    type(form<brindlemoor::AddGame>(), "GameResponse", typed);
    click(form<brindlemoor::AddGame>(), "OK");
    type(form<brindlemoor::Input_Location>(), "GameLocation", "c:\\games\\maze.sh");
    click(form<brindlemoor::Input_Location>(), "OK");
    auto* added = widget<QLabel>(form<brindlemoor::AddGameConfirm>(), "AddedGame");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->textFormat(), Qt::PlainText);
    EXPECT_EQ(added->text(), QString::fromStdString(typed));
    EXPECT_EQ(brindlemoor::ReadSetting("Command1", "Caption", ""), typed);
}

// A file name holding a line break is one row of the browse window's file
// list, the break shown by a visible mark.
TEST_F(ViewSystemTest, AFileNameWithALineBreakIsOneRow) {
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    std::filesystem::create_directories(home.driveC() / "games");
    std::ofstream(home.driveC() / "games" / "two\nlines.exe") << "x";
    std::ofstream(home.driveC() / "games" / "plain.exe") << "x";
    start();
    forms::dispatch([] {
        auto& browse = form<brindlemoor::PathFilenameBrowseBox>();
        browse.load();
        browse.FileListBox->setPath("c:\\games");
    });
    settle();
    auto* list = widget<QListWidget>(form<brindlemoor::PathFilenameBrowseBox>(), "FileListBox");
    ASSERT_NE(list, nullptr);
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    EXPECT_EQ(rows, (QStringList{"plain.exe", QString("two") + QChar(0x240A) + "lines.exe"}));
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileText, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

// A tooltip that fits the screen is one line, a stored name's as the
// toolbar's: Qt wraps a short tooltip it takes for rich text.
struct OneLineTip {
    const char* name;
    std::string gameName;  // the game button's tooltip; empty: the toolbar button's
    int toolbarButton;
    const char* text;
};

const OneLineTip kOneLineTips[] = {
    {"change_path", "", 10, "Change Path/Filename"},
    {"to_shell", "", 14, "To Brindlemoor Shell"},
    {"task_manager", "", 52, "Windows 95 Task Manager"},
    {"marked_up_name", "<b>Tom</b> &amp; Jerry's Great Escape", 0, "<b>Tom</b> &amp; Jerry's Great Escape"},
};

class TooltipOnOneLine : public HostileView, public ::testing::WithParamInterface<OneLineTip> {};

TEST_P(TooltipOnOneLine, WhenItFitsTheScreen) {
    const OneLineTip& c = GetParam();
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    putGame(1, c.gameName.empty() ? "Game" : c.gameName);
    start();
    auto& board = form<brindlemoor::Brindlemoor>();
    QWidget* target = renderer.widget(board, "Command", 1);
    if (c.gameName.empty()) {
        auto* bar = dynamic_cast<view::ToolbarView*>(renderer.window(board)->view("Toolbar1"));
        ASSERT_NE(bar, nullptr);
        target = bar->toolBar()->widgetForAction(bar->action(c.toolbarButton));
    }
    const auto tip = hover(target);
    ASSERT_TRUE(tip) << "no tooltip came up";
    EXPECT_EQ(tip->shown.plain.toStdString(), c.text);
    EXPECT_EQ(tip->lines, 1) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Tips, TooltipOnOneLine, ::testing::ValuesIn(kOneLineTips),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace systemtest
