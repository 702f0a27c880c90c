// Where the windows that are not the board open on a real desktop: a box
// centred over the window it belongs to, every time; the help window, Qt's
// own dialogs and the windows a form centres inside the work area, frame
// included, however the window manager places (or does not place) them.
//
// A case whose name ends in a screen size runs on a screen of that size
// (x_session.sh --size-of-case); on another it fails.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>
#include <xcb/xcb.h>

#include "app/brindlemoor.hpp"
#include "app/main_menu_commands.hpp"
#include "app/splash_form.hpp"
#include "batchtool/batch_file_creation_utility.hpp"
#include "desktop_fixture.hpp"
#include "tray/shell_mode_windows.hpp"
#include "tray/tray_option_windows.hpp"
#include "ui/board.hpp"
#include "ui/board_commands.hpp"
#include "view/form_window.hpp"
#include "view/dialogs.hpp"
#include "view/x_connection.hpp"

namespace desktoptest {
namespace {

using namespace std::chrono_literals;
using brindlemoor::form;

const std::vector<QSize> kScreens = {QSize(1024, 768), QSize(640, 480)};

// A case of a table on a screen of one size.
template <class Case>
struct Sized {
    Case item;
    QSize screen;
};

template <class Case, std::size_t N>
std::vector<Sized<Case>> onEachScreen(const Case (&items)[N], const std::vector<QSize>& screens) {
    std::vector<Sized<Case>> all;
    for (const QSize screen : screens)
        for (const Case& item : items) all.push_back({item, screen});
    return all;
}

std::string sized(const std::string& name, QSize screen) {
    return name + "_" + std::to_string(screen.width()) + "x" + std::to_string(screen.height());
}

// Where a frame of this size lies centred over `over`, moved inside the
// area as little as it takes (one larger than the area at its top-left).
QRect centredInside(QSize frame, const QRect& over, const QRect& area) {
    const auto axis = [](int size, int centre, int low, int high) {
        const int start = centre - size / 2;
        if (size > high - low + 1) return low;
        return std::clamp(start, low, high - size + 1);
    };
    return QRect(QPoint(axis(frame.width(), over.center().x(), area.left(), area.right()),
                        axis(frame.height(), over.center().y(), area.top(), area.bottom())),
                 frame);
}

class PlacingOnTheDesktop : public DesktopTest {
protected:
    // Fails the case run on a screen of another size: it would check
    // nothing of its own.
    void expectScreen(QSize screen) {
        const QSize has = QGuiApplication::primaryScreen()->size();
        ASSERT_EQ(has, screen) << "a case for a screen of " << screen.width() << "x" << screen.height()
                               << " ran on one of " << has.width() << "x" << has.height()
                               << " (x_session.sh --size-of-case gives a case the screen its name ends in)";
    }

    // Waits until the window is framed (where a window manager runs) and
    // `placed` holds, then until it has held for a second: the window
    // manager's late news may move it a moment after. Empty when it does;
    // otherwise what was seen.
    std::string settlesPlaced(QWidget* w, const std::function<bool(std::string&)>& placed) {
        std::string seen;
        const auto framedAndPlaced = [&] {
            if (!w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed()) {
                seen = "not on the screen";
                return false;
            }
            if (windowManaged() && !managedOnServer(w)) {
                seen = "not framed: " + geometry(clientOnServer(w));
                return false;
            }
            return placed(seen);
        };
        if (!waitUntil(framedAndPlaced, 10s)) return seen;
        if (waitUntil([&] { return !framedAndPlaced(); }, 1s)) return "moved after it was placed: " + seen;
        return {};
    }

    // The window's frame inside the work area.
    std::string settlesInside(QWidget* w) {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        return settlesPlaced(w, [&](std::string& seen) {
            seen = "the frame " + geometry(frameOnServer(w)) + " in the work area " + geometry(area);
            return area.contains(frameOnServer(w));
        });
    }

