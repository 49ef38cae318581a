#pragma once
// The installation's workspace password for a new workgroup file. When the installation asked
// for a password of its own in a file that is ignored (others may read it), the built-in
// default is not silently made the file's: the command is refused with the reason.
#include <QString>
#include <optional>

namespace melodrome_db {

// The password, or nothing after the refusal line for command has gone to standard error.
std::optional<QString> installationWorkspacePassword(const QString& command);

}  // namespace melodrome_db
