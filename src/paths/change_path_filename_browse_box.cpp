#include "paths/change_path_filename_browse_box.hpp"

#include "paths/change_path_filename.hpp"
#include "ui/game_list.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

ChangePathFilenameBrowseBox::ChangePathFilenameBrowseBox()
    : GamePathBrowseWindow("ChangePathFilenameBrowseBox",
                           GamePathBrowseLook{.left = 3390,
                                              .top = 2115,
                                              .searchLeft = 360,
                                              .gameNameLeft = 2640,
                                              .okToolTip = "Confirm Path/Filename",
                                              .cancelToolTip = "Back to Path/Filename Box or Brindlemoor",
                                              .filenameBackColor = forms::syscolor::windowBackground}) {}

void ChangePathFilenameBrowseBox::FillNameLabel() {
    ShowChosenGameName([] { return form<ChangePathFilename>().GameName->text(); }, GameName);
}

// Loads the dialog again when it was closed meanwhile; its load step shows
// it with a fresh list, and this result in its box.
void ChangePathFilenameBrowseBox::WriteResult(const std::string& text) {
    form<ChangePathFilename>().PathFilename->setText(text);
}

}  // namespace brindlemoor