    // The window's frame centred over `over`'s frame (the work area for
    // none), inside the work area.
    std::string settlesCentred(QWidget* w, QWidget* over) {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        return settlesPlaced(w, [&](std::string& seen) {
            const QRect frame = frameOnServer(w);
            const QRect overFrame = over ? frameOnServer(over) : area;
            const QRect wanted = centredInside(frame.size(), overFrame, area);
            seen = "the frame " + geometry(frame) + ", centred over " + geometry(overFrame) + " it would be " +
                   geometry(wanted) + " (the work area " + geometry(area) + ")";
            // A pixel either way: the halves of an odd size.
            return (frame.topLeft() - wanted.topLeft()).manhattanLength() <= 2 && area.contains(frame);
        });
    }
};

// A box opens centred over the window it belongs to, and so does the next
// box, after the first has been answered.
struct BoxOwner {
    const char* name;
    int games;
    // Opens the window the boxes belong to; null for the board.
    forms::Form* (*open)();
    // Does what brings the box up (and waits for its answer).
    void (*ask)(PlacingOnTheDesktop&);
};

const BoxOwner kBoxOwners[] = {
    {"batch_utility", 1,
     []() -> forms::Form* {
    forms::dispatch([] { brindlemoor::commands::BatchFileCreationUtility.run(); });
    return &form<brindlemoor::BatchFileCreationUtility>();
},
     // OK with no response for Step 1.
     [](PlacingOnTheDesktop&) {
    forms::dispatch([] { forms::gesture::click(form<brindlemoor::BatchFileCreationUtility>(), "cmdOK"); });
}},
    {"board", 63, []() -> forms::Form* { return nullptr; },
     // New Game on a full board.
     [](PlacingOnTheDesktop&) { forms::dispatch([] { brindlemoor::commands::NewGame.run(); }); }},
};

class BoxOverItsWindow : public PlacingOnTheDesktop, public ::testing::WithParamInterface<Sized<BoxOwner>> {};

TEST_P(BoxOverItsWindow, EveryTime) {
    const auto& [owner, screen] = GetParam();
    expectScreen(screen);
    if (HasFatalFailure()) return;
    startWithGames(owner.games);
    forms::Form* ownerForm = owner.open();
    QWidget* over = ownerForm ? renderer.window(*ownerForm) : boardWindow();
    ASSERT_NE(over, nullptr);
    ASSERT_TRUE(waitUntil([&] { return over->isActiveWindow(); }, 10s)) << owner.name << " never came up active";
    if (ownerForm) {
        // The window the box belongs to framed and placed first, as the
        // user sees it.
        const std::string framed = settlesPlaced(over, [](std::string&) { return true; });
        ASSERT_EQ(framed, "") << owner.name;
    }
    for (int box = 1; box <= 3; ++box) {
        std::string placed = "no box came up";
        modals.answer<QMessageBox>("box " + std::to_string(box), [&](QMessageBox* b) {
            placed = settlesCentred(b, over);
            QTest::mouseClick(b->buttons().first(), Qt::LeftButton);
        });
        owner.ask(*this);
        modals.verifyAnswered();
        EXPECT_EQ(placed, "") << "box " << box << " over " << owner.name << " (" << windowManagerName() << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxOverItsWindow, ::testing::ValuesIn(onEachScreen(kBoxOwners, kScreens)),
                         [](const auto& info) { return sized(info.param.item.name, info.param.screen); });

// Once a box is seen at its place, it is where the user puts it: a drag by
// its title bar right after it opens stands, within the screen or partly
// off it.
struct Drag {
    const char* name;
    QPoint by;
    bool offTheScreen;  // dropped partly below the screen's bottom edge
};

const Drag kDrags[] = {
    {"within_the_screen", QPoint(100, 80), false},
    {"across_the_bottom", QPoint(60, 400), true},
};

class BoxDraggedByTheUser : public PlacingOnTheDesktop, public ::testing::WithParamInterface<Drag> {};

TEST_P(BoxDraggedByTheUser, StaysWhereDropped) {
    const Drag& drag = GetParam();
    if (!windowManaged()) GTEST_SKIP() << "a box has no title bar to drag without a window manager";
    // fluxbox stops a dragged window at the edge of the work area.
    if (drag.offTheScreen && windowManagerName() == "fluxbox")
        GTEST_SKIP() << "fluxbox keeps a dragged window inside the work area";
    startWithGames(63);
    ASSERT_TRUE(settledOnTheServer(boardWindow()));
    std::string seen = "no box came up";
    modals.answer<QMessageBox>("the board-full box", [&](QMessageBox* b) {
        // At once, as soon as the user sees it placed: centred over the
        // board, taken on by the window manager. The program is done with it
        // then, or a moment after, once it has seen that too.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const auto placed = [&] {
            const QRect frame = frameOnServer(b);
            return b->isVisible() && managedOnServer(b) &&
                   (frame.topLeft() - centredInside(frame.size(), frameOnServer(boardWindow()), area).topLeft())
                           .manhattanLength() <= 2;
        };
        const bool placedInTime = waitUntil(placed, 10s);
        // The drag comes a second after that at the latest.
        if (placedInTime) waitUntil([&] { return view::settled(*b); }, 1s);
        if (!placedInTime) {
            seen = "the box was never placed: " + geometry(frameOnServer(b));
        } else if (const auto grip = titleBarPoint(b); !grip) {
            seen = "the box has no title bar: its frame is " + geometry(frameOnServer(b));
        } else {
            const QRect before = clientOnServer(b);
            seen = dragOnScreen(*grip, *grip + drag.by);
            // Where the window manager drops it (it may still be at the
            // pointer's moves when the button is up): moved with the
            // pointer (fluxbox from where the pointer first moved, a few
            // pixels short), or across the edge.
            QRect dropped;
            const auto droppedThere = [&] {
                dropped = clientOnServer(b);
                const QPoint off = dropped.topLeft() - before.topLeft() - drag.by;
                return drag.offTheScreen ? !area.contains(frameOnServer(b))
                                         : std::abs(off.x()) <= 8 && std::abs(off.y()) <= 8;
            };
            if (seen.empty() && !waitUntil(droppedThere, 5s)) {
                seen = "dragged by " + std::to_string(drag.by.x()) + "," + std::to_string(drag.by.y()) + " from " +
                       geometry(before) + ", the box is at " + geometry(dropped) + ", its frame " +
                       geometry(frameOnServer(b)) + " in the work area " + geometry(area);
            } else if (seen.empty() && settledOnTheServer(b)) {
                const QRect now = clientOnServer(b);
                if (now != dropped)
                    seen = "dragged from " + geometry(before) + " to " + geometry(dropped) + ", then moved to " +
                           geometry(now);
            }
        }
        QTest::mouseClick(b->buttons().first(), Qt::LeftButton);
    });
    forms::dispatch([] { brindlemoor::commands::NewGame.run(); });
    modals.verifyAnswered();
    EXPECT_EQ(seen, "") << drag.name << " (" << windowManagerName() << ")";
}

INSTANTIATE_TEST_SUITE_P(Drags, BoxDraggedByTheUser, ::testing::ValuesIn(kDrags),
                         [](const auto& info) { return std::string(info.param.name); });

// The help window opens inside the work area, frame included, over the
// window that asked, where a window manager places it and where nothing
// does (fluxbox, none).
class HelpWindowPlaced : public PlacingOnTheDesktop, public ::testing::WithParamInterface<QSize> {};

TEST_P(HelpWindowPlaced, InsideTheWorkAreaOverTheBoard) {
    expectScreen(GetParam());
    if (HasFatalFailure()) return;
    startWithGames(1);
    for (int opening = 1; opening <= 2; ++opening) {
        forms::dispatch([] { brindlemoor::OpenHelpFile(); });
        QWidget* help = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "helpWindow" && w->isVisible()) help = w;
            return help != nullptr;
        }, 5s))
            << "the help window never came up";
        EXPECT_EQ(settlesCentred(help, boardWindow()), "") << "opening " << opening;
        QTest::keyClick(help, Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !help->isVisible(); }, 5s)) << "Escape did not close the help window";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HelpWindowPlaced, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return sized("help", info.param); });

