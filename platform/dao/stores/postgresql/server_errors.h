#pragma once
// The one place where a refusal of the server becomes the engine's error, by the server's own
// error code (SQLSTATE), never by the wording of its message.
#include <QString>

struct pg_conn;
struct pg_result;

namespace platform::dao::postgresql {

// Raises the engine error for a statement that failed with result (which may be null when
// the connection itself failed).
[[noreturn]] void raiseFromServer(const pg_result* result, pg_conn* conn);

}  // namespace platform::dao::postgresql
