/*
 * Turns the user's gestures into model events. Each public function first checks that the named
 * control exists on a loaded form; that check runs outside dispatch, so a misspelt name throws to
 * the caller instead of being reported as a handler error. The work then runs inside dispatch,
 * labelled with words built before the gesture runs. Inside, reachable decides whether a user
 * could touch the control, menu items must also pass menuReachable, and state is read again after
 * handlers run because they may unload the form or move the focus.
 */
#include "forms/gestures.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "forms/action_words.hpp"
#include "forms/basic_controls.hpp"
#include "forms/dispatch.hpp"
#include "forms/file_lists.hpp"
#include "forms/form.hpp"
#include "forms/menu.hpp"
#include "forms/tab_control.hpp"
#include "forms/timer.hpp"
#include "forms/toolbar.hpp"
#include "forms/tray_icon.hpp"

namespace forms::gesture {

namespace {

// The gesture in the user's words, for the box that reports an error.
std::string where(Form& f, const std::string& name, int index, Act act) {
    // findControl is used only on a loaded form and with a name, so building the words never loads
    // the form; mouse gestures over the bare form pass an empty name.
    return actionWords(f, f.isLoaded() && !name.empty() ? f.findControl(name, index) : nullptr, act);
}

// A gesture names a control of the form. A name the loaded form does not
// have is the caller's fault (a misspelt name), not a control out of the
// user's reach, and must not pass for "nothing happened".
void requireKnown(Form& f, const std::string& name, int index) {
    // A form that is not loaded cannot be checked and passes; the gesture's reachable test then
    // finds nothing and it does nothing.
    if (!f.isLoaded() || f.findControl(name, index)) return;
    throw std::invalid_argument(f.name() + " has no control " +
                                (index >= 0 ? name + "(" + std::to_string(index) + ")" : name));
}

// The control a user can reach: on a shown form, visible and enabled, in
// containers that are shown. Items of pop-up menus (under a hidden top-level
// menu) can be chosen while their form is hidden, as the tray menu is.
bool underPopupMenu(Form& f, const MenuItem& m) {
    const MenuItem* top = &m;
    // Climbs parent menus to the top-level one, at most 32 steps; a parent name that is not a menu
    // item stops the climb. For File > Recent > Item, top ends at File.
    for (int depth = 0; depth < 32 && !top->parentMenu().empty(); ++depth) {
        auto* up = dynamic_cast<const MenuItem*>(f.findControl(top->parentMenu()));
        if (!up) break;
        top = up;
    }
    // True only when the item has a parent and its top-level menu is hidden; a top-level item on
    // its own never counts as a pop-up item.
    return top != &m && !top->visible();
}

Control* reachable(Form& f, const std::string& name, int index) {
    if (!f.isLoaded()) return nullptr;
    Control* c = f.findControl(name, index);
    if (!c || !c->visible() || !c->enabled()) return nullptr;
    // On a hidden form only items of pop-up menus stay reachable.
    if (!f.isShown()) {
        auto* m = dynamic_cast<MenuItem*>(c);
        if (!m || !underPopupMenu(f, *m)) return nullptr;
    }
    // Walks up the containers; a container name the form lacks ends the walk with the control
    // treated as reachable.
    for (Control* holder = c; !holder->container().empty();) {
        Control* next = f.findControl(holder->container());
        if (!next) break;
        if (!next->visible() || !next->enabled()) return nullptr;
        // A nonnegative containerTab places the control on one tab of a tab control; while another
        // tab is showing it cannot be reached. A container that is not a TabControl ignores it.
        if (holder->containerTab() >= 0) {
            auto* tabs = dynamic_cast<TabControl*>(next);
            if (tabs && tabs->tab() != holder->containerTab()) return nullptr;
        }
        holder = next;
    }
    return c;
}

// Starts at the parent, since reachable has already judged the item itself. A hidden menu blocks
// only when it has a parent of its own; a hidden top-level menu is a pop-up and passes.
bool menuReachable(Form& f, const MenuItem* m) {
    // Every menu above the item must be enabled and shown; only a top-level
    // menu may be hidden, as a pop-up menu is.
    const auto* cur = dynamic_cast<const MenuItem*>(f.findControl(m->parentMenu()));
    for (int depth = 0; cur && depth < 32; ++depth) {
        if (!cur->enabled()) return false;
        if (!cur->visible() && !cur->parentMenu().empty()) return false;
        cur = cur->parentMenu().empty() ? nullptr : dynamic_cast<const MenuItem*>(f.findControl(cur->parentMenu()));
    }
    return true;
}

}  // namespace

void click(Form& f, const std::string& name, int index) {
    requireKnown(f, name, index);
    dispatch([&] {
        Control* c = reachable(f, name, index);
        if (!c) return;
        if (auto* box = dynamic_cast<CheckBox*>(c)) {
            // Checked becomes Unchecked and any other value becomes Checked; setValue raises the
            // Click, so returning here avoids a second one.
            box->setValue(box->value() == CheckBox::Checked ? CheckBox::Unchecked : CheckBox::Checked);
            return;
        }
        if (auto* m = dynamic_cast<MenuItem*>(c)) {
            if (m->isSeparator() || !menuReachable(f, m)) return;
        }
        c->raise(Event::Click);
    }, where(f, name, index, Act::Click));
}

// Same handling as click, which already treats menu items.
void clickMenu(Form& f, const std::string& name, int index) { click(f, name, index); }

// Takes no name, so there is nothing to check before dispatch. Matching ignores case over the
// whole string: "ctrl+c" matches "Ctrl+C".
void shortcut(Form& f, const std::string& keys) {
    dispatch([&] {
        if (!f.isShown()) return;
        auto same = [](const std::string& a, const std::string& b) {
            return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
            });
        };
        // Only the first menu item in creation order that carries the keys is considered; when it
        // cannot be chosen, later items with the same keys are not tried.
        for (Control* c : f.controls()) {
            auto* m = dynamic_cast<MenuItem*>(c);
            if (!m || m->shortcut().empty() || !same(m->shortcut(), keys)) continue;
            // reachable must return this very item, so the name and index lookup cannot land on
            // another control.
            if (reachable(f, m->name(), m->index()) == m && !m->isSeparator() && menuReachable(f, m)) {
                m->raise(Event::Click);
            }
            return;
        }
    }, "the keys " + keys + " in " + namedWindow(f));
}

