// The life cycle of a form: load, show, hide, unload, load on touch, nested
// loads, an unload from inside the form's own handler, and the form's own
// variables across unloads.
#include <gtest/gtest.h>

#include <stdexcept>

#include "forms/forms.hpp"
#include "support/recording_observer.hpp"
#include "support/scripted_runtime.hpp"

namespace {

using namespace forms;

// A small dialog: a text box, a button whose handler unloads its own form
// and goes on, and a load step that counts and fills the text box.
class Dialog : public Form {
public:
    Dialog() : Form("Dialog") {}

    // Ctl and CtlArray members reach the current instance's controls; touching one on an unloaded
    // form loads it, as the touch test shows.
    Ctl<TextBox> Answer{this, "Answer"};
    Ctl<CommandButton> OK{this, "OK"};
    CtlArray<CommandButton> Slot{this, "Slot"};

    // Variables of the form itself: they outlive every instance.
    int loads = 0;
    int unloads = 0;
    // Cancels exactly one unload, then resets itself, so the next close goes through.
    bool cancelNextUnload = false;
    std::string seenAfterUnload;
    bool touchDuringLoad = false;
    // When set, this form is loaded from inside onLoad, which builds a nested load.
    Form* nestedToLoad = nullptr;
    bool loadedDuringOwnLoad = false;

