// The shapes of the main window: a menu bar with shortcuts, a toolbar with
// images from an image list, a status bar with text, date and time panels,
// and a pop-up menu.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "platform/pictures.hpp"
#include "view/bar_views.hpp"
#include "view/host_look.hpp"
#include "view/menus.hpp"
#include "view_fixture.hpp"

// Qt's own entry for a key that may be a shortcut (what a key press from the
// window system goes through first).
bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                  const QString& text, bool autorep, ushort count);

namespace viewtest {
namespace {

using forms::Layout;

// The form is 12000 by 8000 twips, which is 800 by 533 pixels. Each menu item records its name
// through f.note, and each toolbar click records "button " and the button's key, so tests compare
// form.events.
void boardLayout(TestForm& f, Layout& l) {
    l.window().caption("Board").bounds(0, 0, 12000, 8000);
    auto file = l.menu("mnuFile", "&File");
    file.item("mnuAddGame", "&New Game").shortcut("Ctrl+N").onClick(f.note("mnuAddGame"));
    file.separator("mnuSep1");
    file.item("mnuExit", "E&xit").onClick(f.note("mnuExit"));
    auto options = l.menu("mnuOptions", "&Options");
    options.item("mnuColor", "&Background Color...").shortcut("Ctrl+C").onClick(f.note("mnuColor"));
    // Restart has no click of its own; it holds a submenu.
    auto restart = options.item("mnuRestart", "Restart");
    restart.item("mnuShell", "To Brindlemoor Shell...").onClick(f.note("mnuShell"));
    auto tools = l.menu("mnuTools", "&Tools");
    tools.item("mnuBatch", "&Batch File Creation Utility").shortcut("F3").onClick(f.note("mnuBatch"));
    auto help = l.menu("mnuHelp", "&Help");
    help.item("mnuGameHelp", "Brindlemoor &Help").shortcut("F1").onClick(f.note("mnuGameHelp"));
    // Its two images feed the toolbar, and pixels of the grey mask colour become see-through.
    l.add<forms::ImageList>("ImageList1")
        .image(platform::resource::toolbarImage(1))
        .image(platform::resource::toolbarImage(2))
        .maskColor(forms::rgb(0xC0, 0xC0, 0xC0));
    // The number after each key picks an image from ImageList1, and Exit reuses image 2. The
    // separator takes index 3, so Exit is 4.
    l.add<forms::Toolbar>("Toolbar1")
        .bounds(0, 0, 12000, 660)
        .imageList("ImageList1")
        .button("NewGame", 1, "New Game", "Adds a Game")
        .button("RemoveGame", 2, "Remove Game", "Removes a Game")
        .separators(1)
        .button("Exit", 2, "Exit", "Exit")
        .onButtonClick([&f](forms::EventArgs& a) { f.events.push_back("button " + a.toolbarButton->key()); });
    // Panel widths are in twips; 8200 twips is 546 pixels.
    l.add<forms::StatusBar>("StatusBar1")
        .bounds(0, 0, 12000, 255)
        .panel(forms::PanelStyle::Text, 8200, "Status")
        .panel(forms::PanelStyle::Date, 1930, "Today's Date")
        .panel(forms::PanelStyle::Time, 1930, "Current Time");
    l.add<forms::CommandButton>("Command1").caption("Command1").bounds(0, 720, 1215, 855);
}

class ViewMainWindow : public ViewTest {
protected:
    // Each test starts with the board form already built and shown.
    ViewMainWindow() : form("Board", boardLayout) { showForm(form); }
    view::ToolbarView* toolbar() { return dynamic_cast<view::ToolbarView*>(window(form)->view("Toolbar1")); }
    view::StatusBarView* statusBar() { return dynamic_cast<view::StatusBarView*>(window(form)->view("StatusBar1")); }
    TestForm form;
};

TEST_F(ViewMainWindow, TheMenuBarHoldsTheMenusAndShortcutsChooseTheirItems) {
    view::FormWindow* w = window(form);
    ASSERT_NE(w->menuBar(), nullptr);
    const QList<QAction*> top = w->menuBar()->actions();
    // The four menus are File, Options, Tools and Help.
    ASSERT_EQ(top.size(), 4);
    EXPECT_EQ(top[0]->text(), "&File");
    ASSERT_NE(top[0]->menu(), nullptr);
    // New Game, the separator and Exit, so the separator is at index 1.
    EXPECT_EQ(top[0]->menu()->actions().size(), 3);
    EXPECT_TRUE(top[0]->menu()->actions()[1]->isSeparator());
    EXPECT_EQ(w->menus()->action("mnuAddGame")->shortcut(), QKeySequence("Ctrl+N"));
    ASSERT_NE(w->menus()->action("mnuRestart")->menu(), nullptr);

    // The client area starts below the menu bar and has the form's size.
    EXPECT_EQ(w->clientArea()->y(), w->menuBar()->height());
    // 12000 / 15 = 800 and 8000 / 15 = 533, with the fraction dropped.
    EXPECT_EQ(w->clientArea()->size(), QSize(800, 533));

    // Shortcuts reach only the active window, so the keys are sent only once it is active.
    w->activateWindow();
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return QApplication::activeWindow() == w; }, "the window to be active"));
    struct Key {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
    };
    for (const Key k : {Key{Qt::Key_N, Qt::ControlModifier, "n"}, Key{Qt::Key_F1, Qt::NoModifier, ""},
                        Key{Qt::Key_F3, Qt::NoModifier, ""}, Key{Qt::Key_C, Qt::ControlModifier, "c"}}) {
        // Each key goes to the focus widget, or to the window when nothing has focus, as a key
        // from the window system would.
        QObject* target = QApplication::focusWidget() ? static_cast<QObject*>(QApplication::focusWidget()) : w;
        // A true result means a shortcut took the key; the expected events follow the order of the
        // keys.
        EXPECT_TRUE(qt_sendShortcutOverrideEvent(target, 0, k.key, k.mods, k.text, false, 1)) << k.key;
    }
    EXPECT_EQ(form.events, (std::vector<std::string>{"mnuAddGame", "mnuGameHelp", "mnuBatch", "mnuColor"}));
}

