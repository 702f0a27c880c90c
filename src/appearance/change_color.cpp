#include "appearance/change_color.hpp"

#include "appearance/apply_message.hpp"
#include "appearance/error_trap.hpp"
#include "platform/pictures.hpp"
#include "ui/dialog.hpp"
#include "ui/game_list.hpp"
#include "ui/look.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

namespace {
constexpr int kWindowTab = 0;
constexpr int kButtonTab = 1;
// The colour the first colour dialog of an opening starts on: the buttons'
// own first colour.
constexpr const char* kBitmapFilter = "Pictures (*.bmp)|*.bmp";
}  // namespace

BrindlemoorGameButtonChangeColor::BrindlemoorGameButtonChangeColor()
    : forms::Form("BrindlemoorGameButtonChangeColor") {}

void BrindlemoorGameButtonChangeColor::layout(forms::Layout& l) {
    using Self = BrindlemoorGameButtonChangeColor;
    DialogFrame(l, "Change Brindlemoor / Game Button Background Color").bounds(3075, 3075, 6510, 3435);
    l.add(SSTab1)
        .tab("Brindlemoor Color", platform::resource::colorTabBitmap)
        .tab("Game Button Color", platform::resource::colorTabBitmap)
        .bounds(120, 120, 6285, 2655)
        .tabIndex(0);

    l.add(TressickColorLabel)
        .inside(SSTab1, kWindowTab)
        .caption("Click the appropriate button below to change the Brindlemoor background settings.")
        .font(look::kDialogFont)
        .bounds(120, 720, 5295, 615)
        .tabIndex(9);
    l.add(AddImage)
        .inside(SSTab1, kWindowTab)
        .caption("&Add Image...")
        .toolTip("Add Image/Picture to Brindlemoor Background")
        .bounds(1920, 2040, 1335, 495)
        .tabIndex(1)
        .onClick(&Self::AddImage_Click);
    l.add(RemoveImage)
        .inside(SSTab1, kWindowTab)
        .caption("&Remove Image")
        .toolTip("Remove Image/Picture from Brindlemoor Background")
        .bounds(3360, 2040, 1215, 495)
        .tabIndex(2)
        .onClick(&Self::RemoveImage_Click);
    l.add(ChngeColor)
        .inside(SSTab1, kWindowTab)
        .caption("&Change Color...")
        .toolTip("Change color of Brindlemoor Background")
        .bounds(4680, 2040, 1335, 495)
        .tabIndex(3)
        .onClick(&Self::ChngeColor_Click);

    l.add(ChangeColorLabel)
        .inside(SSTab1, kButtonTab)
        .caption("Please select the name of the game that you would like to change the background color of?")
        .font(look::kDialogFont)
        .bounds(120, 720, 5295, 615)
        .tabIndex(10);
    l.add(GameColorResponse).inside(SSTab1, kButtonTab).bounds(120, 1320, 5415, 315).tabIndex(4);
    l.add(ChangeColor)
        .inside(SSTab1, kButtonTab)
        .caption("&Change Color...")
        .toolTip("Change color of the appropriate Game Button")
        .bounds(4680, 2040, 1335, 495)
        .tabIndex(5)
        .onClick(&Self::ChangeColor_Click);

    l.add(OK)
        .caption("&OK")
        .toolTip("Confirm Color or Image Settings")
        .bounds(2520, 2880, 1215, 495)
        .tabIndex(6)
        .onClick(&Self::OK_Click);
    l.add(Cancel)
        .caption("&Cancel")
        .toolTip("Back to Brindlemoor")
        .bounds(3840, 2880, 1215, 495)
        .tabIndex(7)
        .onClick(&Self::Cancel_Click);
    l.add(Apply)
        .caption("&Apply")
        .toolTip("Apply Color Settings")
        .bounds(5160, 2880, 1215, 495)
        .tabIndex(8)
        .onClick(&Self::Apply_Click);
    l.add(CommonDialog1).with([](forms::CommonDialog& d) { d.setColor(look::kWhite); });
}

void BrindlemoorGameButtonChangeColor::onLoad() {
    unapplied_ = false;
    Apply->setEnabled(false);
    // The dialog shows once its list is filled, whole; the reminder then
    // opens over it.
    FillGameList(*this, GameColorResponse);
    form<ApplyMessage>().load();
}

void BrindlemoorGameButtonChangeColor::Choose(const TypedOption<stored::PendingColorChoice>& record,
                                              PendingColor pending, const std::function<void()>& ask) {
    record.write(pending);
    bool done = false;
    try {
        done = TrapDialogErrors(*CommonDialog1, [&] {
            ask();
            ChoiceMade(pending);
        });
    } catch (...) {
        // The store refused the choice (the report says so): what the dialog
        // now holds belongs to no stored action, so nothing is left to apply.
        Apply->setEnabled(false);
        unapplied_ = false;
        throw;
    }
    if (!done) Apply->setEnabled(false);
}

void BrindlemoorGameButtonChangeColor::ChoiceMade(PendingColor pending) {
    option::PendingColorAction.write(pending);
    Apply->setEnabled(true);
    unapplied_ = true;
}

void BrindlemoorGameButtonChangeColor::AddImage_Click() {
    Choose(option::AddImageRecord, PendingColor::WindowPicture, [this] {
        CommonDialog1->setFilter(kBitmapFilter);
        CommonDialog1->ShowOpen();
    });
}

void BrindlemoorGameButtonChangeColor::ChngeColor_Click() {
    Choose(option::WindowColorRecord, PendingColor::WindowColor, [this] { CommonDialog1->ShowColor(); });
}

void BrindlemoorGameButtonChangeColor::ChangeColor_Click() {
    // One colour dialog per slot of the name, each opening on the colour
    // chosen in the one before; the last one's colour is what Apply paints
    // every one of them with. No match asks nothing and still leaves the
    // button colour pending.
    Choose(option::ButtonColorRecord, PendingColor::ButtonColor,
           [this] { MatchGameSlots(GameColorResponse, [this](int) { CommonDialog1->ShowColor(); }); });
}

void BrindlemoorGameButtonChangeColor::RemoveImage_Click() { ChoiceMade(PendingColor::RemovePicture); }

void BrindlemoorGameButtonChangeColor::Cancel_Click() { unload(); }

}  // namespace brindlemoor
