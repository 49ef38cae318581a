/*
 * Ties a session to its databases through weak pointers, so it never keeps a database alive.
 * Nested transactions are counted in depth, and each BeginTrans opens a level in the WriteGroup of
 * every open, writable database. CommitTrans and Rollback touch only the groups at least as deep
 * as the workspace, which skips databases opened in the middle of a transaction.
 */
#include "platform/dao/workspace.h"

#include "platform/dao/database_impl.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/store/store.h"
#include "platform/dao/workspace_impl.h"
#include "platform/runtime/error.h"

namespace platform::dao {

std::vector<std::shared_ptr<DatabaseImpl>> WorkspaceImpl::openDatabases() {
    // Drops entries whose database is gone or closed, so the locks below return only live
    // databases.
    std::erase_if(databases, [](const auto& w) {
        auto db = w.lock();
        return !db || !db->isOpen();
    });
    std::vector<std::shared_ptr<DatabaseImpl>> list;
    for (const auto& w : databases) list.push_back(w.lock());
    return list;
}

WorkspaceImpl& Workspace::open() const {
    if (!d_)
        raiseError(err::ObjectVariableNotSet);
    if (d_->closed)
        raiseEngine(eng::ObjectClosed);
    return *d_;
}

QString Workspace::Name() const {
    return open().name;
}
QString Workspace::UserName() const {
    return open().user;
}

Database Workspace::OpenDatabase(const QString& name, bool exclusive, bool readOnly) {
    WorkspaceImpl& ws = open();
    auto db = storeFor(name).open(name, exclusive, readOnly, ws.login);
    // Pruning before the push keeps the list from growing with every database opened and closed.
    ws.openDatabases();  // forgets the closed ones
    ws.databases.push_back(db);
    return Database(db);
}

Database Workspace::CreateDatabase(const QString& name, const QString& /*locale*/) {
    WorkspaceImpl& ws = open();
    auto db = storeFor(name).create(name, ws.login);
    ws.databases.push_back(db);
    return Database(db);
}

void Workspace::BeginTrans() {
    WorkspaceImpl& ws = open();
    ++ws.depth;
    for (const auto& w : ws.databases) {
        const auto db = w.lock();
        // Read-only databases get no levels, and the depth test in CommitTrans and Rollback then
        // skips them.
        if (db && db->isOpen() && !db->readOnly) {
            db->group().begin();
            if (db->group().depth() == 1)
                db->catalog().transactionBegun();
        }
    }
}

void Workspace::CommitTrans() {
    WorkspaceImpl& ws = open();
    if (ws.depth == 0)
        raiseEngine(eng::NoTransaction);
    for (const auto& w : ws.databases) {
        const auto db = w.lock();
        // Example: BeginTrans (depth 1), open B, BeginTrans (A at 2, B at 1). The first
        // CommitTrans commits only A; the second commits both.
        if (db && db->isOpen() && db->group().depth() >= ws.depth)
            db->group().commit();
    }
    --ws.depth;
}

void Workspace::Rollback() {
    WorkspaceImpl& ws = open();
    if (ws.depth == 0)
        raiseEngine(eng::NoTransaction);
    for (const auto& db : ws.openDatabases()) {
        if (db->group().depth() >= ws.depth) {
            db->group().rollback();
            db->catalog().rolledBack();
        }
    }
    --ws.depth;
}

void Workspace::Close() {
    if (!d_ || d_->closed)
        return;
    // Each database is closed before closed is set; a second Close returns at once.
    for (const auto& db : d_->openDatabases()) db->close();
    d_->closed = true;
}

}  // namespace platform::dao
