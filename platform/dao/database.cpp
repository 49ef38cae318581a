/*
 * Implements the Database object over its open state. DatabaseImpl owns the connection, catalogue,
 * write group and claims, and tracks the recordsets it opened so that closing can close them. Each
 * Database method reaches that state through open(), which raises ObjectClosed once the database
 * is closed. Statement and query text passes through translateJetSql. Catalogue changes go through
 * the Catalog, and each successful write then calls afterWrite.
 */
#include "platform/dao/database.h"

#include <exception>

#include "platform/dao/database_impl.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/field_impl.h"
#include "platform/dao/sql/jet_sql.h"
#include "platform/dao/keyed_select.h"
#include "platform/dao/recordset_impl.h"
#include "platform/dao/table_def_impl.h"
#include "platform/runtime/error.h"

namespace platform::dao {

// catalog_ and group_ are built on *connection_, so connection_ must be declared before them:
// members initialise in declaration order, not the order of this list.
DatabaseImpl::DatabaseImpl(QString name_, std::unique_ptr<Claims> claims,
                           std::unique_ptr<Connection> connection, bool readOnly_)
    : name(std::move(name_)),
      readOnly(readOnly_),
      connection_(std::move(connection)),
      claims_(std::move(claims)),
      catalog_(std::make_unique<Catalog>(*connection_)),
      group_(std::make_unique<WriteGroup>(*connection_)) {}

DatabaseImpl::~DatabaseImpl() {
    try {
        close();
    } catch (...) {
        // Closing cannot report; SQLite rolls back what was not committed.
    }
}

// A write is noted with the write group only outside a workspace transaction (depth 0). After
// close the group is gone and nothing is noted.
void DatabaseImpl::afterWrite() {
    if (group_ && group_->depth() == 0)
        group_->noteWrite();
}

// Recordsets are held weakly, so the database keeps none alive. Expired entries are dropped first,
// so the list does not grow with every recordset ever opened.
void DatabaseImpl::track(const std::shared_ptr<RecordsetImpl>& rs) {
    std::erase_if(recordsets_, [](const auto& w) { return w.expired(); });
    recordsets_.push_back(rs);
}

// Returns at once when already closed, so Close followed by the destructor closes only once.
void DatabaseImpl::close() {
    if (!connection_)
        return;
    // Work of unfinished workspace transactions is undone; committed groups become durable.
    // A group the engine already ended is reported, after the file is closed all the same.
    std::exception_ptr failure;
    try {
        for (auto& w : recordsets_) {
            if (auto rs = w.lock())
                rs->close();
        }
        while (group_->depth() > 0) group_->rollback();
        group_->flush();
    } catch (...) {
        // The first failure is kept so that everything below is still released; it is rethrown
        // only after the connection is gone.
        failure = std::current_exception();
    }
    recordsets_.clear();
    // The catalogue and the write group hold the connection, so they are released before it.
    catalog_.reset();
    group_.reset();
    claims_.reset();
    connection_.reset();  // the last connection folds the journal back into the file
    if (failure)
        std::rethrow_exception(failure);
}

DatabaseImpl& Database::open() const {
    if (!d_ || !d_->isOpen())
        raiseEngine(eng::ObjectClosed);
    return *d_;
}

bool Database::isOpen() const {
    return d_ && d_->isOpen();
}

QString Database::Name() const {
    return open().name;
}

// The list is made at the first look, from the catalogue as it stands then. It checks again that
// the database is open, since the collection may outlive it; self keeps the state alive in both
// lambdas.
Collection<TableDef> Database::TableDefs() const {
    open();
    auto self = d_;
    const auto list = [self] {
        if (!self->isOpen())
            raiseEngine(eng::ObjectClosed);
        std::vector<TableDef> defs;
        for (const auto& t : self->currentCatalog().tables()) {
            auto impl = std::make_shared<TableDef::Impl>();
            impl->db = self;
            impl->name = t.name;
            impl->attributes = t.attributes;
            defs.emplace_back(std::move(impl));
        }
        return defs;
    };
    return Collection<TableDef>::listedWhenLooked(list, [self](const TableDef& td) {
        TableDef::Impl& t = td.impl();
        // A TableDef already bound to a database cannot be appended again. Otherwise its pending
        // fields create the table with no key or unique fields, and it becomes bound here with
        // none pending.
        if (t.db)
            raiseEngine(eng::AlreadyExists, t.name);
        TableCreate create{t.name, t.pending, {}, {}};
        self->catalog().createTable(create);
        t.db = self;
        t.pending.clear();
        self->afterWrite();
    });
}

// Listed at once and given no append, so Append on this collection raises InvalidOperation.
Collection<QueryDef> Database::QueryDefs() const {
    DatabaseImpl& db = open();
    std::vector<QueryDef> list;
    for (const auto& q : db.currentCatalog().queries()) list.emplace_back(d_, q.name, q.sql);
    return Collection<QueryDef>(std::move(list));
}

// Only the name is checked; nothing is written until the TableDef is appended.
TableDef Database::CreateTableDef(const QString& name) const {
    open();
    checkObjectName(name);
    auto impl = std::make_shared<TableDef::Impl>();
    impl->name = name;
    return TableDef(impl);
}

QueryDef Database::CreateQueryDef(const QString& name, const QString& sql) {
    DatabaseImpl& db = open();
    // An unreadable text raises here, before anything is stored. An empty name gives a QueryDef
    // that is never stored.
    translateJetSql(sql, db.currentCatalog());  // a stored query must be readable
    if (!name.isEmpty()) {
        db.catalog().createQuery(name, sql);
        db.afterWrite();
    }
    return QueryDef(d_, name, sql);
}

Recordset Database::OpenRecordset(const QString& source, int type, int options) {
    DatabaseImpl& db = open();
    // A table name is tried first and opens as a table by default; otherwise a stored query or
    // SELECT text opens as a dynaset when keyedSelect finds its table, else as a snapshot. System
    // tables always open read-only. For example, "SELECT * FROM Orders" with type 0 gives a keyed
    // dynaset if keyedSelect accepts it.
    const bool readOnly =
        (options & dbReadOnly) != 0 || type == dbOpenSnapshot || type == dbOpenForwardOnly;
    std::shared_ptr<RecordsetImpl> rs;
    if (const TableInfo* table = db.currentCatalog().findTable(source.trimmed())) {
        rs = RecordsetImpl::keyed(d_, *table, type == 0 ? dbOpenTable : type,
                                  readOnly || isSystemTable(*table), {}, {});
    } else {
        QString sql = source;
        QString name = source;
        if (const QueryInfo* query = db.catalog().findQuery(source.trimmed())) {
            sql = query->sql;
            name = query->name;
        } else if (!source.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
            // Text that is neither a table, a stored query nor a SELECT is reported as an object
            // not found.
            raiseEngine(eng::ObjectNotFound, source);
        }
        if (type == dbOpenTable)
            raiseEngine(eng::InvalidOperation);
        JetStatement st = translateJetSql(sql, db.catalog());
        if (st.kind != JetStatement::Select)
            raiseEngine(eng::InvalidOperation);
        if (const auto keyed = keyedSelect(st, db.catalog())) {
            rs = RecordsetImpl::keyed(d_, *keyed->table, type == 0 ? dbOpenDynaset : type,
                                      readOnly || isSystemTable(*keyed->table), keyed->keySql,
                                      st.params);
            rs->defs = keyed->fields;
            rs->name = name;
        } else {
            rs = RecordsetImpl::snapshot(d_, name, st.sql, st.params);
        }
    }
    // Tracked so that close() closes it first.
    db.track(rs);
    return Recordset(rs);
}

int Database::Execute(const QString& sql, int /*options*/) {
    DatabaseImpl& db = open();
    QString text = sql;
    // A stored query's name runs its SQL; any other text is taken as the statement itself.
    if (const QueryInfo* query = db.currentCatalog().findQuery(sql.trimmed()))
        text = query->sql;
    JetStatement st = translateJetSql(text, db.catalog());
    if (db.readOnly && st.kind != JetStatement::Select)
        raiseEngine(eng::ReadOnly);
    // Every statement but SELECT and CREATE TABLE names a table that must not be a system table.
    if (st.kind != JetStatement::Select && st.kind != JetStatement::CreateTable)
        refuseSystemTableChange(db.catalog(), st.table);
    int affected = 0;
    switch (st.kind) {
        case JetStatement::Select:
            raiseEngine(eng::CannotExecuteSelect);
        case JetStatement::CreateTable:
            // Table creation and removal go through the catalogue so that its copy in memory stays
            // current; every other statement runs directly on the store.
            db.catalog().createTable(st.create);
            break;
        case JetStatement::DropTable:
            db.catalog().dropTable(st.table);
            break;
        default: {
            const auto s = db.db().prepare(st.sql);
            // Parameters bind from position 1, in the order translateJetSql gave them.
            for (size_t i = 0; i < st.params.size(); ++i)
                s->bind(static_cast<int>(i) + 1, st.params[i]);
            s->step();
            affected = db.db().changes();
            // Index statements report 0 rows affected, whatever changes() gives.
            if (st.kind == JetStatement::CreateIndex || st.kind == JetStatement::DropIndex)
                affected = 0;
            break;
        }
    }
    db.afterWrite();
    return affected;
}

void Database::Close() {
    if (d_)
        d_->close();
}

void QueryDef::setSQL(const QString& sql) {
    if (!db_ || !db_->isOpen())
        raiseEngine(eng::ObjectClosed);
    // The new text must translate against the current catalogue before it is kept. A named query
    // is updated in the catalogue first, so a refused change leaves sql_ as it was.
    translateJetSql(sql, db_->currentCatalog());
    if (!name_.isEmpty())
        db_->catalog().setQuerySql(name_, sql);
    sql_ = sql;
}

}  // namespace platform::dao
