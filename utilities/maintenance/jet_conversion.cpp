/*
 * Offers to convert a Jet database into this engine's format. Server locations, empty paths and
 * files that are not convertible Jet files pass straight through. After a Yes, the file is
 * migrated beside the original under the busy pointer, and the folder for back-ups is made beside
 * it. Up to five items that could not be carried over are listed. Any No or failure returns the
 * given path, so the caller carries on with the original.
 */
#include "utilities/maintenance/jet_conversion.h"

#include <QFileInfo>
#include <QStringList>

#include "platform/dao/jet_file/jet_header.h"
#include "platform/dao/jet_file/jet_migration.h"
#include "platform/dao/location.h"
#include "platform/files/paths.h"
#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/pointer.h"
#include "utilities/maintenance/backup_folder.h"
#include "utilities/maintenance/server_catalogue.h"
#include "utilities/program_title.h"

namespace utilities {

namespace {

// Only this many not-carried items are listed by name; further ones are only counted and shown as
// a trailing "...".
constexpr int kShownNotCarried = 5;

}  // namespace

QString Offer_Jet_Conversion(const QString& path) {
    namespace jet = platform::dao::jet;
    namespace ui = platform::ui;
    if (path.isEmpty() || platform::dao::isServerLocation(path)) {
        return path;  // nothing located, or no file: nothing to offer
    }
    // The file is inspected and migrated in host form; the user is shown the Windows form.
    const QString host = platform::files::toHostPath(path);
    const jet::JetHeader header = jet::inspectJetFile(host);
    if (!header.convertible()) {
        return path;
    }
    const QString target = jet::convertedFileName(host);
    const QString targetPath = platform::files::toWindowsPath(target);
    const int answer = ui::MsgBox(
        QStringLiteral("The database %1 was written by the Jet engine (%2), which this program "
                       "cannot open.\rConvert it into a new database %3 beside it? The original "
                       "stays as it is.")
            .arg(path, jet::formatName(header.format), targetPath),
        ui::vbYesNo + ui::vbQuestion, programTitle());
    if (answer != ui::vbYes) {
        return path;
    }
    try {
        QStringList notCarried;
        qint64 count = 0;
        jet::MigrationCallbacks callbacks;
        // Every item is counted, but only the first five are formatted as "table, row N, column:
        // reason". The row is left out when it is not positive, and the column when it is empty:
        // row 0 with no column gives "Orders: reason".
        callbacks.notCarried = [&](const jet::NotCarried& n) {
            if (++count <= kShownNotCarried) {
                notCarried << QStringLiteral("%1%2%3: %4")
                                  .arg(
                                      n.table,
                                      n.row > 0 ? QStringLiteral(", row %1").arg(n.row) : QString(),
                                      n.column.isEmpty() ? QString()
                                                         : QStringLiteral(", ") + n.column,
                                      n.reason);
            }
        };
        jet::MigrationReport report;
        {
            // The guard lives in its own scope, so the pointer is restored once the migration
            // returns or throws, before any box appears.
            ui::AppPointerGuard hourglass;
            report = jet::migrateJetFile(host, target, callbacks);
        }
        // Back up writes beside the database and never makes its folder.
        makeBackupFolder(QFileInfo(target).absolutePath());
        // With 7 items, for example, five lines are shown, followed by "\r...".
        if (count > 0) {
            ui::MsgBox(QStringLiteral("Not carried into %1: %2.\r%3%4")
                           .arg(targetPath, jet::notCarriedSummary(report), notCarried.join(u'\r'),
                                count > kShownNotCarried ? QStringLiteral("\r...") : QString()),
                       ui::vbExclamation, programTitle());
        }
        // The converted path is returned only after both the migration and the folder step
        // succeed. An error from either shows its description and falls back to the original path.
        return targetPath;
    } catch (const platform::RuntimeError& e) {
        ui::MsgBox(e.description(), ui::vbCritical, programTitle());
        return path;
    }
}

}  // namespace utilities
