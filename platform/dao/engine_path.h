#pragma once
// Paths enter the engine as the programs hold them (Windows form); this is the one place where
// they become host paths.
#include <QString>

namespace platform::dao {

QString engineHostPath(const QString& path);

}  // namespace platform::dao
