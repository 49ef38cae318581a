#pragma once
// What an open database holds against the other users of its store: its own open (shared or
// exclusive, taken when it opened and held until it closes) and the records being changed.
// Each store keeps them where its other users look: the SQLite store in byte ranges of the
// file, a server in its own locks.
#include <cstdint>

namespace platform::dao {

class Claims {
  public:
    virtual ~Claims() = default;
    Claims(const Claims&) = delete;
    Claims& operator=(const Claims&) = delete;

    // False, at once, when another user holds the record; the key names a table and a row.
    virtual bool tryLockRecord(std::uint64_t key) = 0;
    virtual void unlockRecord(std::uint64_t key) = 0;

  protected:
    Claims() = default;
};

}  // namespace platform::dao
