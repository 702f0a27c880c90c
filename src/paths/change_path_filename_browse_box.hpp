#pragma once
// The browse window of Change Path/Filename: its result goes into the
// dialog's PathFilename, and its label names the game chosen in the
// dialog's list.
#include "ui/browse_window.hpp"

namespace brindlemoor {

class ChangePathFilenameBrowseBox : public GamePathBrowseWindow {
public:
    ChangePathFilenameBrowseBox();

protected:
    void FillNameLabel() override;
    void WriteResult(const std::string& text) override;
};

}  // namespace brindlemoor
