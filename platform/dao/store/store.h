#pragma once
// A kind of store as a whole: how a catalogue it holds is opened, created, repaired and
// compacted. The engine asks storeFor() with the location it was given and nothing else.
#include <QString>
#include <memory>

namespace platform::dao {

class DatabaseImpl;
class PendingCatalogue;
struct Login;

class Store {
  public:
    virtual ~Store() = default;

    // Opens an existing catalogue and classifies every refusal: 3024 missing or unreachable,
    // 3049 not a database, 3000 (-1209) damaged, (-8194) in use elsewhere, (-8188) no engine
    // catalogue.
    // login is the workspace's account: a server checks it, a file's workgroup already has.
    virtual std::shared_ptr<DatabaseImpl> open(const QString& name, bool exclusive, bool readOnly,
                                               const Login& login) const = 0;
    // Creates a new catalogue holding the engine's catalogue tables, and opens it.
    virtual std::shared_ptr<DatabaseImpl> create(const QString& name,
                                                 const Login& login) const = 0;
    // Begins a new catalogue at name, which must not hold one (3204), filled by the caller and
    // in place only when committed: a file under a hidden name until then; on a server, in an
    // existing database, the catalogue's tables and all that is written in one transaction, so
    // that an abandoned one leaves the database as it was. A store that cannot keep a
    // catalogue out of sight until then refuses (3024).
    virtual std::unique_ptr<PendingCatalogue> createPending(const QString& name) const;
    // The catalogue at name emptied and made anew, filled by the caller and in place only when
    // committed, its old content there for everyone until then; refused while anyone else
    // uses it. A store whose catalogues are files refuses (3024): a file is replaced by a copy
    // and one rename instead.
    virtual std::unique_ptr<PendingCatalogue> replacePending(const QString& name) const;
    // True when the store's own checks find the catalogue sound; refused while it is in use.
    virtual bool isSound(const QString& name) const = 0;
    // Keeps a sound catalogue as it is and rebuilds a damaged one from what can still be read.
    virtual void repair(const QString& name) const = 0;
    // Writes a compacted copy of source to destination.
    virtual void compact(const QString& source, const QString& destination) const = 0;
};

// The store that holds the catalogue at location: a server for a server location, the
// embedded file store for anything else.
const Store& storeFor(const QString& location);

}  // namespace platform::dao
