/*
 * Fills in the two hooks of the shared game-path browse window for New Game: its label names the
 * game on the last button that carries one, and the chosen path goes into Input_Location's
 * GameLocation box.
 */
#include "games/path_filename_browse_box.hpp"

#include "games/input_location.hpp"
#include "ui/game_list.hpp"
#include "ui/the_forms.hpp"

namespace brindlemoor {

PathFilenameBrowseBox::PathFilenameBrowseBox()
    : GamePathBrowseWindow("PathFilenameBrowseBox", GamePathBrowseLook{.left = 3480,
                                                                       .top = 2670,
                                                                       .searchLeft = 0,
                                                                       .gameNameLeft = 2280,
                                                                       .okToolTip = "Confirm Game Path/Filename",
                                                                       .cancelToolTip = "Back to Brindlemoor",
                                                                       .filenameBackColor = 0x00FFFFFF}) {}

void PathFilenameBrowseBox::FillNameLabel() { ShowLastGameName(GameName); }

// Loads Input_Location again when it was closed meanwhile; its load step
// shows it, with this result in its box.
void PathFilenameBrowseBox::WriteResult(const std::string& text) {
    // Only the box's text is set here; the path reaches the store when Input_Location's OK writes
    // it together with the pending slots.
    form<Input_Location>().GameLocation->setText(text);
}

}  // namespace brindlemoor
