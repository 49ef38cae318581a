#pragma once
// The sample music catalogue: artists, albums and tracks with memo and long binary fields, and
// the main product's identity table. Also used to make benchmark databases of any size.
#include <QString>

#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

namespace melodrome_db {

// Fills an empty database with a catalogue of about `tracks` tracks.
void fillDemoCatalogue(platform::dao::Workspace& ws, platform::dao::Database& db, int tracks);

}  // namespace melodrome_db
