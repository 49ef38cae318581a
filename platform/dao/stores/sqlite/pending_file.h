#pragma once
// A new catalogue file filled under a hidden name beside its target and renamed to the target
// only when complete, with a rename that never replaces: an existing target is refused, and a
// failure at any point leaves nothing under the target's name.
#include <QString>
#include <memory>

#include "platform/dao/store/pending_catalogue.h"

namespace platform::dao {

// name in the engine's (Windows) form; 3204 when the file exists.
std::unique_ptr<PendingCatalogue> createPendingFile(const QString& name);

}  // namespace platform::dao
