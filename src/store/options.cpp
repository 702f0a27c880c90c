/*
 * Routes each use of the tray-icon option through one stored flag key.
 */
#include "store/options.hpp"

namespace brindlemoor::option {

// An absent key reads as "1"; text that does not convert gives nullopt, which is also counted as
// on.
bool TrayIconOnStartupOption::marked() const { return stored_.read(true).value_or(true); }
bool TrayIconOnStartupOption::iconShown() const { return stored_.isStoredAs(true); }
void TrayIconOnStartupOption::write(bool on) const { stored_.write(on); }
void TrayIconOnStartupOption::writeIfAbsent(WriteBatch& batch) const { stored_.writeIfAbsent(batch, true); }

}  // namespace brindlemoor::option
