#pragma once
// The embedded store: a catalogue is one SQLite file.
#include "platform/dao/store/store.h"

namespace platform::dao {

const Store& sqliteStore();

}  // namespace platform::dao
