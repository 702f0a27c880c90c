#pragma once
// The host's look for the model's values: colours (0x00BBGGRR and the
// Windows system colours) as Qt's, Windows fonts mapped to the host's
// nearest faces, and pictures (DOS paths or embedded names, decoded once).
// The launcher's own look (the colours and faces its forms ask for) is
// ui/look.hpp.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

#include "forms/types.hpp"

namespace view {

// A model colour as Qt's. System colours take the classic desktop's
// defaults, the same ones the application palette uses.
QColor toQColor(forms::Color c);
// The other way, for the colour dialog's answer.
forms::Color toColor(const QColor& c);

// The host face for a Windows face name: "MS Sans Serif" and "Arial" give a
// sans face, "Times New Roman" a serif one; a face the host has is kept.
QFont toQFont(const forms::Font& f);
// The host families tried for a Windows face name, best first.
QStringList hostFamilies(const QString& windowsName);

// The picture named by a DOS path or an embedded name; a null pixmap when
// there is none, it does not decode, or it is still being decoded (the
// renderer draws it again once it is ready). A large picture is decoded
// shrunk to the room it is drawn in (the screen, when no room is given), so
// a huge file costs no more memory than the window it shows in.
QPixmap loadPicture(const forms::Picture& picture, const QSize& room = {});
// A decoded image as drawn in a room: shrunk to fit when it was shrunk from
// a large picture, else as it is. Kept, within a bound.
QPixmap drawnImage(const QImage& image, bool shrunk, const QSize& room);
// Counts the times pictures finished decoding: a view whose picture was drawn
// at an older count draws it again.
unsigned pictureGeneration();
void picturesDecoded();
// The same picture with every pixel of the mask colour made transparent.
QPixmap maskedPicture(const forms::Picture& picture, forms::Color mask);

// 15 twips to a pixel.
inline int px(int twips) { return forms::twipsToPixels(twips); }
inline int px(double twips) { return static_cast<int>(twips) / forms::kTwipsPerPixel; }

// Qt's spelling of text with access keys is the same as the model's ("&OK",
// "&&" a literal ampersand); this gives the text without the marks, cut as
// shownText cuts (plain_text.hpp).
QString plainText(const std::string& caption);
inline QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace view
