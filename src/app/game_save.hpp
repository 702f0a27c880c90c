#pragma once
// The first-run window: shows progress for nine seconds, then writes the
// first run's defaults (the options and empty slots the store lacks, the marker).
#include <optional>

#include "forms/forms.hpp"

namespace brindlemoor {

class GameSave : public forms::Form {
public:
    GameSave();

    forms::Ctl<forms::Label> GameSaveLabel{this, "GameSaveLabel"};
    forms::Ctl<forms::ProgressBar> ProgressBar1{this, "ProgressBar1"};
    forms::Ctl<forms::Timer> Timer1{this, "Timer1"};

protected:
    void layout(forms::Layout& l) override;
    void onLoad() override;

private:
    void Timer1_Timer();
    // Counts the ticks; kept from one load to the next within a run.
    std::optional<int> stepCount;
};

// Writes the first run's defaults that the store lacks, then the marker, as
// one transaction: a run cut off in the middle leaves nothing, and the next
// start does it again. Values already stored are kept.
void WriteFirstRunDefaults();

}  // namespace brindlemoor
