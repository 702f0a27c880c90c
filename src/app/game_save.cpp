#include "app/game_save.hpp"

#include "app/startup.hpp"
#include "platform/settings_backend.hpp"
#include "store/game_slot.hpp"
#include "store/options.hpp"
#include "store/settings_store.hpp"
#include "store/shell_mode.hpp"
#include "ui/dialog.hpp"
#include "ui/look.hpp"
#include "ui/registration.hpp"

namespace brindlemoor {

GameSave::GameSave() : forms::Form("GameSave") {}

void GameSave::layout(forms::Layout& l) {
    DialogFrame(l, "Setting Up Brindlemoor V2.0.4").bounds(3390, 3705, 5655, 1635);
    l.add(GameSaveLabel)
        .caption("Setting Up Brindlemoor Settings...Please Wait")
        .bounds(720, 360, 4335, 375)
        .font(look::kDialogFont);
    l.add(ProgressBar1).bounds(1200, 960, 3255, 255).range(1, 8);
    l.add(Timer1).enabled(false).onTimer(&GameSave::Timer1_Timer);
}

void GameSave::onLoad() {
    Timer1->setInterval(1000);
    ProgressBar1->setMax(8);
    Timer1->setEnabled(true);
    show();
    WaitSeconds(9);
    WriteFirstRunDefaults();
}

void GameSave::Timer1_Timer() {
    if (!stepCount) stepCount = 1;
    ProgressBar1->setValue(*stepCount);
    if (*stepCount == ProgressBar1->max()) {
        Timer1->setEnabled(false);
        ProgressBar1->setVisible(false);
        stepCount = 1;
        ProgressBar1->setValue(ProgressBar1->min());
    } else {
        ++*stepCount;
    }
}

void WriteFirstRunDefaults() {
    // Only the keys that are missing: a marker damaged from outside must not
    // wipe the games and options that the store still holds. The marker comes
    // last, so that it never stands for defaults that are not all there.
    WriteBatch batch;
    WriteRebootModeIfAbsent(batch, kWindowsMode);
    // Every confirmation window starts switched on.
    for (const ConfirmationEntry& entry : ConfirmationEntries())
        entry.confirmation->flag().writeIfAbsent(batch, true);
    option::LoadTrayIconOnStartup.writeIfAbsent(batch);
    for (int n = 1; n <= kSlotCount; ++n) AddMissingSlotDefaults(batch, n);
    option::FirstRunMarker.write(batch, option::kFirstRunDone);
    try {
        batch.commit();
    } catch (const platform::StoreError& e) {
        // The user changed nothing: the words are about setting the file up.
        const std::string said = "Brindlemoor could not set up its settings file " +
                                 platform::SettingsBackend::current().file().string() + ": " +
                                 (e.reason().empty() ? std::string(e.what()) : e.reason() + ".");
        if (dynamic_cast<const platform::StoreInUse*>(&e))
            throw platform::StoreInUse(said + "\n\n" + platform::StoreInUse::kAdvice, e.reason());
        throw platform::StoreError(said, e.reason());
    }
}

}  // namespace brindlemoor
