#pragma once
// The Help menu's actions (registration.cpp gives them to their commands).

namespace brindlemoor {

// The help file, whole or at a topic (by context number).
void OpenHelpFile();
void OpenHelpTopic(long context);
inline constexpr long kHelpContactTopic = 2;
inline constexpr long kHelpLicenseTopic = 3;

}  // namespace brindlemoor
