#pragma once
// A kind of store as a whole: how a catalogue it holds is opened, created, repaired and
// compacted. The engine asks storeFor() with the location it was given and nothing else.
#include <QString>
#include <memory>

namespace platform::dao {

class DatabaseImpl;

class Store {
  public:
    virtual ~Store() = default;

    // Opens an existing catalogue and classifies every refusal: 3024 missing or unreachable,
    // 3049 not a database, 3000 (-1209) damaged, (-8194) in use elsewhere, (-8188) no engine
    // catalogue.
    virtual std::shared_ptr<DatabaseImpl> open(const QString& name, bool exclusive,
                                               bool readOnly) const = 0;
    // Creates a new catalogue holding the engine's catalogue tables, and opens it.
    virtual std::shared_ptr<DatabaseImpl> create(const QString& name) const = 0;
    // Keeps a sound catalogue as it is and rebuilds a damaged one from what can still be read.
    virtual void repair(const QString& name) const = 0;
    // Writes a compacted copy of source to destination.
    virtual void compact(const QString& source, const QString& destination) const = 0;
};

// The store that holds the catalogue at location: a server for a server location, the
// embedded file store for anything else.
const Store& storeFor(const QString& location);

}  // namespace platform::dao
