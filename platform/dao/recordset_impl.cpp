/*
 * Implements recordsets in two forms. A keyed recordset loads a table's row keys lazily, walks
 * them by position, and reads and writes the current row through statements keyed by row id. A
 * snapshot runs its statement once and keeps every row in memory. AddNew and Edit collect pending
 * values in buffer_ (and chunks_ for large values), and Update writes them. Edit and Delete lock
 * the current record through the database's claims, and endEdit or the destructor releases that
 * lock. Moving off a record cancels any pending edit.
 */
#include "platform/dao/recordset_impl.h"

#include "platform/dao/database_impl.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/field_impl.h"
#include "platform/dao/field_types.h"
#include "platform/dao/recordset.h"
#include "platform/dao/store/connection.h"
#include "platform/runtime/error.h"

namespace platform::dao {

namespace {

// The stored class of a column a snapshot produced, as an engine type.
FieldDef snapshotField(const QString& name, const std::vector<std::vector<QVariant>>& rows,
                       size_t col) {
    // With no rows, or only nulls in the column, the field stays Text.
    int type = dbText;
    bool seen = false;
    for (const auto& row : rows) {
        const QVariant& v = row[col];
        if (v.isNull())
            continue;
        int t = dbText;
        switch (v.metaType().id()) {
            case QMetaType::LongLong:
                // Integers that fit in 32 bits are Long; 3000000000, for example, makes the column
                // Double.
                t = (v.toLongLong() >= INT32_MIN && v.toLongLong() <= INT32_MAX) ? dbLong
                                                                                 : dbDouble;
                break;
            case QMetaType::Double:
                t = dbDouble;
                break;
            case QMetaType::QByteArray:
                t = dbLongBinary;
                break;
            default:
                // Any other value is judged by its text: more than 255 characters makes it Memo.
                t = v.toString().size() > 255 ? dbMemo : dbText;
                break;
        }
        // The first non-null value sets the type. A later Long/Double mix widens it to Double and
        // a Text/Memo mix to Memo. Any other mismatch keeps the first type, so a column holding 5
        // and then "x" stays Long.
        if (!seen)
            type = t;
        else if (type != t)
            type = (type == dbLong && t == dbDouble) || (type == dbDouble && t == dbLong) ? dbDouble
                   : (type == dbText && t == dbMemo) || (type == dbMemo && t == dbText)   ? dbMemo
                                                                                          : type;
        seen = true;
    }
    return FieldDef{name, type, fieldSize(type, 255), 0};
}

}  // namespace

std::shared_ptr<RecordsetImpl> RecordsetImpl::keyed(std::shared_ptr<DatabaseImpl> db,
                                                    const TableInfo& table, int type, bool readOnly,
                                                    QString keySql, std::vector<QVariant> params) {
    std::shared_ptr<RecordsetImpl> rs(new RecordsetImpl());
    rs->db_ = std::move(db);
    rs->name = table.name;
    rs->type = type;
    rs->defs = table.fields;
    rs->keyed_ = true;
    rs->readOnly_ = readOnly || rs->db_->readOnly;
    rs->tableId_ = table.id;
    rs->tableName_ = table.name;
    // With no key statement given, every row of the table is listed in row-key order.
    rs->keySql_ = keySql.isEmpty()
                      ? QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                            .arg(rs->dialect().rowKey(), rs->dialect().quoteIdent(table.name))
                      : std::move(keySql);
    rs->keyParams_ = std::move(params);
    return rs;
}

std::shared_ptr<RecordsetImpl> RecordsetImpl::snapshot(std::shared_ptr<DatabaseImpl> db,
                                                       const QString& name, const QString& sql,
                                                       const std::vector<QVariant>& params) {
    std::shared_ptr<RecordsetImpl> rs(new RecordsetImpl());
    rs->db_ = std::move(db);
    rs->name = name;
    rs->type = dbOpenSnapshot;
    // The whole result is read now; later changes to the tables do not reach the snapshot.
    const auto prepared = rs->db_->db().prepare(sql);
    Statement& s = *prepared;
    for (size_t i = 0; i < params.size(); ++i) s.bind(static_cast<int>(i) + 1, params[i]);
    while (s.step()) {
        std::vector<QVariant> row;
        for (int c = 0; c < s.columnCount(); ++c) row.push_back(s.column(c));
        rs->rows_.push_back(std::move(row));
    }
    for (int c = 0; c < s.columnCount(); ++c) {
        const TableInfo* origin = rs->db_->catalog().findTable(s.originTable(c));
        const int idx = origin ? origin->fieldIndex(s.originColumn(c)) : -1;
        // A column that traces back to a catalog field takes that field's definition; any other
        // column gets its type from the values it holds. Either way the result column's name
        // replaces the field's name, so aliases show.
        FieldDef def = idx >= 0 ? origin->fields[static_cast<size_t>(idx)]
                                : snapshotField(s.columnName(c), rs->rows_, static_cast<size_t>(c));
        def.name = s.columnName(c);
        rs->defs.push_back(def);
    }
    // Marked as loaded so that ensureKeys never runs a key query for a snapshot.
    rs->keysLoaded_ = true;
    return rs;
}

RecordsetImpl::~RecordsetImpl() {
    // A lock still held at destruction is released, but only while the database is open.
    if (heldLock_ && db_ && db_->isOpen()) {
        db_->claims().unlockRecord(*heldLock_);
    }
}

DatabaseImpl& RecordsetImpl::db() {
    // Guards every operation: after close() or once the database closes, ObjectClosed is raised.
    if (closed_ || !db_->isOpen()) {
        raiseEngine(eng::ObjectClosed);
    }
    return *db_;
}

const Collection<Field>& RecordsetImpl::fields() {
    // Fields are built once, on first request. Each holds a weak reference to this recordset and
    // its own index into defs.
    if (!fields_) {
        std::vector<Field> list;
        for (size_t i = 0; i < defs.size(); ++i) {
            auto f = std::make_shared<Field::Impl>();
            f->def = defs[i];
            f->recordset = weak_from_this();
            f->owner = this;
            f->index = static_cast<int>(i);
            list.emplace_back(std::move(f));
        }
        fields_.emplace(std::move(list));
    }
    return *fields_;
}

const Dialect& RecordsetImpl::dialect() const {
    return db_->db().dialect();
}

void RecordsetImpl::ensureKeys() {
    // db() is called for its closed check; once the keys are loaded, later calls do nothing more.
    db();
    if (keysLoaded_)
        return;
    const auto prepared = db_->db().prepare(keySql_);
    Statement& s = *prepared;
    for (size_t i = 0; i < keyParams_.size(); ++i) s.bind(static_cast<int>(i) + 1, keyParams_[i]);
    while (s.step()) keys_.push_back(s.columnInt(0));
    keysLoaded_ = true;
    pos_ = 0;
}

int RecordsetImpl::recordCount() {
    ensureKeys();
    return static_cast<int>(keyed_ ? keys_.size() : rows_.size());
}

bool RecordsetImpl::bof() {
    ensureKeys();
    // pos_ is -1 after MovePrevious from the first record; an empty recordset is at both BOF and
    // EOF.
    return pos_ < 0 || recordCount() == 0;
}

bool RecordsetImpl::eof() {
    ensureKeys();
    // pos_ equals the record count after MoveNext from the last record.
    return pos_ >= recordCount() || recordCount() == 0;
}

// Leaving the current record ends an edit in progress and releases its lock.
void RecordsetImpl::leaveRecord() {
    if (editMode_ != dbEditNone)
        cancelUpdate();
    blob_.reset();
    rowLoaded_ = false;
    currentDeleted_ = false;
}

void RecordsetImpl::moveFirst() {
    ensureKeys();
    if (recordCount() == 0)
        raiseEngine(eng::NoCurrentRecord);
    leaveRecord();
    pos_ = 0;
}

void RecordsetImpl::moveLast() {
    ensureKeys();
    if (recordCount() == 0)
        raiseEngine(eng::NoCurrentRecord);
    leaveRecord();
    // With 5 keys, for example, MoveLast leaves pos_ at 4.
    pos_ = recordCount() - 1;
}

void RecordsetImpl::moveNext() {
    ensureKeys();
    if (eof())
        raiseEngine(eng::NoCurrentRecord);
    const bool deleted = currentDeleted_;
    leaveRecord();
    // After Delete the following key has moved into pos_, so the position is kept, not advanced.
    if (!deleted)
        ++pos_;
}

void RecordsetImpl::movePrevious() {
    ensureKeys();
    if (bof())
        raiseEngine(eng::NoCurrentRecord);
    leaveRecord();
    --pos_;
}

void RecordsetImpl::requireCurrent() {
    ensureKeys();
    // A deleted current record is reported as deleted, before the BOF/EOF test, even when the
    // deletion left pos_ past the end.
    if (currentDeleted_)
        raiseEngine(eng::RecordDeleted);
    if (bof() || eof())
        raiseEngine(eng::NoCurrentRecord);
}

void RecordsetImpl::loadRow() {
    if (rowLoaded_)
        return;
    QStringList cols;
    for (const auto& d : defs) {
        const QString column = dialect().quoteIdent(d.name);
        // Long fields are fetched only as a null test here; their contents are read one at a time
        // when asked for.
        cols << (isLongType(d.type) ? dialect().nullTest(column) : column);
    }
    auto s = db_->db().cached(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
            .arg(cols.join(','), dialect().quoteIdent(tableName_), dialect().rowKey()));
    s->bind(1, keys_[static_cast<size_t>(pos_)]);
    if (!s->step()) {
        // The key no longer selects a row: another user deleted it.
        raiseEngine(eng::RecordDeleted);
    }
    row_.clear();
    for (int c = 0; c < s->columnCount(); ++c) row_.push_back(s->column(c));
    rowLoaded_ = true;
}

// Long fields are loaded as whether the record holds one only.
bool RecordsetImpl::storedIsNull(int index) const {
    return row_[static_cast<size_t>(index)].toLongLong() != 0;
}

// The stored value of a field of the current record (a pending one during AddNew or Edit).
QVariant RecordsetImpl::storedValue(int index) {
    const size_t i = static_cast<size_t>(index);
    // Precedence is: a pending buffered value, then a pending chunked value, then null for a new
    // record, and only then the stored record.
    if (editMode_ != dbEditNone && buffer_[i]) {
        return *buffer_[i];
    }
    if (chunks_.count(index) != 0) {
        ChunkBuffer& chunk = *chunks_[index];
        return chunk.read(0, chunk.size());
    }
    if (editMode_ == dbEditAdd)
        return QVariant();
    requireCurrent();
    // A snapshot answers from its in-memory rows.
    if (!keyed_)
        return rows_[static_cast<size_t>(pos_)][i];
    loadRow();
    if (!isLongType(defs[i].type))
        return row_[i];
    // A nonzero loaded test means the record holds no value, and no second query runs.
    if (storedIsNull(index))
        return QVariant();
    auto s = db_->db().cached(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                  .arg(dialect().quoteIdent(defs[i].name),
                                       dialect().quoteIdent(tableName_), dialect().rowKey()));
    s->bind(1, keys_[static_cast<size_t>(pos_)]);
    return s->step() ? s->column(0) : QVariant();
}

Variant RecordsetImpl::value(int index) {
    db();
    return fromStorage(defs[static_cast<size_t>(index)].type, storedValue(index));
}

void RecordsetImpl::setValue(int index, const Variant& value) {
    db();
    if (editMode_ == dbEditNone)
        raiseEngine(eng::UpdateWithoutEdit);
    const FieldDef& d = defs[static_cast<size_t>(index)];
    // Setting a field replaces any chunked value pending for it, so the latest assignment wins.
    buffer_[static_cast<size_t>(index)] = toStorage(d.type, d.size, d.name, value);
    chunks_.erase(index);
}

std::uint64_t RecordsetImpl::lockKey() const {
    // The table id sits in the upper 32 bits, combined with the row key; table 3, row 7 gives
    // 0x0000000300000007.
    return (static_cast<std::uint64_t>(tableId_) << 32) ^
           static_cast<std::uint64_t>(keys_[static_cast<size_t>(pos_)]);
}

void RecordsetImpl::addNew() {
    db();
    if (readOnly_ || !keyed_)
        raiseEngine(eng::ReadOnly);
    if (editMode_ != dbEditNone)
        cancelUpdate();
    editMode_ = dbEditAdd;
    // Every slot starts unset, so Update writes only the fields that were assigned.
    buffer_.assign(defs.size(), std::nullopt);
}

std::uint64_t RecordsetImpl::lockCurrentForChange() {
    db();
    if (readOnly_ || !keyed_)
        raiseEngine(eng::ReadOnly);
    requireCurrent();
    // An edit in progress is cancelled first, releasing its lock before the new one is taken.
    if (editMode_ != dbEditNone)
        cancelUpdate();
    const std::uint64_t key = lockKey();
    // A record locked elsewhere is refused at once with RecordLocked; the call does not wait.
    if (!db_->claims().tryLockRecord(key))
        raiseEngine(eng::RecordLocked);
    return key;
}

void RecordsetImpl::edit() {
    heldLock_ = lockCurrentForChange();
    // Another user may have changed the record since it was read.
    rowLoaded_ = false;
    loadRow();
    editMode_ = dbEditInProgress;
    buffer_.assign(defs.size(), std::nullopt);
}

void RecordsetImpl::cancelUpdate() {
    if (editMode_ == dbEditNone)
        raiseEngine(eng::UpdateWithoutEdit);
    endEdit();
}

// The pending values go and the record's lock is released, whether saved or abandoned.
void RecordsetImpl::endEdit() {
    editMode_ = dbEditNone;
    buffer_.clear();
    chunks_.clear();
    if (heldLock_) {
        db_->claims().unlockRecord(*heldLock_);
        heldLock_.reset();
    }
}

Statement& RecordsetImpl::writeStatement(bool insert, const std::vector<bool>& set) {
    // One prepared statement is cached per pattern of assigned fields, for inserts and updates
    // separately.
    auto& cache = insert ? inserts_ : updates_;
    auto it = cache.find(set);
    if (it != cache.end())
        return *it->second;
    QStringList cols;
    for (size_t i = 0; i < defs.size(); ++i) {
        if (set[i])
            cols << dialect().quoteIdent(defs[i].name);
    }
    QString sql;
    if (insert) {
        // An insert with no assigned fields takes every column's default.
        sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES")
                                   .arg(dialect().quoteIdent(tableName_))
                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(dialect().quoteIdent(tableName_), cols.join(','),
                                        QStringList(cols.size(), QStringLiteral("?")).join(','));
    } else {
        // Joining with "=?," and ending with "=?" gives, for columns a and b, "a=?,b=?", followed
        // by the key parameter.
        sql = QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?")
                  .arg(dialect().quoteIdent(tableName_), cols.join(QStringLiteral("=?,")),
                       dialect().rowKey());
    }
    return *cache.emplace(set, db_->db().prepare(sql)).first->second;
}

void RecordsetImpl::update() {
    db();
    if (editMode_ == dbEditNone)
        raiseEngine(eng::UpdateWithoutEdit);
    blob_.reset();
    std::vector<bool> set(defs.size());
    bool any = false;
    for (size_t i = 0; i < defs.size(); ++i) {
        set[i] = buffer_[i] || chunks_.count(static_cast<int>(i)) != 0;
        any = any || set[i];
    }
    auto bindAll = [&](Statement& s) {
        int p = 1;
        for (size_t i = 0; i < defs.size(); ++i) {
            const int idx = static_cast<int>(i);
            if (chunks_.count(idx) != 0) {
                ChunkBuffer& chunk = *chunks_[idx];
                // Small values go in whole; big ones are written in place afterwards.
                if (chunk.size() <= kPiece)
                    s.bind(p++, defs[i].type == dbMemo
                                    ? QVariant(QString::fromUtf8(chunk.read(0, chunk.size())))
                                    : QVariant(chunk.read(0, chunk.size())));
                else
                    s.bindZeroBlob(p++, chunk.size());
            } else if (buffer_[i]) {
                s.bind(p++, *buffer_[i]);
            }
        }
        // Returns the next free parameter number, which the update uses for the row key.
        return p;
    };
    qint64 rowid = 0;
    if (editMode_ == dbEditAdd) {
        Connection::Cached s(writeStatement(true, set));
        bindAll(*s);
        rowid = db_->group().insertRow(*s, tableName_);
    } else {
        rowid = keys_[static_cast<size_t>(pos_)];
        // An Edit that assigned nothing runs no UPDATE but still releases its lock.
        if (any) {
            Connection::Cached s(writeStatement(false, set));
            const int p = bindAll(*s);
            s->bind(p, rowid);
            s->step();
        }
    }
    writeChunks(rowid);
    const bool added = editMode_ == dbEditAdd;
    endEdit();
    rowLoaded_ = false;
    // A new row's key is appended only when the keys are already loaded; otherwise the later load
    // picks it up.
    if (added && keysLoaded_)
        keys_.push_back(rowid);
    db_->afterWrite();
}

void RecordsetImpl::remove() {
    const std::uint64_t key = lockCurrentForChange();
    blob_.reset();
    // The lock is released on failure too, and the error is then rethrown.
    try {
        auto s = db_->db().cached(QStringLiteral("DELETE FROM %1 WHERE %2=?")
                                      .arg(dialect().quoteIdent(tableName_), dialect().rowKey()));
        s->bind(1, keys_[static_cast<size_t>(pos_)]);
        s->step();
    } catch (...) {
        db_->claims().unlockRecord(key);
        throw;
    }
    db_->claims().unlockRecord(key);
    // The deleted key is removed from the list, so the record count drops at once and pos_ points
    // to the following record.
    keys_.erase(keys_.begin() + pos_);
    currentDeleted_ = true;
    rowLoaded_ = false;
    db_->afterWrite();
}

void RecordsetImpl::close() {
    if (closed_)
        return;
    if (editMode_ != dbEditNone)
        cancelUpdate();
    inserts_.clear();
    updates_.clear();
    blob_.reset();
    // Buffered writes are flushed only while the group's depth is zero; the depth is left to the
    // group.
    if (db_->isOpen() && db_->group().depth() == 0)
        db_->group().flush();
    // A second close returns at once; any other use after closing raises ObjectClosed through
    // db().
    closed_ = true;
}

}  // namespace platform::dao
