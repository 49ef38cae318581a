#pragma once
// Repair and compaction of a catalogue on a server, by the server's own means: its checks, its
// index rebuilds and its vacuum. A server keeps its data safe by its own log, so nothing here
// copies, renames or replaces anything: each step is the server's, whole or not at all.
#include "platform/dao/store/connection.h"

namespace platform::dao::postgresql {

// Each expects the caller to hold the catalogue alone: no other session connected to it.

// Where and what the first damage of a table's rows is that the server's checks find (amcheck
// where the database has it, otherwise a full read of every value); empty for a sound catalogue.
QString firstDamage(dao::Connection& db);

// Checks every table and index of the catalogue (amcheck where the database has it, otherwise a
// full read of every value) and rebuilds every index. Damage of a table's rows, which no
// rebuild of an index mends, raises 3000 (-1209) with what the server found.
void repairCatalogue(dao::Connection& db);

// Gives the space of deleted and changed rows back and refreshes the planner's statistics, one
// table at a time (each table rewritten by the server in one step).
void compactCatalogue(dao::Connection& db);

}  // namespace platform::dao::postgresql