// Qt's own dialogs (the open-file and font dialogs larger than a small
// screen leaves room for) open over the board, inside the work area.
struct CommonDialogCase {
    const char* name;
    bool (*show)();
    bool (*fits)(QWidget*);
};

const CommonDialogCase kCommonDialogs[] = {
    {"open", [] { return form<brindlemoor::Brindlemoor>().CommonDialog1->ShowOpen(); },
     [](QWidget* w) { return dynamic_cast<QFileDialog*>(w) != nullptr; }},
    {"font", [] { return form<brindlemoor::Brindlemoor>().CommonDialog1->ShowFont(); },
     [](QWidget* w) { return dynamic_cast<QFontDialog*>(w) != nullptr; }},
};

class CommonDialogPlaced : public PlacingOnTheDesktop,
                           public ::testing::WithParamInterface<Sized<CommonDialogCase>> {};

TEST_P(CommonDialogPlaced, InsideTheWorkArea) {
    const auto& [dialog, screen] = GetParam();
    expectScreen(screen);
    if (HasFatalFailure()) return;
    startWithGames(1);
    std::string placed = "no dialog came up";
    modals.answer<QDialog>(std::string("the ") + dialog.name + " dialog", [&](QDialog* d) {
        if (!dialog.fits(d)) {
            placed = "another dialog came up";
        } else {
            placed = settlesInside(d);
        }
        d->reject();
    });
    bool chosen = true;
    forms::dispatch([&] { chosen = dialog.show(); });
    modals.verifyAnswered();
    EXPECT_FALSE(chosen);
    EXPECT_EQ(placed, "") << dialog.name << " (" << windowManagerName() << ")";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, CommonDialogPlaced, ::testing::ValuesIn(onEachScreen(kCommonDialogs, kScreens)),
                         [](const auto& info) { return sized(info.param.item.name, info.param.screen); });

