/*
 * Turns a form and a control into the phrase an error box uses for what the user did. controlWords
 * picks words by the control's class first and by its kind after that; actionWords adds the
 * window's caption when the form is loaded, shown and has one, then picks the verb from the Act;
 * couldNotComplete turns the phrase into the box's opening sentence.
 */
#include "forms/action_words.hpp"

#include <cctype>

#include "forms/basic_controls.hpp"
#include "forms/form.hpp"
#include "forms/menu.hpp"
#include "forms/types.hpp"

namespace forms {

namespace {

// A caption as a user reads it: no access-key marks, no trailing "...".
std::string readCaption(const std::string& caption) {
    std::string text = plainCaption(caption);
    if (text.ends_with("...")) text.resize(text.size() - 3);
    return text;
}

std::string shownCaption(const std::string& caption) { return "\"" + readCaption(caption) + "\""; }

// A menu item by the way a user reaches it: "View > Confirmation Windows >
// Add Game". A pop-up menu's hidden top is no step of that way.
std::string menuPath(const MenuItem& item) {
    std::string path = readCaption(item.caption());
    const MenuItem* step = &item;
    // Parents are found by name on the same form, and the cap of 32 steps bounds a chain of
    // parents that loops; for "Add Game" under "Confirmation Windows" under "View", each pass puts
    // one caption and " > " in front.
    for (int depth = 0; depth < 32 && !step->parentMenu().empty(); ++depth) {
        step = dynamic_cast<const MenuItem*>(step->form().findControl(step->parentMenu()));
        // A parent that cannot be found, or one that is hidden (a pop-up's top), ends the path
        // there and is left out of it.
        if (!step || !step->visible()) break;
        path.insert(0, plainCaption(step->caption()) + " > ");
    }
    return "\"" + path + "\"";
}

std::string controlWords(const Control& c) {
    // A button or label with an empty caption falls through to the kind switch; a label's kind is
    // not listed there, so it reads as "the window".
    if (const auto* b = dynamic_cast<const CommandButton*>(&c); b && !b->caption().empty())
        return shownCaption(b->caption());
    if (const auto* m = dynamic_cast<const MenuItem*>(&c)) return "the menu command " + menuPath(*m);
    if (const auto* box = dynamic_cast<const CheckBox*>(&c)) return "the box " + shownCaption(box->caption());
    if (const auto* label = dynamic_cast<const Label*>(&c); label && !label->caption().empty())
        return "the text " + shownCaption(label->caption());
    switch (c.kind()) {
    case ControlKind::CommandButton: return "a button";
    case ControlKind::TextBox: return "the text box";
    case ControlKind::ComboBox: return "the drop-down list";
    case ControlKind::DriveList: return "the list of drives";
    case ControlKind::DirList: return "the list of folders";
    case ControlKind::FileList: return "the list of files";
    case ControlKind::Toolbar: return "the toolbar";
    case ControlKind::TrayIcon: return "the tray icon";
    case ControlKind::TabControl: return "the tabs";
    case ControlKind::StatusBar: return "the status bar";
    default: return "the window";
    }
}

}  // namespace

std::string windowWords(Form& form) {
    if (!form.isLoaded() || !form.isShown() || form.caption().empty()) return {};
    return "the window \"" + form.caption() + "\"";
}

std::string namedWindow(Form& form) {
    const std::string window = windowWords(form);
    return window.empty() ? std::string("a window of the program") : window;
}

std::string actionWords(Form& form, const Control* control, Act act) {
    std::string what = control ? controlWords(*control) : std::string("the window");
    const std::string window = windowWords(form);
    // Words of "the window" are replaced by the window's own name rather than put "in" that
    // window.
    const bool wholeWindow = what == "the window";
    if (wholeWindow && !window.empty()) what = window;
    else if (!window.empty()) what += " in " + window;
    switch (act) {
    case Act::Click: return "the click on " + what;
    case Act::DoubleClick: return "the double-click on " + what;
    case Act::Typing: return "typing into " + what;
    case Act::Focus: return "moving to " + what;
    case Act::Pointing: return "pointing at " + what;
    // A timer names only the window, or "the program" when the form is not shown, whatever control
    // fired it.
    case Act::Timer: return "a timed step of " + (window.empty() ? std::string("the program") : window);
    }
    return what;
}

std::string couldNotComplete(const std::string& action) {
    if (action.empty()) return "An action could not be completed.";
    std::string text = action;
    // Only the first byte is raised, and it goes through unsigned char so that a byte above 127
    // never reaches std::toupper as a negative value.
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text + " could not be completed.";
}

}  // namespace forms
