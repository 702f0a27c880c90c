/*
 * Turns an old-style message box style number into its parts and maps each button set to its
 * answers, captions, default answer and Escape answer.
 */
#include "forms/message_box.hpp"

#include "forms/types.hpp"

namespace forms {

BoxStyle decodeStyle(int style) {
    BoxStyle s;
    // Button codes 6 and 7 fit in these bits but name no set, so they fall back to OK.
    int buttons = style & 0x7;
    s.buttons = buttons <= 5 ? static_cast<BoxButtons>(buttons) : BoxButtons::OK;
    switch (style & 0x70) {
    case 16: s.icon = BoxIcon::Critical; break;
    case 32: s.icon = BoxIcon::Question; break;
    case 48: s.icon = BoxIcon::Exclamation; break;
    case 64: s.icon = BoxIcon::Information; break;
    default: s.icon = BoxIcon::None; break;
    }
    // Example: 256 gives button 2. Under a lone OK (count 1) that is out of range and falls back
    // to 1.
    int def = ((style & 0x300) >> 8) + 1;
    int count = static_cast<int>(answers(s.buttons).size());
    s.defaultButton = def <= count ? def : 1;
    // Example: 4112 gives OK (4112 & 7 = 0), Critical (4112 & 0x70 = 16), default button 1 and
    // System modality.
    s.modality = (style & 0x1000) ? BoxModality::System : BoxModality::Application;
    return s;
}

std::vector<int> answers(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::OK: return {vbOK};
    case BoxButtons::OKCancel: return {vbOK, vbCancel};
    case BoxButtons::AbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case BoxButtons::YesNoCancel: return {vbYes, vbNo, vbCancel};
    case BoxButtons::YesNo: return {vbYes, vbNo};
    case BoxButtons::RetryCancel: return {vbRetry, vbCancel};
    }
    // Reached only for a value outside the enum. It gives OK, matching decodeStyle's fallback.
    return {vbOK};
}

int defaultAnswer(int style) {
    BoxStyle s = decodeStyle(style);
    // decodeStyle keeps defaultButton between 1 and the number of answers, so at() stays in range.
    return answers(s.buttons).at(static_cast<size_t>(s.defaultButton - 1));
}

std::string answerCaption(int answer) {
    switch (answer) {
    case vbOK: return "OK";
    case vbCancel: return "Cancel";
    case vbAbort: return "&Abort";
    case vbRetry: return "&Retry";
    case vbIgnore: return "&Ignore";
    case vbYes: return "&Yes";
    case vbNo: return "&No";
    }
    // An unknown answer gets an empty caption.
    return {};
}

int escapeAnswer(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::OK: return vbOK;
    case BoxButtons::OKCancel:
    case BoxButtons::YesNoCancel:
    case BoxButtons::RetryCancel: return vbCancel;
    case BoxButtons::AbortRetryIgnore:
    case BoxButtons::YesNo: return 0;
    }
    return 0;
}

}  // namespace forms
