/*
 * Keeps the engine object for the process. A default workspace is made at construction, and
 * further workspaces are added only after an account check against the workgroup file. Repair and
 * compaction go to the store that storeFor picks by file name. Idle flushes the write group of
 * every open database in every workspace that has no group open.
 */
#include "platform/dao/db_engine.h"

#include "platform/dao/database_impl.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/store/store.h"
#include "platform/dao/workgroup.h"
#include "platform/dao/workspace_impl.h"

namespace platform::dao {

namespace {
// The default workspace passes an empty Login, while a created one carries the user and the
// password as UTF-8 bytes.
Workspace makeWorkspace(const QString& name, const QString& user, Login login = {}) {
    auto impl = std::make_shared<WorkspaceImpl>();
    impl->name = name;
    impl->user = user;
    impl->login = std::move(login);
    return Workspace(impl);
}
}  // namespace

DBEngine::DBEngine() {
    workspaces_.push_back(
        makeWorkspace(QStringLiteral("#Default Workspace#"), QStringLiteral("admin")));
}

DBEngine& DBEngine::instance() {
    // Built on the first call, and its constructor adds the default workspace, so position 0 is
    // always that workspace.
    static DBEngine engine;
    return engine;
}

Workspace DBEngine::CreateWorkspace(const QString& name, const QString& user,
                                    const QString& password) {
    // If checkAccount raises, no workspace is made or added.
    checkAccount(systemDB_, user, password);
    Workspace ws = makeWorkspace(name, user, {user, password.toUtf8()});
    workspaces_.push_back(ws);
    return ws;
}

Workspace DBEngine::Workspaces(int index) const {
    // With only the default workspace, Workspaces(1) raises ItemNotFound with "1" as detail.
    if (index < 0 || index >= workspaceCount())
        raiseEngine(eng::ItemNotFound, QString::number(index));
    return workspaces_[static_cast<size_t>(index)];
}

void DBEngine::RepairDatabase(const QString& name) {
    storeFor(name).repair(name);
}

void DBEngine::CompactDatabase(const QString& source, const QString& destination,
                               const QString& /*locale*/) {
    storeFor(source).compact(source, destination);
}

void DBEngine::Idle(int /*action*/) {
    for (const auto& ws : workspaces_) {
        for (const auto& db : ws.impl()->openDatabases()) {
            // A database whose group depth is above 0 is skipped.
            if (db->group().depth() == 0)
                db->group().flush();
        }
    }
}

}  // namespace platform::dao
