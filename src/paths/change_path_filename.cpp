#include "paths/change_path_filename.hpp"

#include "paths/change_path_filename_browse_box.hpp"
#include "platform/command_line.hpp"
#include "platform/dos_text.hpp"
#include "paths/change_path_filename_confirm.hpp"
#include "store/game_slot.hpp"
#include "store/settings_store.hpp"
#include "ui/dialog.hpp"
#include "ui/game_list.hpp"
#include "ui/look.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

namespace {
// A command line whose program part shows nothing (blanks of any kind, or
// quotes around nothing, as `""` is) names no program a click could start.
bool NamesNoProgram(const std::string& commandLine) {
    return platform::dos::isBlankText(platform::splitCommandLine(commandLine).program);
}
}  // namespace

ChangePathFilename::ChangePathFilename() : OkCancelDialog("ChangePathFilename") {}

void ChangePathFilename::layout(forms::Layout& l) {
    DialogFrame(l, "Change Path/Filename").bounds(2745, 2775, 6975, 3375);
    l.add(GameNamePathFilenameLabel)
        .caption(
            "In the game name drop-down list below, please select the name of the game that you would "
            "like to change the Path/Filename of?  ")
        .font(look::kDialogFont)
        .bounds(0, 480, 6615, 615)
        .tabIndex(0);
    l.add(GameNameLabel).caption("Game Name:").font(look::kDialogFont).bounds(0, 1200, 1455, 255).tabIndex(4);
    l.add(GameName).font(look::kDialogFont).bounds(1680, 1200, 5055, 360).tabIndex(3);
    l.add(PathFilenameLabel)
        .caption("Path/Filename:")
        .font(look::kDialogFont)
        .bounds(0, 1800, 1695, 255)
        .tabIndex(5);
    l.add(PathFilename).font(look::kDialogFont).bounds(1680, 1800, 5055, 285).tabIndex(6);
    AddOK(l, "Confirm Path/Filename").bounds(1440, 2520, 1215, 495).tabIndex(1);
    AddCancel(l).bounds(2880, 2520, 1215, 495).tabIndex(2);
    l.add(Browse)
        .caption("&Browse...")
        .toolTip("Find Game Path/Filename")
        .bounds(4320, 2520, 1215, 495)
        .tabIndex(7)
        .onClick(&ChangePathFilename::Browse_Click);
}

void ChangePathFilename::onLoad() { FillGameList(*this, GameName); }

void ChangePathFilename::OK_Click() {
    // A name no game bears would bring a notice of a change that never
    // happened: say so instead, and keep the dialog with its text.
    if (!GameOnBoardNamed(GameName->text())) {
        SayNoGameNamed(*this, GameName->text());
        return;
    }
    // An empty command line would leave the game naming no program (the
    // box starts empty and OK holds the focus, so one Enter would do it).
    if (NamesNoProgram(PathFilename->text())) {
        forms::messageBox("Please enter a path and file name for the game.",
                          forms::mbstyle::okOnly | forms::mbstyle::exclamation, caption());
        PathFilename->setFocus();
        return;
    }
    // The confirmation names the game while this dialog still holds the
    // choice, and shows only once the path is stored. Should the store
    // refuse it, the dialog stays open with its input for another try.
    form<ChangePathFilenameConfirm>().OpenOver([this] { StoreNewPath(); });
    unload();
}

void ChangePathFilename::StoreNewPath() {
    // One batch: should the store refuse, no game of the name is left on
    // the old program while another already starts the new one.
    const std::string path = PathFilename->text();
    WriteBatch batch;
    option::ChangedPath.write(batch, path);
    // A free slot holds no game, even when its placeholder is typed as the
    // name; a game that merely bears that text in another slot still counts.
    MatchGameSlots(GameName, [&](int slot) { GameSlot(slot).setPath(batch, path); },
                   [](int slot) { return !GameSlot(slot).isFree(); });
    batch.commit();
}

void ChangePathFilename::Browse_Click() { form<ChangePathFilenameBrowseBox>().load(); }

}  // namespace brindlemoor
