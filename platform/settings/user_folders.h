#pragma once
// Folders of the user's own that the programs write into when nothing else is chosen.
#include <QString>

namespace platform::settings {

// The user's documents folder (XDG_DOCUMENTS_DIR), or ~/Documents when the desktop names none.
QString documentsFolder();

// The user's data folder: $XDG_DATA_HOME, or ~/.local/share.
QString userDataFolder();

}  // namespace platform::settings