TEST_F(ViewMainWindow, ChoosingAMenuItemRaisesItsClick) {
    window(form)->menus()->action("mnuShell")->trigger();
    forms::dispatch([&] { form.control("mnuExit").setEnabled(false); });
    // Both items are triggered, but only mnuShell is recorded.
    window(form)->menus()->action("mnuExit")->trigger();  // disabled: nothing
    EXPECT_EQ(form.events, std::vector<std::string>{"mnuShell"});
}

TEST_F(ViewMainWindow, TheToolbarShowsTheImageListsPicturesWithTheMaskTransparent) {
    view::ToolbarView* tb = toolbar();
    ASSERT_NE(tb, nullptr);
    QToolBar* bar = tb->toolBar();
    // Spans the client width and is 44 pixels high.
    EXPECT_EQ(bar->geometry(), QRect(0, 0, window(form)->clientArea()->width(), 44));
    QAction* newGame = tb->action(1);
    ASSERT_NE(newGame, nullptr);
    EXPECT_EQ(shownTip(newGame->toolTip()), "New Game");
    EXPECT_FALSE(newGame->icon().isNull());
    auto* button = dynamic_cast<QToolButton*>(bar->widgetForAction(newGame));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size(), QSize(39, 38));
    // The separator, at index 3, is 8 pixels wide.
    EXPECT_EQ(bar->widgetForAction(tb->action(3))->width(), 8);  // the separator

    // Where the drawing has the mask colour the icon is see-through.
    const QImage drawing = view::loadPicture(platform::resource::toolbarImage(1)).toImage();
    // The icon is drawn at the drawing's own size so that its pixels line up one to one with the
    // drawing's.
    const QImage icon = newGame->icon().pixmap(drawing.size()).toImage();
    int masked = 0;
    for (int y = 0; y < drawing.height(); ++y) {
        for (int x = 0; x < drawing.width(); ++x) {
            // The mask applies only to opaque pixels exactly C0C0C0; the 0xFFFFFF mask drops alpha
            // from the comparison.
            if ((drawing.pixel(x, y) & 0xFFFFFF) != 0xC0C0C0 || qAlpha(drawing.pixel(x, y)) != 255) continue;
            ++masked;
            EXPECT_EQ(qAlpha(icon.pixel(x, y)), 0) << x << "," << y;
        }
    }
    // Without this, a drawing with no masked pixels would pass with nothing checked.
    EXPECT_GT(masked, 0) << "the drawing has no pixel of the mask colour";
}

