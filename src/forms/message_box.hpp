#pragma once
// Message box styles as the old runtime numbered them: the sum of a button
// set, an icon, a default button and a modality (4112 = system-modal +
// critical + OK; 21 = critical + Retry/Cancel, application-modal).
#include <string>
#include <vector>

namespace forms {

enum class BoxButtons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class BoxIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class BoxModality { Application = 0, System = 4096 };

namespace mbstyle {
inline constexpr int okOnly = 0;
inline constexpr int okCancel = 1;
inline constexpr int yesNo = 4;
inline constexpr int retryCancel = 5;
inline constexpr int critical = 16;
inline constexpr int exclamation = 48;
inline constexpr int information = 64;
inline constexpr int systemModal = 4096;
}  // namespace mbstyle

struct BoxStyle {
    BoxButtons buttons = BoxButtons::OK;
    BoxIcon icon = BoxIcon::None;
    int defaultButton = 1;                  // 1 to 3, in the order of answers()
    BoxModality modality = BoxModality::Application;
    bool operator==(const BoxStyle&) const = default;
};

BoxStyle decodeStyle(int style);
// The answers of the buttons, left to right (vbOK, vbRetry, ...).
std::vector<int> answers(BoxButtons buttons);
// The answer of the default button.
int defaultAnswer(int style);
// The caption of a button by its answer: "OK", "Cancel", "&Retry", "&Yes"...
std::string answerCaption(int answer);
// The answer of Escape or the close box: Cancel when there is one, OK for a
// lone OK, none (0) otherwise (Yes/No and Abort/Retry/Ignore must be answered).
int escapeAnswer(BoxButtons buttons);

}  // namespace forms
