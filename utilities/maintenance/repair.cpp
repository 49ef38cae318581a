#include "utilities/maintenance/repair.h"

#include <QFile>
#include <QFileInfo>

#include "platform/dao/db_engine.h"
#include "platform/dao/location.h"
#include "platform/files/atomic_replace.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/files/work_file.h"
#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "utilities/errors/show_error.h"
#include "utilities/maintenance/server_catalogue.h"
#include "utilities/settings/path_helpers.h"

namespace utilities {

using platform::Boolean;
namespace files = platform::files;
namespace ui = platform::ui;

namespace {

platform::dao::DBEngine& engine() {
    return platform::dao::DBEngine::instance();
}

// Compaction writes into a new file, so the work file is cleared first (a leftover one the
// user agreed to overwrite; the copy's bytes were never written).
void compactInto(const QString& source, const QString& workFile) {
    if (QFileInfo::exists(files::toHostPath(workFile)))
        files::Kill(workFile);
    engine().CompactDatabase(source, workFile, QString());
}

// Repair and compaction chained over the work file: the fresh copy is repaired in place, the
// repaired copy (never the unrepaired database) is compacted into a second work file of ours
// beside it, and that takes the work file's place. A failure removes the second work file; one
// that a killed run left is removed by a later operation in the folder.
void repairAndCompact(const QString& workFile) {
    engine().RepairDatabase(workFile);
    const QString hostWorkFile = files::toHostPath(workFile);
    files::WorkFileName compacted(QFileInfo(hostWorkFile).absolutePath());
    engine().CompactDatabase(workFile, files::toWindowsPath(compacted.hostPath()), QString());
    files::replaceHostFile(compacted.hostPath(), hostWorkFile);
    compacted.keep();
}

// The work file is scratch until a replacement puts it in place, and those flush what they put
// in place: the copy need not reach the disk.
void copyToWorkFile(const QString& databasePath, const QString& workFile) {
    files::copyFileAtomically(databasePath, workFile, files::CopyFlush::Deferred);
}

// A repair leaves a sound database as it is, so repairing and compacting one is compacting it:
// tried first, straight from the database. Compaction refuses a damaged database (or one it
// cannot read); that one takes the long way through a repaired copy, whose steps report what
// they meet.
bool compactedAsItIs(const QString& databasePath, const QString& workFile) {
    try {
        compactInto(databasePath, workFile);
        return true;
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

// The work file once this run has written it. While the database is still in its place the
// work file is scratch, and one left behind would stop the next run at the overwrite question:
// it goes unless it became the database.
class WrittenWorkFile {
  public:
    explicit WrittenWorkFile(const QString& workFile) : workFile_(workFile) {}
    // Removed as the file of this run that it is, also when it is read-only as a copy of a
    // read-only database is.
    ~WrittenWorkFile() {
        if (!written_)
            return;
        try {
            QFile::remove(files::toHostPath(workFile_));
        } catch (const platform::RuntimeError&) {
            // Its folder is gone meanwhile: nothing is left to remove.
        }
    }
    WrittenWorkFile(const WrittenWorkFile&) = delete;
    WrittenWorkFile& operator=(const WrittenWorkFile&) = delete;

    void written() { written_ = true; }
    void putInPlace() { written_ = false; }

  private:
    QString workFile_;
    bool written_ = false;
};

// A server keeps its catalogue safe by its own log and works on it in place: no work file, no
// rename. Other modes copy the database onto itself, which on a server leaves it as it is.
Outcome maintainOnServer(const QString& location, int mode) {
    try {
        if (mode == kModeRepair || mode == kModeRepairAndCompact)
            engine().RepairDatabase(location);
        if (mode == kModeCompact || mode == kModeRepairAndCompact)
            engine().CompactDatabase(location, location, QString());
        return Outcome::done();
    } catch (const platform::RuntimeError& e) {
        return Outcome::of(e);
    }
}

}  // namespace

QString workFileOf(const QString& databasePath) {
    // Cut in the file's name, not in its folders: a dot in a folder name would put the work
    // file in a parent folder the user may not write, shared by every catalogue below it.
    if (!strNameof(databasePath).contains(QLatin1Char('.'))) {
        return {};
    }
    return strPathof(databasePath) + strBaseof(databasePath) + QStringLiteral(".BAK");
}

Outcome repairDatabase(const QString& databasePath, int mode, const OverwriteWorkFile& overwrite) {
    if (platform::dao::isServerLocation(databasePath))
        return maintainOnServer(databasePath, mode);
    const QString workFile = workFileOf(databasePath);
    if (workFile.isEmpty()) {
        return {Outcome::Kind::Refused, platform::err::BadFileName,
                platform::errorDescription(platform::err::BadFileName)};
    }
    try {
        if (platform::isTrue(blnFileExists(workFile, platform::vbFalse)) && !overwrite(workFile)) {
            return Outcome::cancelled();
        }
        // Where the engine step would delete the copy unread (compaction writes its own file),
        // only the copy's checks are made: the database readable and open nowhere, the work file
        // replaceable, room for it.
        WrittenWorkFile written(workFile);
        switch (mode) {
            case kModeRepair:
                copyToWorkFile(databasePath, workFile);
                written.written();
                engine().RepairDatabase(workFile);
                break;
            case kModeCompact:
                files::checkFileCopy(databasePath, workFile);
                compactInto(databasePath, workFile);
                written.written();
                break;
            case kModeRepairAndCompact:
                files::checkFileCopy(databasePath, workFile);
                if (!compactedAsItIs(databasePath, workFile)) {
                    copyToWorkFile(databasePath, workFile);
                    written.written();
                    repairAndCompact(workFile);
                }
                written.written();
                break;
            default:
                copyToWorkFile(databasePath, workFile);
                written.written();
                break;
        }

        // One rename puts the result in place: the database path holds the old database or the
        // new one at every instant, never neither.
        files::replaceFile(workFile, databasePath);
        written.putInPlace();
        return Outcome::done();
    } catch (const platform::RuntimeError& e) {
        return Outcome::of(e);
    }
}

Outcome runRepairDB(const QString& databasePath, const QString& title, int mode) {
    const Outcome outcome = repairDatabase(databasePath, mode, [&title](const QString& workFile) {
        return ui::MsgBox(QStringLiteral("The work file '") + workFile +
                              QStringLiteral("' already exists; OK to overwrite"),
                          ui::vbYesNo, title) != ui::vbNo;
    });
    if (!platform::dao::isServerLocation(databasePath) && workFileOf(databasePath).isEmpty()) {
        ui::Beep();
        ui::MsgBox(QStringLiteral("Invalid database name '") + databasePath +
                       QStringLiteral("'; unable to repair"),
                   ui::vbExclamation, title);
    } else if (outcome.kind != Outcome::Kind::Done && outcome.kind != Outcome::Kind::Cancelled) {
        ShowError(platform::errorNumber16(outcome.error), "blnRepairDB",
                  "Unable to repair the database", title);
    }
    return outcome;
}

Boolean blnRepairDB(const QString& databasePath, const QString& title, int mode) {
    return platform::toBoolean(runRepairDB(databasePath, title, mode).isDone());
}

}  // namespace utilities
