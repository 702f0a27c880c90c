/*
 * Drives the program through its Qt widgets. start runs the program's start-up, lets it settle,
 * and only then puts the Qt runtime in place beside the renderer. type and click find a control's
 * widget through the renderer, act on it and settle after each gesture, so the checks that follow
 * see its effects. script writes a shell script whose run leaves a marker file in the home.
 */
#include "view_system_fixture.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <cstdlib>
#include <fstream>

namespace systemtest {

void ViewSystemTest::start() {
    startProgram();
    settle();
    // The Qt runtime is created only after the start-up has settled, so the start-up has finished
    // before it takes over.
    runtime.emplace(renderer, "/bin/false");
}

void ViewSystemTest::type(forms::Form& f, const std::string& name, const std::string& text) {
    QLineEdit* edit = widget<QLineEdit>(f, name);
    ASSERT_NE(edit, nullptr) << name;
    // Each character goes in as its own key press and release, with key code 0 and the character
    // as text, so the edit takes it as typing and not as a set value.
    for (QChar ch : QString::fromStdString(text)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
    settle();
}

void ViewSystemTest::click(forms::Form& f, const std::string& name, int index) {
    QAbstractButton* button = widget<QAbstractButton>(f, name, index);
    ASSERT_NE(button, nullptr) << f.name() << "." << name;
    // Only a visible button is clicked; a hidden one fails the test.
    ASSERT_TRUE(button->isVisible()) << f.name() << "." << name;
    button->click();
    settle();
}

std::filesystem::path ViewSystemTest::script(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path file = home.driveC() / "games" / (name + ".sh");
    fs::create_directories(file.parent_path());
    // The script writes into home.root()/name, not beside itself, and that marker path is what is
    // returned.
    std::ofstream(file) << "#!/bin/sh\necho ran > '" << (home.root() / name).string() << "'\n";
    fs::permissions(file, fs::perms::owner_all);
    return home.root() / name;
}

}  // namespace systemtest
