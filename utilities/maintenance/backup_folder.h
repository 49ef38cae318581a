#pragma once
// The folder Back up writes into, "BackupDB" beside a database. Back up never makes it, so
// whatever makes a new catalogue (the sample, a conversion) makes the folder with it.
#include <QString>

namespace utilities {

// Makes hostFolder/BackupDB unless it is there; false when it cannot be made.
bool makeBackupFolder(const QString& hostFolder);

}  // namespace utilities
