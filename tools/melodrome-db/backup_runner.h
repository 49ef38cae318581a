#pragma once
// The back-up dialog of the command line: it takes the dialog's proposals, replaced by the
// paths given as options, and presses OK, which asks for a path that is still empty.
#include <QString>
#include <optional>

#include "utilities/maintenance/backup_restore.h"

namespace melodrome_db {

class CommandLineBackupRunner : public utilities::BackupDialogRunner {
  public:
    // source, destination: program paths given on the command line, in place of the proposals.
    CommandLineBackupRunner(std::optional<QString> source, std::optional<QString> destination)
        : givenSource_(std::move(source)), givenDestination_(std::move(destination)) {}

    std::optional<utilities::BackupPaths> choose() override;
    void close() override {}

    // After the command: on success the file written, else each folder of the two paths that
    // does not exist; host paths, as the user knows them.
    void report(bool done) const;

  private:
    std::optional<QString> givenSource_;
    std::optional<QString> givenDestination_;
    QString source_;
    QString destination_;
};

}  // namespace melodrome_db
