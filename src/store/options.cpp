#include "store/options.hpp"

#include "store/conversions.hpp"

namespace brindlemoor::option {

bool TrayIconOnStartupOption::marked() const { return ToBoolean(stored_.read("1")).value_or(true); }
bool TrayIconOnStartupOption::iconShown() const { return stored_.read() == "1"; }
void TrayIconOnStartupOption::write(bool on) const { stored_.write(on ? "1" : "0"); }
void TrayIconOnStartupOption::writeIfAbsent(WriteBatch& batch) const { stored_.writeIfAbsent(batch, "1"); }

}  // namespace brindlemoor::option
