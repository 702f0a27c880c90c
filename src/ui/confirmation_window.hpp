#pragma once
// The shape of every notice that confirms what was just done: it shows
// itself only while its flag in the store reads as the number 1, and its
// check box "Show this window in the future" both keeps the window's item
// in the main window's Confirmation Windows menu in step and, through OK,
// switches the window off.
//
// A window of this shape declares its own controls in its layout (with
// AddShowWindowBox for the check box), binds its OK to a handler that calls
// StoreBoxAndClose (and whatever it adds), and names its menu item.
//
// A window switched off stays loaded and hidden after its load, so that
// further loads do nothing until its menu item unloads it.
#include <string>

#include "forms/forms.hpp"

namespace brindlemoor {

// Where a window's flag lives: key ShowWindow of a section named after it,
// but for the windows that share an option's section.
struct ConfirmationFlag {
    std::string section;
    std::string key = "ShowWindow";
};

class ConfirmationWindow : public forms::Form {
public:
    const ConfirmationFlag& flag() const { return flag_; }

    // For the window's item in the Confirmation Windows menu: a window that
    // is loaded (shown, or hidden because switched off) gets its box set,
    // whose Click sets the item's mark; one that is not loaded is left
    // alone, so that the menu never opens a window by setting its box.
    void SetShowWindowBox(bool on);

protected:
    ConfirmationWindow(std::string name, ConfirmationFlag flag, std::string checkBoxName = "ShowWindow");

    // The load step: with the flag on, shows the window, runs WhenShown and
    // stores the box; otherwise the window stays hidden, nothing is stored,
    // and WhenSwitchedOff runs.
    void onLoad() override;
    virtual void WhenShown() {}
    virtual void WhenSwitchedOff() {}

    // The flag read as a number with the box's value as the default. Text
    // that is no number counts as an absent flag, so the window shows and
    // the store is mended by the box's value.
    bool FlagIsOn();
    // Writes the box's value as the flag: "1" checked, "0" clear.
    void StoreBox();
    // What OK does in every window of the shape: store the box, unload.
    void StoreBoxAndClose();

    // The check box row, value 1, its Click bound; the caller places it.
    forms::Row<forms::CheckBox> AddShowWindowBox(forms::Layout& l);
    // The window's item in the main window's Confirmation Windows menu.
    virtual forms::MenuItem& menuItem() = 0;

private:
    void ShowWindow_Click();

    ConfirmationFlag flag_;
    forms::Ctl<forms::CheckBox> box_;
};

}  // namespace brindlemoor
