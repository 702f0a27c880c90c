/*
 * Registers the batch tool: a command that opens the Batch File Creation Utility, and its
 * confirmation window.
 */
#include "batchtool/batch_file_creation_utility.hpp"
#include "batchtool/batch_file_creation_utility_confirm.hpp"
#include "ui/board_commands.hpp"
#include "ui/registration.hpp"

namespace brindlemoor {

void RegisterBatchTool(Registration& r) {
    r.command(commands::BatchFileCreationUtility, Open<BatchFileCreationUtility>);
    r.confirmation<BatchFileCreationUtilityConfirm>();
}

}  // namespace brindlemoor