namespace {
std::string toolbarButtonWords(Form& f, const std::string& toolbar, int buttonIndex) {
    auto* t = f.isLoaded() ? dynamic_cast<Toolbar*>(f.findControl(toolbar)) : nullptr;
    // Tooltip words need a 1-based button index within 1..buttonCount and a non-empty tooltip;
    // otherwise the generic click words for the toolbar are used.
    if (!t || buttonIndex < 1 || buttonIndex > t->buttonCount() || t->button(buttonIndex).toolTipText().empty())
        return where(f, toolbar, -1, Act::Click);
    const std::string window = windowWords(f);
    return "the click on the toolbar button \"" + t->button(buttonIndex).toolTipText() + "\"" +
           (window.empty() ? std::string() : " in " + window);
}
}  // namespace

void clickToolbarButton(Form& f, const std::string& toolbar, int buttonIndex) {
    requireKnown(f, toolbar, -1);
    dispatch([&] {
        auto* t = dynamic_cast<Toolbar*>(reachable(f, toolbar, -1));
        if (t) t->clickButton(buttonIndex);
    }, toolbarButtonWords(f, toolbar, buttonIndex));
}

// The key is resolved outside dispatch, so an unknown key throws to the caller. It returns quietly
// when no toolbar is found under that name; otherwise it goes through the index overload, which
// judges reachability again.
void clickToolbarButton(Form& f, const std::string& toolbar, const std::string& key) {
    requireKnown(f, toolbar, -1);
    auto* t = dynamic_cast<Toolbar*>(f.findControl(toolbar));
    if (!t) return;  // the form is not loaded
    ToolbarButton* b = t->buttonByKey(key);
    if (!b) throw std::invalid_argument(toolbar + " of " + f.name() + " has no button with the key " + key);
    clickToolbarButton(f, toolbar, b->index());
}

