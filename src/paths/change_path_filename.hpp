#pragma once
// Change Path/Filename: points a game already on the board at another
// program. The games on the board are listed by name; OK stores the typed
// or browsed command line as the Path of every slot that holds a game of
// the chosen name. A name no game bears, or a command line that names no
// program (empty, only blanks of any kind, or quotes around nothing), is
// refused with a message and the dialog stays. The board itself does not
// change: a game's button reads its Path when it is clicked.
#include <string>

#include "forms/forms.hpp"
#include "store/stored_option.hpp"
#include "ui/dialog.hpp"

namespace brindlemoor {

namespace option {
// The path last given to a game by Change Path/Filename.
inline constexpr StoredOption ChangedPath{"BrowseBox", "FileNameBox"};
}  // namespace option

class ChangePathFilename : public OkCancelDialog {
public:
    ChangePathFilename();

    forms::Ctl<forms::Label> GameNamePathFilenameLabel{this, "GameNamePathFilenameLabel"};
    forms::Ctl<forms::Label> GameNameLabel{this, "GameNameLabel"};
    forms::Ctl<forms::ComboBox> GameName{this, "GameName"};
    forms::Ctl<forms::Label> PathFilenameLabel{this, "PathFilenameLabel"};
    forms::Ctl<forms::TextBox> PathFilename{this, "PathFilename"};
    forms::Ctl<forms::CommandButton> Browse{this, "Browse"};

protected:
    void layout(forms::Layout& l) override;
    void onLoad() override;

private:
    void OK_Click() override;
    void Browse_Click();

    void StoreNewPath();
};

}  // namespace brindlemoor
