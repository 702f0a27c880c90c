#pragma once
// The look of the whole application: the classic desktop's style, palette
// and default font, so that windows look the way their layouts were drawn.
namespace view {

// Needs a QApplication; safe to call more than once.
void configureApplication();

}  // namespace view
