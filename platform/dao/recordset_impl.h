#pragma once
// Inside of a recordset. Keyed recordsets list the keys (rowids) of their table's rows, read the
// current row on demand and write through cached statements; snapshots hold their rows.
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dao/catalog.h"
#include "platform/dao/chunk_buffer.h"
#include "platform/dao/collection.h"
#include "platform/dao/field.h"
#include "platform/dao/store/connection.h"
#include "platform/runtime/variant.h"

namespace platform::dao {

class DatabaseImpl;

class RecordsetImpl : public std::enable_shared_from_this<RecordsetImpl> {
  public:
    // Keyed over a table; keySql lists the rows' keys (with params), empty for all in key order.
    static std::shared_ptr<RecordsetImpl> keyed(std::shared_ptr<DatabaseImpl> db,
                                                const TableInfo& table, int type, bool readOnly,
                                                QString keySql, std::vector<QVariant> params);
    // A snapshot of the rows of a translated SELECT.
    static std::shared_ptr<RecordsetImpl> snapshot(std::shared_ptr<DatabaseImpl> db,
                                                   const QString& name, const QString& sql,
                                                   const std::vector<QVariant>& params);
    ~RecordsetImpl();

    QString name;
    int type = 0;
    std::vector<FieldDef> defs;

    const Collection<Field>& fields();
    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void remove();
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool bof();
    bool eof();
    int recordCount();
    int editMode() const { return editMode_; }
    void close();

    Variant value(int index);
    void setValue(int index, const Variant& value);
    qint64 fieldSize(int index);
    QByteArray getChunk(int index, qint64 offset, qint64 length);
    void appendChunk(int index, const QByteArray& data);

  private:
    RecordsetImpl() = default;
    DatabaseImpl& db();
    // How the database's store writes names and row keys.
    const Dialect& dialect() const;
    void ensureKeys();
    void leaveRecord();
    void endEdit();
    void requireCurrent();
    void loadRow();
    bool storedIsNull(int index) const;
    bool readsStoredLongValue(int index);
    QVariant storedValue(int index);
    void writeChunks(qint64 rowid);
    std::uint64_t lockKey() const;
    // Checks that the current record may change, ends a pending edit and locks the record
    // against every other user; returns the lock's key.
    std::uint64_t lockCurrentForChange();

    std::shared_ptr<DatabaseImpl> db_;
    bool keyed_ = false;
    bool readOnly_ = true;
    bool closed_ = false;
    qint64 tableId_ = 0;
    QString tableName_;
    QString keySql_;
    std::vector<QVariant> keyParams_;
    bool keysLoaded_ = false;
    std::vector<qint64> keys_;
    std::vector<std::vector<QVariant>> rows_;  // snapshot rows
    qint64 pos_ = 0;
    bool currentDeleted_ = false;
    bool rowLoaded_ = false;
    std::vector<QVariant> row_;  // keyed: current row (long fields: their storage class only)
    int editMode_ = 0;
    std::vector<std::optional<QVariant>> buffer_;
    std::map<int, std::unique_ptr<ChunkBuffer>> chunks_;
    std::optional<std::uint64_t> heldLock_;
    std::optional<Collection<Field>> fields_;
    // INSERT and UPDATE statements by the fields they set, prepared once per recordset.
    std::map<std::vector<bool>, std::unique_ptr<Statement>> inserts_;
    std::map<std::vector<bool>, std::unique_ptr<Statement>> updates_;
    Statement& writeStatement(bool insert, const std::vector<bool>& set);
    // The long value last read in pieces, kept open while the reading goes on.
    std::unique_ptr<LongValue> blob_;
    int blobField_ = -1;
    qint64 blobRow_ = 0;
    LongValue& openBlob(int index);
};

}  // namespace platform::dao
