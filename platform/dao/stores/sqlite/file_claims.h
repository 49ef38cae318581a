#pragma once
// The SQLite store's claims: byte-range locks on the database file itself, taken through the
// descriptor SQLite opened (see files/share_lock.h), so that every process, session and
// workstation that opens the file sees them.
#include <memory>

#include "platform/dao/store/claims.h"
#include "platform/files/share_lock.h"

namespace platform::dao {

class FileClaims final : public Claims {
  public:
    explicit FileClaims(std::unique_ptr<files::ShareLock> lock) : lock_(std::move(lock)) {}

    bool tryLockRecord(std::uint64_t key) override { return lock_->tryLockRecord(key); }
    void unlockRecord(std::uint64_t key) override { lock_->unlockRecord(key); }

  private:
    std::unique_ptr<files::ShareLock> lock_;
};

}  // namespace platform::dao