void selectTab(Form& f, const std::string& tabControl, int tab) {
    requireKnown(f, tabControl, -1);
    dispatch([&] {
        auto* t = dynamic_cast<TabControl*>(reachable(f, tabControl, -1));
        // Tabs are 0-based; an index outside 0..tabCount-1 is ignored.
        if (t && tab >= 0 && tab < t->tabCount()) t->setTab(tab);
    }, where(f, tabControl, -1, Act::Click));
}

void doubleClick(Form& f, const std::string& name, int index) {
    requireKnown(f, name, index);
    dispatch([&] {
        if (Control* c = reachable(f, name, index)) c->raise(Event::DblClick);
    }, where(f, name, index, Act::DoubleClick));
}

void changeText(Form& f, const std::string& name, const std::string& text, int index) {
    requireKnown(f, name, index);
    dispatch([&] {
        Control* c = reachable(f, name, index);
        // Controls of other kinds, and unreachable ones, are left alone.
        if (auto* t = dynamic_cast<TextBox*>(c)) t->setText(text);
        else if (auto* cb = dynamic_cast<ComboBox*>(c)) cb->setText(text);
    }, where(f, name, index, Act::Typing));
}

void setCheck(Form& f, const std::string& name, int value, int index) {
    requireKnown(f, name, index);
    dispatch([&] {
        if (auto* box = dynamic_cast<CheckBox*>(reachable(f, name, index))) box->setValue(value);
    }, where(f, name, index, Act::Click));
}

void selectListItem(Form& f, const std::string& name, int listIndex, int index) {
    requireKnown(f, name, index);
    dispatch([&] {
        Control* c = reachable(f, name, index);
        // Only the first kind that matches acts; any other kind of control ignores the gesture.
        if (auto* cb = dynamic_cast<ComboBox*>(c)) cb->setListIndex(listIndex);
        else if (auto* d = dynamic_cast<DriveListBox*>(c)) d->chooseDrive(listIndex);
        else if (auto* dir = dynamic_cast<DirListBox*>(c)) dir->setListIndex(listIndex);
        else if (auto* fl = dynamic_cast<FileListBox*>(c)) fl->setListIndex(listIndex);
    }, where(f, name, index, Act::Click));
}

void doubleClickListItem(Form& f, const std::string& name, int listIndex, int index) {
    requireKnown(f, name, index);
    dispatch([&] {
        Control* c = reachable(f, name, index);
        if (auto* dir = dynamic_cast<DirListBox*>(c)) {
            dir->setListIndex(listIndex);
            // The selection's Click handler may have unloaded the form, so the path is set only
            // while the list is still live.
            if (!dir->isLive()) return;
            dir->setPath(dir->list(listIndex));
        } else if (auto* fl = dynamic_cast<FileListBox*>(c)) {
            fl->setListIndex(listIndex);
            if (!fl->isLive()) return;
            fl->raise(Event::DblClick);
        } else if (auto* cb = dynamic_cast<ComboBox*>(c)) {
            cb->setListIndex(listIndex);
            if (cb->isLive()) cb->raise(Event::DblClick);
        }
    }, where(f, name, index, Act::DoubleClick));
}

