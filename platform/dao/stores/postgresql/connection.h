#pragma once
// RAII over one libpq connection to a server catalogue. Opening waits a bounded time for the
// server, and a server that cannot be reached or refuses the login is the engine's open error.
#include <QString>
#include <memory>

#include "platform/dao/location.h"

struct pg_conn;

namespace platform::dao::postgresql {

class Connection {
  public:
    // How long opening waits for a server by default, unless the location says otherwise: long
    // enough for a wide-area link, short enough that a user is not left facing a frozen window.
    static constexpr int kConnectTimeoutSeconds = 10;

    // Connects to the catalogue the location names (databaseLocation's name for messages).
    // Raises 3024 with the server's reason when the server cannot be reached or refuses.
    explicit Connection(const DatabaseLocation& location,
                        int connectTimeoutSeconds = kConnectTimeoutSeconds);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    pg_conn* handle() const { return conn_.get(); }

  private:
    struct Finish {
        void operator()(pg_conn* conn) const;
    };
    std::unique_ptr<pg_conn, Finish> conn_;
};

}  // namespace platform::dao::postgresql
