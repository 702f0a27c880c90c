#pragma once
// What the view's tests share: the one QApplication of the test process, a
// form declared by a function, and a fixture with a private home, the
// renderer and the real Qt runtime.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "forms/forms.hpp"
#include "support/shown_tip.hpp"
#include "support/temp_home.hpp"
#include "view_support/application.hpp"
#include "view_support/modal_watch.hpp"
#include "view/form_window.hpp"
#include "view/qt_runtime.hpp"
#include "view/renderer.hpp"

namespace viewtest {

using testsupport::settle;
inline QApplication& application() { return testsupport::testApplication(); }
// A tooltip as the user reads it: Qt shows rich text when it guesses so.
using testsupport::shownTip;

// A form whose layout is a function; handlers note what ran in `events`.
class TestForm : public forms::Form {
public:
    using LayoutFn = std::function<void(TestForm&, forms::Layout&)>;
    TestForm(std::string name, LayoutFn layout, std::function<void(TestForm&)> load = {})
        : forms::Form(std::move(name)), layout_(std::move(layout)), load_(std::move(load)) {}
    std::vector<std::string> events;
    // A handler that notes "what".
    std::function<void()> note(std::string what) {
        return [this, what] { events.push_back(what); };
    }

protected:
    void layout(forms::Layout& l) override { layout_(*this, l); }
    void onLoad() override {
        if (load_) load_(*this);
    }

private:
    LayoutFn layout_;
    std::function<void(TestForm&)> load_;
};

struct ApplicationHolder {
    ApplicationHolder() { application(); }
};

class ViewTest : public ::testing::Test {
protected:
    ViewTest() : runtime(renderer, "/bin/false") {}

    view::FormWindow* window(forms::Form& f) { return renderer.window(f); }
    template <class W = QWidget>
    W* widget(forms::Form& f, const std::string& name, int index = -1) {
        return dynamic_cast<W*>(renderer.widget(f, name, index));
    }
    // Shows the form through the model and lets the window system catch up.
    void showForm(forms::Form& f) {
        forms::dispatch([&] { f.show(); });
        settle();
    }

    void TearDown() override { modals.verifyAnswered(); }

    ApplicationHolder app;
    // Answers the modal windows the test expects; fails on any other.
    testsupport::ModalWatch modals;
    testsupport::TempHome home;
    view::Renderer renderer;
    view::QtRuntime runtime;
};

}  // namespace viewtest
