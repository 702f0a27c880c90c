#pragma once
// The shape of every notice that confirms what was just done: it shows
// itself only while its flag in the store reads as the number 1, and its
// check box "Show this window in the future" both keeps the window's item
// in the main window's Confirmation Windows menu in step and, through OK,
// switches the window off.
//
// A window of this shape gives its switch once (ConfirmationSwitch: the
// flag, the menu item, the box), places the box in its layout with
// AddShowWindowBox, and binds its OK to a handler that calls
// StoreBoxAndClose (and whatever it adds). Its subsystem registers it
// (registration.hpp), which puts its item into the menu.
//
// A window switched off stays loaded and hidden after its load, so that
// further loads do nothing until its menu item unloads it.
//
// A notice never says a change was made before the store holds it: a
// dialog whose notice names what the change is about to alter opens it
// with OpenOver, which stores the change between the window's reading and
// its showing; any other loads its notice once its change is stored.
#include <functional>
#include <string>

#include "forms/forms.hpp"
#include "store/stored_option.hpp"

namespace brindlemoor {

// A confirmation window's switch: its flag in the store and its item in the
// View menu's Confirmation Windows.
struct ConfirmationSwitch {
    int place;             // the item's place in the menu, from 1
    std::string menuItem;  // the item's name and caption
    std::string caption;
    std::string section;   // the flag: "1" shows the window, "0" keeps it hidden
    std::string key = "ShowWindow";
    std::string box = "ShowWindow";  // the window's "Show this window in the future" box
    // A click on the item also sets the box of the window while it is open.
    bool itemSetsBox = false;

    // The flag as the window reads it, and as the item's mark reads it.
    TypedOption<stored::Flag> flag() const { return {section, key}; }
    TypedOption<stored::FlagMark> mark() const { return {section, key}; }
};

class ConfirmationWindow : public forms::Form {
public:
    // For the window's item in the Confirmation Windows menu: a window that
    // is loaded (shown, or hidden because switched off) gets its box set,
    // whose Click sets the item's mark; one that is not loaded is left
    // alone, so that the menu never opens a window by setting its box.
    void SetShowWindowBox(bool on);

    // Loads the window over a change: its load step reads what it names
    // while the store still holds what was there before; then storeChange
    // stores the change; only then does the window show or, switched off,
    // run what it does instead. A change the store refuses throws on with
    // the window unloaded again, never shown, having done nothing. A window
    // loaded already runs nothing, as at any load: the change is just
    // stored.
    void OpenOver(const std::function<void()>& storeChange);

    forms::Ctl<forms::CheckBox> ShowWindow;

protected:
    ConfirmationWindow(std::string name, const ConfirmationSwitch& sw);

    // The load step: with the flag on, runs WhenShown, stores the box where
    // the flag reads otherwise, and shows the window; otherwise the window
    // stays hidden, nothing is stored, and WhenSwitchedOff runs (under
    // OpenOver, once the change is stored).
    void onLoad() override;
    // Fills the window in (the game it names), just before it shows.
    virtual void WhenShown() {}
    virtual void WhenSwitchedOff() {}

    // The flag read as a number with the box's value as the default. Text
    // that is no number counts as an absent flag, so the window shows and
    // the store is mended by the box's value.
    bool FlagIsOn();
    // Writes the box's value as the flag: "1" checked, "0" clear.
    void StoreBox();
    bool BoxIsChecked();
    // What OK does in every window of the shape: store the box, unload.
    void StoreBoxAndClose();
    // OK's Click; a window whose OK does more than StoreBoxAndClose
    // overrides it.
    virtual void OK_Click() { StoreBoxAndClose(); }

    // The check box row, value 1, its Click bound; the caller places it.
    forms::Row<forms::CheckBox> AddShowWindowBox(forms::Layout& l);
    // The OK button's row, "&OK" bound to OK_Click; the caller places it.
    forms::Row<forms::CommandButton> AddOK(forms::Layout& l, const forms::Ctl<forms::CommandButton>& button);
    // The window's item in the main window's Confirmation Windows menu.
    forms::MenuItem& menuItem();

private:
    void ShowWindow_Click();
    // Shows the window, the box stored first where the flag reads otherwise.
    void Open();

    const ConfirmationSwitch& switch_;
    // Set by OpenOver while the change is not stored yet: the load step
    // fills the window in but leaves it hidden.
    bool held_ = false;
    // The held load found the flag on: the window shows once the change is
    // stored.
    bool openWhenStored_ = false;
    // The held load found the flag off: WhenSwitchedOff runs once the
    // change is stored.
    bool switchedOffWhenStored_ = false;
};

}  // namespace brindlemoor