// A window its form centres opens centred in the work area, frame
// included, and is left there once framed (not put back at the place its
// layout stores), the splash, a window without a title bar, among them.
struct CentredWindow {
    const char* name;
    forms::Form& (*open)();
};

forms::Form& showSplash() {
    forms::dispatch([] {
        form<brindlemoor::Splash_Form>().load();
        form<brindlemoor::Splash_Form>().show();
    });
    return form<brindlemoor::Splash_Form>();
}

const CentredWindow kCentredWindows[] = {
    {"disable_tray_icon",
     []() -> forms::Form& {
    forms::dispatch([] { form<brindlemoor::DisableTrayIcon>().load(); });
    return form<brindlemoor::DisableTrayIcon>();
}},
    {"exiting_brindlemoor",
     []() -> forms::Form& {
    forms::dispatch([] { form<brindlemoor::BrindlemoorShellModeExit>().load(); });
    return form<brindlemoor::BrindlemoorShellModeExit>();
}},
    {"splash", showSplash},
};

class CentredWindowPlaced : public PlacingOnTheDesktop,
                            public ::testing::WithParamInterface<Sized<CentredWindow>> {};

TEST_P(CentredWindowPlaced, InTheMiddleOfTheWorkArea) {
    const auto& [window, screen] = GetParam();
    expectScreen(screen);
    if (HasFatalFailure()) return;
    startWithGames(1);
    forms::Form& f = window.open();
    ASSERT_TRUE(f.isLoaded() && f.visible()) << window.name << " is not shown";
    QWidget* w = renderer.window(f);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(settlesCentred(w, nullptr), "") << window.name << " (" << windowManagerName() << ")";
}

// A window manager may put a window somewhere else as it takes it on:
// fluxbox now and then framed the splash, which it gives no frame, at twice
// its place. The program puts it back at the centre.
TEST_F(PlacingOnTheDesktop, SplashMovedAsItIsTakenOnGoesBackToTheCentre) {
    if (!windowManaged()) GTEST_SKIP() << "nothing takes a window on without a window manager";
    startWithGames(1);
    QWidget* w = nullptr;
    {
        // The window manager held up while the splash is mapped, and then
        // asked to move it away: it frames the splash and moves it in one
        // go as it goes on, as fluxbox put it at twice its place.
        StalledWindowManager busy(1s);
        ASSERT_TRUE(busy.stalled()) << "x_session.sh named no window manager to stop (X_SESSION_WM_PID)";
        w = renderer.window(showSplash());
        ASSERT_NE(w, nullptr);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint centre = centredInside(w->size(), area, area).topLeft();
        const std::uint32_t away[] = {static_cast<std::uint32_t>(centre.x() * 2),
                                      static_cast<std::uint32_t>(centre.y() * 2)};
        xcb_configure_window(view::qtConnection(), static_cast<xcb_window_t>(w->winId()),
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, away);
        xcb_flush(view::qtConnection());
        ASSERT_TRUE(waitUntil([&] { return busy.goneOn(); }, 10s)) << "the window manager was never let go on";
    }
    // fluxbox applies the move a moment after it has framed the splash at
    // the centre: the program puts it back, and is then done with it.
    ASSERT_TRUE(settledOnTheServer(w));
    EXPECT_EQ(settlesCentred(w, nullptr), "")
        << "the splash taken on away from the centre (" << windowManagerName() << ")";
}

INSTANTIATE_TEST_SUITE_P(Windows, CentredWindowPlaced,
                         ::testing::ValuesIn(onEachScreen(kCentredWindows,
                                                          {QSize(1024, 768), QSize(800, 600), QSize(640, 480)})),
                         [](const auto& info) { return sized(info.param.item.name, info.param.screen); });

}  // namespace
}  // namespace desktoptest
