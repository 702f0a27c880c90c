// The tray-icon control and pop-up menus, as the start-up form uses them: a
// form that is never shown, with a hidden top-level menu.
#include <gtest/gtest.h>

#include "forms/forms.hpp"
#include "support/scripted_runtime.hpp"

namespace {

using namespace forms;

// The form counts tray activations and records the name of each menu item clicked, so tests can
// check which handlers ran.
class Monitor : public Form {
public:
    Monitor() : Form("Monitor") {}
    Ctl<TrayIcon> qorSysTray1{this, "qorSysTray1"};
    std::vector<std::string> clicks;
    int activations = 0;

protected:
    void layout(Layout& l) override {
        l.add<TrayIcon>("qorSysTray1")
            .trayIcon(":/brindlemoor/program_icon.png")
            .trayTip("Brindlemoor")
            .onTrayActivate([this] {
            ++activations;
        }).onTrayMenuRequest([this] { qorSysTray1->TrayPopupMenu("mnuTray"); });
        auto tray = l.menu("mnuTray", "Tray").visible(false);
        tray.item("mnuAbout", "&About").onClick([this] { clicks.push_back("About"); });
        tray.separator("mnuSep1");
        tray.item("mnuClose", "&Close").onClick([this] { clicks.push_back("Close"); });
    }
};

class FormsTray : public ::testing::Test {
protected:
    testsupport::ScriptedRuntime rt;
    Monitor monitor;
};

// Loading alone does not show the icon; showing it sends the tip and icon to the runtime, and
// unloading both hides the icon and clears the flag.
TEST_F(FormsTray, TheIconAppearsAndGoesAsTheControlSays) {
    monitor.load();
    EXPECT_FALSE(rt.trayIconVisible()) << "the icon waits for TrayIconShown";
    monitor.qorSysTray1->setTrayIconShown(true);
    EXPECT_TRUE(rt.trayIconVisible());
    ASSERT_FALSE(rt.trayChanges().empty());
    EXPECT_EQ(rt.trayChanges().back().tip, "Brindlemoor");
    EXPECT_EQ(rt.trayChanges().back().icon, ":/brindlemoor/program_icon.png");
    monitor.qorSysTray1->setTrayIconShown(false);
    EXPECT_FALSE(rt.trayIconVisible());
    EXPECT_FALSE(monitor.qorSysTray1->trayIconShown());
    monitor.qorSysTray1->setTrayIconShown(true);
    monitor.unload();
    EXPECT_FALSE(rt.trayIconVisible()) << "the icon goes with its form";
    EXPECT_FALSE(monitor.qorSysTray1->trayIconShown()) << "a reloaded form starts without the icon";
}

// The hiding and showing notices are passed to the runtime in the order they are called, with the
// form never loaded.
TEST_F(FormsTray, TheWindowNoticesGoToTheRuntime) {
    TrayIcon& tray = *monitor.qorSysTray1;
    tray.TrayWindowHiding(monitor.hWnd());
    tray.TrayWindowShowing(monitor.hWnd());
    EXPECT_EQ(rt.trayNotices(), (std::vector<TrayNotice>{TrayNotice::WindowHiding, TrayNotice::WindowShowing}));
}

// choosePopupItem scripts the choice the next pop-up returns. The request shows the menu once, the
// scripted item raises its click, and the form stays unshown.
TEST_F(FormsTray, TheMenuOfANeverShownFormPopsUpAndItsChoiceRaisesClick) {
    monitor.load();
    rt.choosePopupItem("mnuClose");
    gesture::trayMenuRequest(monitor, "qorSysTray1");
    EXPECT_EQ(monitor.clicks, (std::vector<std::string>{"Close"}));
    ASSERT_EQ(rt.popups().size(), 1u);
    EXPECT_EQ(rt.popups()[0].menu, "mnuTray");
    EXPECT_FALSE(monitor.isShown());

    // Closed without a choice, or a disabled item: nothing.
    gesture::trayMenuRequest(monitor, "qorSysTray1");
    // After a pop-up closed without a choice and one whose chosen item is disabled, the click list
    // still holds only "Close".
    monitor.control<MenuItem>("mnuAbout").setEnabled(false);
    rt.choosePopupItem("mnuAbout");
    gesture::trayMenuRequest(monitor, "qorSysTray1");
    EXPECT_EQ(monitor.clicks.size(), 1u);

    gesture::trayActivate(monitor, "qorSysTray1");
    EXPECT_EQ(monitor.activations, 1);
}

// On a form that was never loaded, gestures neither load it nor run its handlers.
TEST_F(FormsTray, AGestureOnAnUnloadedFormDoesNothing) {
    gesture::trayActivate(monitor, "qorSysTray1");
    gesture::click(monitor, "mnuAbout");
    EXPECT_FALSE(monitor.isLoaded()) << "a gesture cannot come from a window that does not exist";
    EXPECT_EQ(monitor.activations, 0);
}

}  // namespace
