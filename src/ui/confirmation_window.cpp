#include "ui/confirmation_window.hpp"

#include <utility>

#include "platform/settings_backend.hpp"
#include "ui/board.hpp"

namespace brindlemoor {

ConfirmationWindow::ConfirmationWindow(std::string name, const ConfirmationSwitch& sw)
    : forms::Form(std::move(name)), ShowWindow(this, sw.box), switch_(sw) {}

void ConfirmationWindow::onLoad() {
    if (!FlagIsOn()) {
        // Over a change not stored yet, what the window does instead waits
        // for the change: it may act on it (the board rebuilt without a
        // removed game).
        if (held_) switchedOffWhenStored_ = true;
        else WhenSwitchedOff();
        return;
    }
    WhenShown();
    if (held_) openWhenStored_ = true;
    else Open();
}

void ConfirmationWindow::Open() {
    // The flag already reads as the box shows it, except when it is absent
    // or is no number's own text: only then is it stored. The window shows
    // all the same should the store refuse that: what it confirms is
    // stored, and the flag still reads as on.
    if (!switch_.flag().isStoredAs(BoxIsChecked())) {
        try {
            StoreBox();
        } catch (const platform::StoreError&) {}
    }
    show();
}

void ConfirmationWindow::OpenOver(const std::function<void()>& storeChange) {
    if (isLoaded()) {
        storeChange();
        return;
    }
    held_ = true;
    openWhenStored_ = false;
    switchedOffWhenStored_ = false;
    try {
        load();
        held_ = false;
        storeChange();
    } catch (...) {
        // Nothing was stored: the window goes, unseen and having done
        // nothing, and the next try loads it afresh.
        held_ = false;
        openWhenStored_ = false;
        switchedOffWhenStored_ = false;
        unload();
        throw;
    }
    if (std::exchange(switchedOffWhenStored_, false)) {
        if (isLoaded()) WhenSwitchedOff();
        return;
    }
    if (std::exchange(openWhenStored_, false) && isLoaded()) Open();
}

bool ConfirmationWindow::FlagIsOn() {
    const bool box = BoxIsChecked();
    return switch_.flag().read(box).value_or(box);
}

void ConfirmationWindow::StoreBox() { switch_.flag().write(BoxIsChecked()); }

bool ConfirmationWindow::BoxIsChecked() { return ShowWindow->value() == forms::CheckBox::Checked; }

void ConfirmationWindow::StoreBoxAndClose() {
    StoreBox();
    unload();
}

void ConfirmationWindow::SetShowWindowBox(bool on) {
    if (!isLoaded()) return;
    ShowWindow->setValue(on ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
}

forms::Row<forms::CheckBox> ConfirmationWindow::AddShowWindowBox(forms::Layout& l) {
    return l.add(ShowWindow)
        .caption("Show this window in the future")
        .value(forms::CheckBox::Checked)
        .onClick([this] { ShowWindow_Click(); });
}

forms::Row<forms::CommandButton> ConfirmationWindow::AddOK(forms::Layout& l,
                                                           const forms::Ctl<forms::CommandButton>& button) {
    return l.add(button).caption("&OK").onClick([this] { OK_Click(); });
}

forms::MenuItem& ConfirmationWindow::menuItem() { return BoardWindow().control<forms::MenuItem>(switch_.menuItem); }

void ConfirmationWindow::ShowWindow_Click() { menuItem().setChecked(BoxIsChecked()); }

}  // namespace brindlemoor
