#pragma once
// The browse window of New Game: its result goes into Input_Location's
// GameLocation, and its label names the game on the highest button that
// carries one (usually the game just added).
#include "ui/browse_window.hpp"

namespace brindlemoor {

class PathFilenameBrowseBox : public GamePathBrowseWindow {
public:
    PathFilenameBrowseBox();

protected:
    void FillNameLabel() override;
    void WriteResult(const std::string& text) override;
};

}  // namespace brindlemoor
