// Change Path/Filename through the real Qt view, offscreen: a game on the
// board is pointed at another program by typing, and the next click on its
// button starts that program.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "paths/change_path_filename.hpp"
#include "paths/change_path_filename_confirm.hpp"
#include "platform/pictures.hpp"
#include "system_fixture.hpp"
#include "view/form_window.hpp"
#include "view/qt_runtime.hpp"
#include "view/renderer.hpp"

namespace systemtest {
namespace {

namespace fs = std::filesystem;
using brindlemoor::ChangePathFilename;
using brindlemoor::ChangePathFilenameConfirm;
using brindlemoor::form;

// Creates the process's single QApplication on the first call and does nothing on later ones;
// setenv's last argument of 0 keeps any QT_QPA_PLATFORM already set in the environment.
void ensureApplication() {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // These are static because QApplication keeps a reference to argc and to argv for as long as
    // it lives, so locals would dangle once this function returns.
    static int argc = 1;
    static char name[] = "change_path_view_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own clean-up at exit must not outlive it.
    new QApplication(argc, argv);
    platform::initResources();
}

// Five rounds of event processing let events posted while earlier ones were handled be handled
// too, such as a dialog closing and the next form opening.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

class ChangePathThroughTheView : public SystemTest {
protected:
    ~ChangePathThroughTheView() override { brindlemoor::resetForms(); }

    // The runtime is built on the renderer only after the program has started and its first events
    // have settled.
    void start() {
        startProgram();
        settle();
        runtime.emplace(renderer, "/bin/false");
    }
    // Looks a control up by form, name and index, where index picks an element of an array such as
    // Command; it returns the widget if it is a W, else its first W child, else nullptr.
    template <class W>
    W* widget(forms::Form& f, const std::string& name, int index = -1) {
        QWidget* w = renderer.widget(f, name, index);
        if (auto* exact = dynamic_cast<W*>(w)) return exact;
        return w ? w->findChild<W*>() : nullptr;
    }
    // Text arrives as one key press and release per character, as typing would send it, rather
    // than by setting the text; a failed ASSERT leaves only this helper, and the test carries on.
    void type(forms::Form& f, const std::string& name, const std::string& text) {
        QLineEdit* edit = widget<QLineEdit>(f, name);
        ASSERT_NE(edit, nullptr) << name;
        for (QChar ch : QString::fromStdString(text)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &press);
            QApplication::sendEvent(edit, &release);
        }
        settle();
    }
    // A button that is not visible fails the test here, so a click only reaches what a user could
    // see on screen.
    void click(forms::Form& f, const std::string& name, int index = -1) {
        QAbstractButton* button = widget<QAbstractButton>(f, name, index);
        ASSERT_NE(button, nullptr) << f.name() << "." << name;
        ASSERT_TRUE(button->isVisible()) << f.name() << "." << name;
        button->click();
        settle();
    }
    // A script under c:\games that leaves a file named after it in the home.
    fs::path script(const std::string& name) {
        const fs::path file = home.driveC() / "games" / (name + ".sh");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "#!/bin/sh\necho ran > '" << (home.root() / name).string() << "'\n";
        fs::permissions(file, fs::perms::owner_all);
        return home.root() / name;
    }

    // Members are built in declaration order, so app must come before renderer for the application
    // to exist first.
    struct App {
        App() { ensureApplication(); }
    } app;  // before the renderer, which needs it
    view::Renderer renderer;
    std::optional<view::QtRuntime> runtime;
};

TEST_F(ChangePathThroughTheView, NextClickStartsTheNewCommandLine) {
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    const fs::path oldRan = script("old");
    const fs::path newRan = script("new");
    // The game's path names the folder the scripts were written to under home.driveC().
    putGame(1, "Maze", "c:\\games\\old.sh");

    start();
    auto& board = form<brindlemoor::Brindlemoor>();
    ASSERT_TRUE(renderer.window(board)->isVisible());

    // Change Path/Filename, as the menu will run it.
    forms::dispatch([] { form<ChangePathFilename>().load(); });
    settle();
    QComboBox* list = widget<QComboBox>(form<ChangePathFilename>(), "GameName");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText(), "Maze");
    type(form<ChangePathFilename>(), "PathFilename", "c:\\games\\new.sh");
    click(form<ChangePathFilename>(), "OK");
    EXPECT_FALSE(form<ChangePathFilename>().isLoaded());
    QLabel* changed = widget<QLabel>(form<ChangePathFilenameConfirm>(), "ChangedGame");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->text(), "Maze");
    click(form<ChangePathFilenameConfirm>(), "OK");
    EXPECT_FALSE(form<ChangePathFilenameConfirm>().isLoaded());

    // The board looks the same; its button now starts the new script.
    EXPECT_EQ(widget<QAbstractButton>(board, "Command", 1)->text(), "Maze");
    click(board, "Command", 1);
    // Only the new script's marker exists, so the click ran the changed command line and not the
    // old one.
    EXPECT_TRUE(fs::exists(newRan));
    EXPECT_FALSE(fs::exists(oldRan));
    ASSERT_NE(renderer.window(board), nullptr);
    EXPECT_TRUE(renderer.window(board)->isVisible());
}

}  // namespace
}  // namespace systemtest
