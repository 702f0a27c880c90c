#pragma once
// A program driven through the real Qt view, offscreen: the start-up runs on
// the scripted runtime's clock (no real splash wait), then the real Qt
// runtime takes over and every step is a gesture on the windows' widgets.
#include <QAbstractButton>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>

#include "system/system_fixture.hpp"
#include "view/qt_runtime.hpp"
#include "view/renderer.hpp"
#include "view_support/application.hpp"
#include "view_support/modal_watch.hpp"

namespace systemtest {

using testsupport::settle;

class ViewSystemTest : public SystemTest {
protected:
    ViewSystemTest() { renderer.setMainForm(&board()); }
    ~ViewSystemTest() override { brindlemoor::resetForms(); }
    void TearDown() override { modals.verifyAnswered(); }

    void start();

    // A control's widget, or the widget of that kind inside it.
    template <class W>
    W* widget(forms::Form& f, const std::string& name, int index = -1) {
        QWidget* w = renderer.widget(f, name, index);
        if (auto* exact = dynamic_cast<W*>(w)) return exact;
        return w ? w->findChild<W*>() : nullptr;
    }
    void type(forms::Form& f, const std::string& name, const std::string& text);
    void click(forms::Form& f, const std::string& name, int index = -1);

    // An executable script at c:\games\<name>.sh that leaves a file named
    // <name> in the home when it runs; returns that file's path.
    std::filesystem::path script(const std::string& name);

    struct App {
        App() { testsupport::testApplication(); }
    } app;  // before the renderer and the watch, which need it
    // Answers the modal windows the test expects; fails on any other.
    testsupport::ModalWatch modals;
    view::Renderer renderer;
    std::optional<view::QtRuntime> runtime;
};

}  // namespace systemtest
