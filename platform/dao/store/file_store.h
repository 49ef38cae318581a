#pragma once
// The embedded store's files, for the engine's own small files that are always local (the
// workgroup information file), whatever store holds the catalogue.
#include <QString>
#include <memory>

#include "platform/dao/store/connection.h"

namespace platform::dao {

// Opens the file at hostPath, an existing one (create=false) or a new one; readOnly opens
// without writing.
std::unique_ptr<Connection> openStoreFile(const QString& hostPath, bool create, bool readOnly);

}  // namespace platform::dao
