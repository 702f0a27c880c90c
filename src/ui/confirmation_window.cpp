#include "ui/confirmation_window.hpp"

#include "store/conversions.hpp"
#include "store/settings_store.hpp"

namespace brindlemoor {

ConfirmationWindow::ConfirmationWindow(std::string name, ConfirmationFlag flag, std::string checkBoxName)
    : forms::Form(std::move(name)), flag_(std::move(flag)), box_(this, std::move(checkBoxName)) {}

void ConfirmationWindow::onLoad() {
    if (!FlagIsOn()) {
        WhenSwitchedOff();
        return;
    }
    show();
    WhenShown();
    StoreBox();
}

bool ConfirmationWindow::FlagIsOn() {
    const std::string boxText = std::to_string(box_->value());
    const std::string stored = ReadSetting(flag_.section, flag_.key, boxText);
    if (auto on = ToFlag(stored)) return *on;
    return ToFlag(boxText).value_or(false);
}

void ConfirmationWindow::StoreBox() { WriteSetting(flag_.section, flag_.key, std::to_string(box_->value())); }

void ConfirmationWindow::StoreBoxAndClose() {
    StoreBox();
    unload();
}

void ConfirmationWindow::SetShowWindowBox(bool on) {
    if (!isLoaded()) return;
    box_->setValue(on ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
}

forms::Row<forms::CheckBox> ConfirmationWindow::AddShowWindowBox(forms::Layout& l) {
    return l.add<forms::CheckBox>(box_.name())
        .caption("Show this window in the future")
        .value(forms::CheckBox::Checked)
        .onClick([this] { ShowWindow_Click(); });
}

void ConfirmationWindow::ShowWindow_Click() { menuItem().setChecked(box_->value() == forms::CheckBox::Checked); }

}  // namespace brindlemoor
