#pragma once
// A new catalogue being filled: it stays out of sight of every other user of its location
// until it is committed whole, and an abandoned one leaves the location as it was. Conversions
// and copies write into one, so that a failure half-way never leaves half a catalogue behind.
#include <memory>

namespace platform::dao {

class DatabaseImpl;

class PendingCatalogue {
  public:
    // Abandons the catalogue unless it was committed.
    virtual ~PendingCatalogue() = default;
    PendingCatalogue(const PendingCatalogue&) = delete;
    PendingCatalogue& operator=(const PendingCatalogue&) = delete;

    // The catalogue, open, its writes inside one transaction of its store.
    virtual const std::shared_ptr<DatabaseImpl>& database() const = 0;
    // Commits the transaction and closes the catalogue, which now stands at its location.
    virtual void commit() = 0;

  protected:
    PendingCatalogue() = default;
    // Commits db's one transaction and closes it. A failure that ended the transaction on the
    // way must not pass for a complete catalogue: that is 3034.
    static void commitAndClose(DatabaseImpl& db);
};

}  // namespace platform::dao