int keyPress(Form& f, int keyAscii) {
    // Starts as the key given, so a form that is not shown returns it unchanged.
    int result = keyAscii;
    dispatch([&] {
        if (!f.isShown()) return;
        EventArgs args;
        args.keyAscii = keyAscii;
        Control* target = f.activeControl();
        // With key preview, or with no focused control, the form sees the key first. A handler
        // setting it to 0 returns 0 and the control never sees it.
        if (f.props().keyPreview || !target) {
            f.raise(Event::KeyPress, args);
            result = args.keyAscii;
            if (args.keyAscii == 0 || !target) return;
        }
        // The form's handler may have moved the focus or unloaded the form.
        if (!f.isLoaded() || f.activeControl() != target || !target->isLive()) return;
        target->raise(Event::KeyPress, args);
        result = args.keyAscii;
    }, "a key pressed in " + namedWindow(f));
    return result;
}

void focus(Form& f, const std::string& name, int index) {
    requireKnown(f, name, index);
    dispatch([&] {
        Control* c = reachable(f, name, index);
        if (c && c->canTakeFocus()) setFocusTo(f, c);
    }, where(f, name, index, Act::Focus));
}

namespace {
void mouseEvent(Event e, Act act, Form& f, const std::string& name, double x, double y, int button, int shift,
                int index) {
    // An empty name means the bare form, which needs no check; its own handler gets the event, but
    // only while shown.
    if (!name.empty()) requireKnown(f, name, index);
    dispatch([&] {
        if (!f.isShown()) return;
        EventArgs args;
        args.button = button;
        args.shift = shift;
        args.x = x;
        args.y = y;
        if (name.empty()) {
            f.raise(e, args);
        } else if (Control* c = reachable(f, name, index)) {
            c->raise(e, args);
        }
    }, where(f, name, index, act));
}
}  // namespace

void mouseMove(Form& f, const std::string& name, double x, double y, int button, int shift, int index) {
    mouseEvent(Event::MouseMove, Act::Pointing, f, name, x, y, button, shift, index);
}

// Takes the button before the coordinates, unlike mouseMove; both forward in mouseEvent's order.
void mouseUp(Form& f, const std::string& name, int button, double x, double y, int shift, int index) {
    mouseEvent(Event::MouseUp, Act::Click, f, name, x, y, button, shift, index);
}

void closeBox(Form& f) {
    dispatch([&] {
        // Only a shown form closes; onUnload may still cancel and keep it loaded.
        if (f.isShown()) f.unload();
    }, "closing " + namedWindow(f));
}

void activate(Form& f) {
    dispatch([&] { activateForm(f); }, "switching to " + namedWindow(f));
}

void windowState(Form& f, WindowState state) {
    dispatch([&] {
        // Ignored unless shown; the error words use the form's name, not its window words.
        if (f.isShown()) f.setWindowState(state);
    }, "window state of " + f.name());
}

void trayActivate(Form& f, const std::string& trayControl) {
    requireKnown(f, trayControl, -1);
    dispatch([&] {
        // Tray events skip reachable: a hidden form or hidden tray control still gets them, but a
        // form that is not loaded is not loaded by them.
        if (!f.isLoaded()) return;
        if (auto* t = dynamic_cast<TrayIcon*>(f.findControl(trayControl))) t->raise(Event::TrayActivate);
    }, where(f, trayControl, -1, Act::Click));
}

void trayMenuRequest(Form& f, const std::string& trayControl) {
    requireKnown(f, trayControl, -1);
    dispatch([&] {
        if (!f.isLoaded()) return;
        if (auto* t = dynamic_cast<TrayIcon*>(f.findControl(trayControl))) t->raise(Event::TrayMenuRequest);
    }, "opening the menu of the tray icon");
}

void timerTick(Form& f, const std::string& timer, int index) {
    requireKnown(f, timer, index);
    dispatch([&] {
        if (!f.isLoaded()) return;
        auto* t = dynamic_cast<Timer*>(f.findControl(timer, index));
        // Any running timer of a loaded form ticks, whether the form is shown or not; visibility
        // and enabled state are not checked.
        if (t && t->running()) t->raise(Event::Timer);
    }, where(f, timer, index, Act::Timer));
}

}  // namespace forms::gesture