    void OK_Click() {
        Answer->setText("typed");
        unload();
        // The handler goes on; touching the form now loads a fresh instance.
        seenAfterUnload = Answer->text();
    }

protected:
    void layout(Layout& l) override {
        l.window().caption("Dialog").border(BorderStyle::FixedSingle).bounds(100, 200, 3000, 2000);
        l.add<TextBox>("Answer").bounds(0, 0, 1000, 285).tabIndex(0);
        l.add<CommandButton>("OK").caption("&OK").bounds(0, 400, 1215, 495).tabIndex(1).onClick(&Dialog::OK_Click);
        // The captions Slot1 to Slot3 come back on every load, whatever was set before the unload.
        for (int n = 1; n <= 3; ++n) l.add<CommandButton>("Slot", n).caption("Slot" + std::to_string(n));
    }
    void onLoad() override {
        ++loads;
        // The observer logs this change as "changed Dialog.Answer text", between loaded and ready.
        Answer->setText("initial");
        // A load of a form that is still loading does nothing.
        load();
        loadedDuringOwnLoad = isLoaded();
        if (nestedToLoad) nestedToLoad->load();
    }
    void onUnload(int& cancel) override {
        ++unloads;
        if (cancelNextUnload) {
            // A nonzero cancel keeps the form loaded and shown; the close-box test depends on
            // this.
            cancel = 1;
            cancelNextUnload = false;
        }
    }
};

class Other : public Form {
public:
    Other() : Form("Other") {}
    Dialog* dialog = nullptr;
    int loads = 0;
    bool dialogLoadedSeen = false;

protected:
    void layout(Layout& l) override { l.add<Label>("Caption1").caption("x"); }
    void onLoad() override {
        ++loads;
        // The dialog is loading us from its load step: it counts as loaded.
        if (dialog) dialogLoadedSeen = dialog->isLoaded() && dialog->isLoading();
    }
};

class FormsLifeCycle : public ::testing::Test {
protected:
    testsupport::ScriptedRuntime rt;
    Dialog dialog;
};

TEST_F(FormsLifeCycle, LoadingTwiceRunsTheLoadStepOnce) {
    dialog.load();
    dialog.load();
    EXPECT_EQ(dialog.loads, 1);
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_FALSE(dialog.isShown()) << "a load alone does not show the window";
}

TEST_F(FormsLifeCycle, UnloadingTwiceRunsTheUnloadStepOnceAndUnloadingAnUnloadedFormDoesNothing) {
    // Neither step runs: the form was never loaded, and unload must not load it.
    dialog.unload();
    EXPECT_EQ(dialog.unloads, 0);
    EXPECT_EQ(dialog.loads, 0) << "unloading a form that is not loaded must not load it";
    dialog.load();
    dialog.unload();
    dialog.unload();
    EXPECT_EQ(dialog.unloads, 1);
    EXPECT_FALSE(dialog.isLoaded());
}

TEST_F(FormsLifeCycle, EveryLoadAfterAnUnloadStartsFromTheLayout) {
    dialog.load();
    // Both the caption of Slot(2) and the form's caption are lost on unload; the second load
    // restores the layout's values.
    dialog.Slot[2]->setCaption("Chess");
    dialog.setCaption("Changed");
    dialog.unload();
    dialog.load();
    EXPECT_EQ(dialog.loads, 2);
    EXPECT_EQ(dialog.Slot[2]->caption(), "Slot2");
    EXPECT_EQ(dialog.caption(), "Dialog");
}

TEST_F(FormsLifeCycle, TouchingAControlOrPropertyOfAnUnloadedFormLoadsItFirst) {
    struct Touch {
        const char* what;
        std::function<void(Dialog&)> touch;
    };
    const std::vector<Touch> touches = {
        {"control read", [](Dialog& d) { (void)d.Answer->text(); }},
        {"array member", [](Dialog& d) { d.Slot[3]->setVisible(false); }},
        {"visible read", [](Dialog& d) { EXPECT_FALSE(d.visible()); }},
        {"caption", [](Dialog& d) { (void)d.caption(); }},
        {"hWnd", [](Dialog& d) { (void)d.hWnd(); }},
        {"hide", [](Dialog& d) { d.hide(); }},
    };
    for (const auto& t : touches) {
        SCOPED_TRACE(t.what);
        // A fresh Dialog per row makes each touch the first one, so loads must be exactly 1.
        Dialog d;
        t.touch(d);
        EXPECT_TRUE(d.isLoaded());
        EXPECT_EQ(d.loads, 1);
        // The load step ran before the touch acted: its text is there.
        EXPECT_EQ(d.Answer->text(), "initial");
    }
}

TEST_F(FormsLifeCycle, AFormCountsAsLoadedWhileItsLoadStepRuns) {
    Other other;
    other.dialog = &dialog;
    dialog.nestedToLoad = &other;
    // Trace: the dialog's onLoad calls load() on itself, which is ignored, then loads Other.
    // Other's onLoad sees the dialog both loaded and still loading.
    dialog.load();
    EXPECT_TRUE(dialog.loadedDuringOwnLoad);
    EXPECT_TRUE(other.dialogLoadedSeen);
    EXPECT_EQ(dialog.loads, 1) << "the nested load of a loading form must do nothing";
    EXPECT_FALSE(dialog.isLoading());
}

TEST_F(FormsLifeCycle, AHandlerThatUnloadsItsOwnFormGoesOnAndMeetsAFreshInstance) {
    dialog.show();
    // Trace: the click sets "typed", then unloads (unloads = 1). Reading Answer then loads a fresh
    // instance (loads = 2), whose text is "initial".
    gesture::click(dialog, "OK");
    EXPECT_EQ(dialog.unloads, 1);
    EXPECT_EQ(dialog.loads, 2) << "the touch after the unload loads the form again";
    EXPECT_EQ(dialog.seenAfterUnload, "initial") << "the fresh instance holds its initial values";
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_FALSE(dialog.isShown()) << "the fresh instance is hidden until shown";
    EXPECT_TRUE(rt.errorBoxes().empty());
}

TEST_F(FormsLifeCycle, ARetiredInstanceStaysUsableUntilTheOutermostEventReturns) {
    dialog.load();
    Control* old = nullptr;
    bool oldAliveInside = false;
    // dispatch runs the lambda as an event. The control taken before the unload is retired but
    // still readable until dispatch returns, after which the form has no OK control.
    dispatch([&] {
        old = &dialog.OK.get();
        dialog.unload();
        // The saved control must still be a valid object here, only retired.
        oldAliveInside = !old->isLive() && static_cast<CommandButton*>(old)->caption() == "&OK";
    });
    EXPECT_TRUE(oldAliveInside);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(dialog.findControl("OK"), nullptr);
}

TEST_F(FormsLifeCycle, VariablesOfTheFormSurviveAnUnload) {
    dialog.load();
    dialog.unload();
    dialog.load();
    dialog.unload();
    EXPECT_EQ(dialog.loads, 2);
    EXPECT_EQ(dialog.unloads, 2);
}

TEST_F(FormsLifeCycle, TheCloseBoxRunsTheUnloadStepWhichMayCancelIt) {
    // The first close is cancelled, so the form stays loaded and shown after one unload step. The
    // second close goes through, and the unload count reaches 2.
    dialog.show();
    dialog.cancelNextUnload = true;
    gesture::closeBox(dialog);
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_TRUE(dialog.isShown());
    gesture::closeBox(dialog);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(dialog.unloads, 2);
}

TEST_F(FormsLifeCycle, ShowHideAndVisibleFollowEachOther) {
    dialog.show();
    EXPECT_TRUE(dialog.visible());
    dialog.setVisible(false);
    EXPECT_FALSE(dialog.visible());
    EXPECT_TRUE(dialog.isLoaded()) << "hiding keeps the form loaded";
    dialog.setVisible(true);
    EXPECT_TRUE(dialog.isShown());
    EXPECT_EQ(dialog.loads, 1);
}

TEST_F(FormsLifeCycle, EachInstanceHasItsOwnWindowHandle) {
    // hWnd loads the form on first use; repeated reads of one instance give the same value.
    std::int32_t first = dialog.hWnd();
    EXPECT_EQ(dialog.hWnd(), first);
    dialog.unload();
    // The reload triggered by this read makes a new instance, which has a different handle.
    EXPECT_NE(dialog.hWnd(), first);
}

TEST_F(FormsLifeCycle, TheObserverSeesTheLifeOfAFormInOrder) {
    // The observer is created before show, so it sees the whole life. Show loads the form and
    // reports loaded, text changed and ready, then shown, activated and the focus on Answer (tab
    // index 0). The repeated identical caption adds no second notice.
    testsupport::RecordingObserver seen;
    dialog.show();
    dialog.Slot[1]->setCaption("Maze");
    dialog.Slot[1]->setCaption("Maze");  // no change, no notice
    dialog.hide();
    dialog.unload();
    const std::vector<std::string> expected = {
        "loaded Dialog",
        "changed Dialog.Answer text",
        "ready Dialog",
        "shown Dialog",
        "activated Dialog",
        "focus Dialog.Answer",
        "changed Dialog.Slot(1) caption",
        "hidden Dialog",
        "unloaded Dialog",
    };
    EXPECT_EQ(seen.log, expected);
}

// A renderer waits for the end of the load step to show its changes at once:
// it hears of that end whichever way the step ends, unless the step
// unloaded its own form.
TEST_F(FormsLifeCycle, TheEndOfTheLoadStepIsToldWhicheverWayItEnds) {
    enum class Ending { Normally, ByAnError, ByUnloadingItself };
    struct Case {
        Ending ending;
        std::vector<std::string> log;
    };
    // An error still reports ready before the exception reaches the caller. A self-unload reports
    // unloaded instead of ready.
    const Case cases[] = {
        {Ending::Normally, {"loaded Stepper", "ready Stepper"}},
        {Ending::ByAnError, {"loaded Stepper", "ready Stepper"}},
        {Ending::ByUnloadingItself, {"loaded Stepper", "unloaded Stepper"}},
    };
    for (const Case& c : cases) {
        // The struct is declared inside the loop, so each case gets its own Stepper. A new
        // observer per case keeps the logs from mixing.
        struct Stepper : Form {
            Ending ending;
            explicit Stepper(Ending e) : Form("Stepper"), ending(e) {}
            void layout(Layout& l) override { l.add<Label>("Caption1"); }
            void onLoad() override {
                if (ending == Ending::ByAnError) throw std::runtime_error("no store");
                if (ending == Ending::ByUnloadingItself) unload();
            }
        } stepper(c.ending);
        testsupport::RecordingObserver seen;
        if (c.ending == Ending::ByAnError) EXPECT_THROW(stepper.load(), std::runtime_error);
        else stepper.load();
        EXPECT_EQ(seen.log, c.log) << static_cast<int>(c.ending);
    }
}

TEST_F(FormsLifeCycle, ControlsAreEnumeratedInCreationOrderWithTheirKinds) {
    dialog.load();
    std::vector<std::string> names;
    // Array members show as Slot(1) and so on, in the order the layout created them.
    for (Control* c : dialog.controls()) names.push_back(c->displayName() + ":" + std::string(kindName(c->kind())));
    const std::vector<std::string> expected = {"Answer:TextBox", "OK:CommandButton", "Slot(1):CommandButton",
                                               "Slot(2):CommandButton", "Slot(3):CommandButton"};
    EXPECT_EQ(names, expected);
}

TEST_F(FormsLifeCycle, ReachingAControlThatDoesNotExistOrOfAnotherKindIsAnError) {
    // An unknown name throws out_of_range. A known name of another kind throws logic_error.
    // Slot[4] is past the three members built in layout and throws out_of_range.
    EXPECT_THROW(dialog.control<TextBox>("Nothing"), std::out_of_range);
    EXPECT_THROW(dialog.control<TextBox>("OK"), std::logic_error);
    EXPECT_THROW(dialog.Slot[4]->caption(), std::out_of_range);
}

}  // namespace
