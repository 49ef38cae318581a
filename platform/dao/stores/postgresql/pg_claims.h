#pragma once
// The server store's claims, kept as the server's own advisory locks of this session, so that
// the server ends them with the session however it ends. The open is a lock on the pair of
// numbers below (shared, or exclusive); a record is the lock on its 64-bit key, a space of
// keys the pairs never meet.
#include <QString>
#include <vector>

#include "platform/dao/store/claims.h"

namespace platform::dao {

class PgConnection;

class PgClaims final : public Claims {
  public:
    // Claims the open: raises 3000 (-8194) when another session holds the catalogue
    // exclusively or, for an exclusive open, when any other session is connected to it.
    PgClaims(PgConnection& connection, bool exclusive);
    ~PgClaims() override;

    bool tryLockRecord(std::uint64_t key) override;
    void unlockRecord(std::uint64_t key) override;

  private:
    bool ask(const QString& sql, std::uint64_t key);
    void releaseHeldBack();

    PgConnection& connection_;
    // Records whose release came while a failed statement held up the transaction; they go
    // as soon as it is rolled back to a savepoint.
    std::vector<std::uint64_t> heldBack_;
};

}  // namespace platform::dao
