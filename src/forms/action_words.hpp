#pragma once
// What the user did, in the words the user sees on the screen, for the box
// that reports an error no handler caught: the window by its caption and
// the control by its caption (or, without one, by what it is), never by the
// names the code gives them.
#include <string>

namespace forms {

class Control;
class Form;

// How the user reached the control.
enum class Act { Click, DoubleClick, Typing, Focus, Pointing, Timer };

// "the click on "OK" in the window "Load Picture"", "typing into the text
// box in the window "Add Game"". A form that is not shown (the tray's
// hidden form, whose menu pops up alone) is not named.
std::string actionWords(Form& form, const Control* control, Act act);

// "the window "Load Picture"", or "" for a form that is not shown or has no
// caption.
std::string windowWords(Form& form);

// windowWords, or "a window of the program" for a window without words.
std::string namedWindow(Form& form);

// The sentence that opens the error box: "The click on "OK" in the window
// "Load Picture" could not be completed."
std::string couldNotComplete(const std::string& action);

}  // namespace forms
