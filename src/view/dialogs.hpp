#pragma once
// The boxes and dialogs that wait for an answer: message boxes by their old
// style numbers, and the open-file, colour and font dialogs fed from and
// answered into a common dialog control.
#include <QSize>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <string>

class QAbstractButton;
class QMessageBox;
class QWidget;

namespace forms {
class CommonDialog;
}

namespace view {

// A message box made from a style number: its buttons (captions as the old
// boxes had them), icon, default and escape buttons, modality. `answers`
// gives each button's answer (vbOK...).
struct MessageBoxParts {
    std::unique_ptr<QMessageBox> box;
    std::map<QAbstractButton*, int> answers;
};
// A message box never grows beyond the screen: a text longer than the room
// it has there is cut, and is there whole, to read and copy, in the box's
// details. The room: narrow enough that the box, with its icon and
// margins, stays under the width at which a message box wraps its text
// itself (half the screen, 500 pixels at most); no taller than the screen
// leaves after the frame, the buttons and the margins.
QSize messageTextRoom(const QWidget* parent);

// The program has done what it does by itself to place a top-level window
// (a form's, or a box kept on the screen): nothing of it is still to be
// looked at. A window of neither kind is always settled.
bool settled(const QWidget& window);
MessageBoxParts makeMessageBox(const std::string& text, int style, const std::string& title, QWidget* parent);
// Shows the box and waits; returns the answer of the button pressed.
int runMessageBox(const std::string& text, int style, const std::string& title, QWidget* parent);

// The dialogs; true and the answer written into the control on OK, false
// and nothing changed on a cancel. File names are DOS paths.
bool runOpenDialog(forms::CommonDialog& dialog, QWidget* parent);
bool runColorDialog(forms::CommonDialog& dialog, QWidget* parent);
bool runFontDialog(forms::CommonDialog& dialog, QWidget* parent);

// The name filters of the open dialog for a filter text
// ("Icons (*.ico)|*.ico|Pictures (*.bmp;*.ico)|*.bmp;*.ico").
QStringList nameFilters(const std::string& filter);
// The host folder the open dialog starts in: that of the current file name,
// when it names one that exists; empty otherwise.
QString startFolder(const std::string& dosFileName);

}  // namespace view
