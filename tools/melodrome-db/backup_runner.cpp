#include "tools/melodrome-db/backup_runner.h"

#include "platform/ui/msgbox.h"
#include "utilities/maintenance/backup_state.h"
#include "utilities/shell/globals.h"

namespace melodrome_db {

void CommandLineBackupRunner::show() {
    const utilities::BackupProposal proposal =
        utilities::backupProposal(utilities::gstrBackupMode, utilities::gstrDBPath);
    source_ = givenSource_.value_or(proposal.source);
    destination_ = givenDestination_.value_or(proposal.destination);
    // What OK says about an empty box; no one is there to fill it, so the command ends.
    const QString caption = QStringLiteral("Back up Database");
    if (source_.isEmpty()) {
        platform::ui::MsgBox(QStringLiteral("Select a source file."), platform::ui::vbInformation,
                             caption);
        return;
    }
    if (destination_.isEmpty()) {
        platform::ui::MsgBox(QStringLiteral("Select a destination file."),
                             platform::ui::vbInformation, caption);
        return;
    }
    utilities::gblnBackupCancelled = platform::vbFalse;
}

}  // namespace melodrome_db