TEST_F(ViewMainWindow, AToolbarClickRaisesButtonClickAndADisabledButtonRaisesNothing) {
    view::ToolbarView* tb = toolbar();
    // Only this click is recorded. RemoveGame is then disabled, and neither a click on its button
    // nor a trigger of its action records anything.
    dynamic_cast<QToolButton*>(tb->toolBar()->widgetForAction(tb->action(1)))->click();
    forms::dispatch([&] { form.control<forms::Toolbar>("Toolbar1").button(2).setEnabled(false); });
    auto* removeButton = dynamic_cast<QToolButton*>(tb->toolBar()->widgetForAction(tb->action(2)));
    EXPECT_FALSE(removeButton->isEnabled());
    removeButton->click();
    tb->action(2)->trigger();
    EXPECT_EQ(form.events, std::vector<std::string>{"button NewGame"});
}

TEST_F(ViewMainWindow, TheStatusBarShowsItsPanelsAlongTheBottom) {
    view::StatusBarView* sb = statusBar();
    ASSERT_NE(sb, nullptr);
    const QSize client = window(form)->clientArea()->size();
    // 17 pixels high, across the full client width, at the bottom of the client area.
    EXPECT_EQ(sb->statusBar()->geometry(), QRect(0, client.height() - 17, client.width(), 17));
    ASSERT_NE(sb->panel(3), nullptr);
    EXPECT_EQ(sb->panel(1)->width(), 8200 / 15);
    EXPECT_EQ(shownTip(sb->panel(2)->toolTip()), "Today's Date");
    EXPECT_EQ(sb->panel(2)->text().toStdString(), forms::formatDate(runtime.today()));
    const std::string time = sb->panel(3)->text().toStdString();
    // The clock can pass a minute between drawing the panel and reading the runtime, so the minute
    // before (60 seconds earlier) also passes.
    EXPECT_TRUE(time == forms::formatTime(runtime.timeOfDay()) ||
                time == forms::formatTime(runtime.timeOfDay() - 60));
    forms::dispatch([&] { form.control<forms::StatusBar>("StatusBar1").setPanelText(1, "Play Chess"); });
    EXPECT_EQ(sb->panel(1)->text(), "Play Chess");
}

TEST_F(ViewMainWindow, APopUpMenuOffersTheMenusItemsAndReturnsTheChoice) {
    // Disabled before the pop-up opens, so the menu must offer the item as disabled.
    forms::dispatch([&] { form.control("mnuColor").setEnabled(false); });
    QStringList offered;
    bool colorEnabled = true;
    // popupMenu blocks while the menu runs, so this callback runs inside that loop. It reads the
    // offered items and picks the first item of Restart's submenu.
    QTimer::singleShot(0, [&] {
        auto* menu = dynamic_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions()) {
            offered << a->text();
            if (a->text().startsWith("&Background")) colorEnabled = a->isEnabled();
        }
        QAction* restart = menu->actions().last();
        ASSERT_NE(restart->menu(), nullptr);
        restart->menu()->actions().first()->trigger();
        menu->close();
    });
    forms::MenuItem* chosen = runtime.popupMenu(form, form.control<forms::MenuItem>("mnuOptions"));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->name(), "mnuShell");
    // Only the items of Options are offered, and the Ctrl+C shortcut follows a tab.
    EXPECT_EQ(offered, (QStringList{"&Background Color...\tCtrl+C", "Restart"}));
    EXPECT_FALSE(colorEnabled);
}

TEST_F(ViewMainWindow, APopUpMenuClosedWithoutAChoiceReturnsNothing) {
    // Closes whatever pop-up is open without choosing an item.
    QTimer::singleShot(0, [] {
        if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    });
    EXPECT_EQ(runtime.popupMenu(form, form.control<forms::MenuItem>("mnuOptions")), nullptr);
}

}  // namespace
}  // namespace viewtest
