#pragma once
// The server store: a catalogue is a database on a PostgreSQL server, reached through libpq.
#include "platform/dao/store/store.h"

namespace platform::dao {

const Store& postgresqlStore();

}  // namespace platform::dao
