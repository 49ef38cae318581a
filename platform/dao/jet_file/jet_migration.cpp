/*
 * Copies a Jet source table by table into a pending catalogue, and commits it only after every
 * table and the reader's exit have checked out. Each table is made with one CREATE TABLE statement
 * that includes its primary keys. Its rows are then streamed into a recordset through TableWriter,
 * which the source calls back for each value, and the row count is checked against the declared
 * one before the other indexes are created. Anything that cannot be carried is counted in the
 * report by kind and passed to the notCarried callback. Damage raises and leaves the pending
 * catalogue uncommitted.
 */
#include "platform/dao/jet_file/jet_migration.h"

#include <QDir>
#include <QFileInfo>

#include "platform/dao/database.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/field_types.h"
#include "platform/dao/jet_file/jet_file.h"
#include "platform/dao/jet_file/jet_stream.h"
#include "platform/dao/jet_file/jet_table.h"
#include "platform/dao/jet_file/jet_text.h"
#include "platform/dao/jet_file/jet_values.h"
#include "platform/dao/chunk_buffer.h"
#include "platform/dao/location.h"
#include "platform/dao/store/pending_catalogue.h"
#include "platform/dao/store/store.h"
#include "platform/files/paths.h"
#include "platform/runtime/error.h"

namespace platform::dao::jet {

namespace {

// A fresh recordset every so many rows: a recordset remembers the key of each row it added.
constexpr qint64 kRowsPerRecordset = 10'000;

// Maps an engine field type to its DDL type word. Text and binary carry their size, and any type
// not listed, memo included, becomes MEMO.
QString ddlType(const EngineField& f) {
    switch (f.type) {
        case dbBoolean: return QStringLiteral("BIT");
        case dbByte: return QStringLiteral("BYTE");
        case dbInteger: return QStringLiteral("SHORT");
        case dbLong: return QStringLiteral("LONG");
        case dbCurrency: return QStringLiteral("CURRENCY");
        case dbSingle: return QStringLiteral("SINGLE");
        case dbDouble: return QStringLiteral("DOUBLE");
        case dbDate: return QStringLiteral("DATETIME");
        case dbBinary: return QStringLiteral("BINARY(%1)").arg(f.size);
        case dbText: return QStringLiteral("TEXT(%1)").arg(f.size);
        case dbLongBinary: return QStringLiteral("LONGBINARY");
        default: return QStringLiteral("MEMO");
    }
}

// Names go into statements in brackets; one that holds a bracket could end the quoting.
bool quotable(const QString& name) {
    // Empty names are refused too. For example, "Order Items" passes, while "Order [Items]" does
    // not.
    return !name.isEmpty() && !name.contains(u'[') && !name.contains(u']');
}

QString bracket(const QString& name) { return u'[' + name + u']'; }

// Receives rows from the source one at a time and writes them through a recordset that always has
// a new record pending. Values are set on the new record, endRow updates it and starts the next
// one, and the destructor cancels the last, empty one. Columns whose fieldOf entry is -1 are read
// past without being stored.
class TableWriter : public JetRowSink {
  public:
    // Holds references to the table, fieldOf and callbacks, so all of them must outlive the
    // writer. Construction already opens the recordset and starts the first new record.
    TableWriter(Database& db, const JetTable& table, int version,
                const std::vector<int>& fieldOf, const MigrationCallbacks& callbacks)
        : db_(db), table_(table), version_(version), fieldOf_(fieldOf), callbacks_(callbacks) {
        open();
    }
    // Errors are swallowed so the destructor cannot throw while a damage error unwinds through it.
    ~TableWriter() override {
        try {
            rs_.CancelUpdate();
            rs_.Close();
        } catch (const RuntimeError&) {
        }
    }

    qint64 rows() const { return row_; }
    const std::array<qint64, kNotCarriedKinds>& notCarried() const { return notCarried_; }

    // Nothing is set, so the field keeps whatever the new record starts with.
    void nullValue(int) override {}

    void shortValue(int column, QByteArrayView raw) override {
        const CarriedValue v = jet::shortValue(table_.columns[static_cast<size_t>(column)], version_, raw);
        // The note is reported even for a column that is not carried.
        if (!v.notCarried.isEmpty()) {
            report(column, v.notCarried);
        }
        // A converted value that is null is left unset, like a null from the source.
        if (fieldOf_[static_cast<size_t>(column)] >= 0 && !v.value.isNull()) {
            set(column, v.value);
        }
    }

    // Each long value starts with fresh state and a fresh text decoder, so no bytes or text from
    // the previous value carry over.
    void beginLong(int column, std::uint32_t declared) override {
        long_ = column;
        declared_ = declared;
        received_ = 0;
        appended_ = false;
        text_ = std::make_unique<JetTextDecoder>(version_);
        held_.clear();
        bytes_.clear();
    }

    void longPiece(QByteArrayView piece) override {
        // Bytes are counted before the carried check so that endLong can compare them with the
        // declared length.
        received_ += static_cast<quint64>(piece.size());
        if (fieldOf_[static_cast<size_t>(long_)] < 0) {
            return;
        }
        if (isMemo()) {
            text_->feed(piece, held_);
            // Text is flushed in chunks once it reaches kPiece UTF-16 units, so a long memo is
            // never held whole.
            if (held_.size() >= kPiece) flushText(false);
        } else {
            bytes_.append(piece);
            if (bytes_.size() >= kPiece) flushBytes();
        }
    }

    void endLong() override {
        if (fieldOf_[static_cast<size_t>(long_)] >= 0) {
            // A value whose length differs from the declared one is still stored; the mismatch is
            // only reported.
            if (received_ != declared_) {
                report(long_, QStringLiteral("only %1 of its %2 bytes could be read")
                                  .arg(received_)
                                  .arg(declared_));
            }
            // appended_ turns true only when a chunk was written, so this branch takes values that
            // never reached kPiece. Binary bytes are set as Latin-1 text, one character per byte.
            if (!appended_) {
                // A value that fits one piece goes in whole.
                set(long_, isMemo() ? Variant(held_) : Variant(QString::fromLatin1(bytes_)));
            } else if (isMemo()) {
                // The final flush passes true, so a trailing high surrogate is written rather than
                // held back.
                flushText(true);
            } else {
                flushBytes();
            }
        }
        long_ = -1;
    }

    void endRow() override {
        // Counted before Update so that a refusal is reported with this row's 1-based number:
        // after the first row, row_ is 1.
        ++row_;
        try {
            rs_.Update();
        } catch (const RuntimeError& e) {
            // The refused record is dropped but the row still counts, so a refusal never looks
            // like lost rows in copyTable's check.
            rs_.CancelUpdate();
            report(-1, QStringLiteral("the row was refused: %1").arg(e.description()),
                   NotCarriedKind::Row);
        }
        // On every 10,000th row the recordset is reopened, and open starts the next new record
        // itself; otherwise AddNew starts it.
        if (row_ % kRowsPerRecordset == 0) {
            rs_.Close();
            open();
        } else {
            rs_.AddNew();
        }
        // Progress is reported every 1000 rows; convertInto reports each table's start with 0.
        if (callbacks_.progress && row_ % 1000 == 0) {
            callbacks_.progress(table_.name, row_);
        }
    }

  private:
    void open() {
        // WHERE False yields an empty dynaset on the table, used only to add records to it.
        rs_ = db_.OpenRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE False").arg(bracket(table_.name)), dbOpenDynaset);
        rs_.AddNew();
    }

    bool isMemo() const {
        return long_ >= 0 && table_.columns[static_cast<size_t>(long_)].type == jt::Memo;
    }

    // Called only for carried columns; fieldOf gives the Jet column's position in the recordset.
    Field field(int column) const { return rs_[fieldOf_[static_cast<size_t>(column)]]; }

    void set(int column, const Variant& value) {
        try {
            field(column).setValue(value);
        } catch (const RuntimeError& e) {
            // A value the field refuses is reported, and the row goes on without it.
            report(column, e.description());
        }
    }

    void flushText(bool last) {
        QString out = std::move(held_);
        held_.clear();
        // A surrogate pair is never cut between two pieces.
        if (!last && !out.isEmpty() && out.back().isHighSurrogate()) {
            // For example, "ab" followed by a high surrogate appends "ab" as UTF-8 and keeps the
            // surrogate for the next flush, which brings its low half.
            held_ = out.back();
            out.chop(1);
        }
        append(out.toUtf8());
    }

    void flushBytes() {
        append(bytes_);
        bytes_.clear();
    }

    void append(const QByteArray& data) {
        try {
            // appended_ is set only when the chunk went in. A failed chunk is reported, and the
            // rest of the value still goes on.
            field(long_).AppendChunk(data);
            appended_ = true;
        } catch (const RuntimeError& e) {
            report(long_, e.description());
        }
    }

    // Counts by kind and tells the callback. A column's note names the row being written (row_ +
    // 1); a row note (column -1) names the row just ended and has no column name.
    void report(int column, const QString& reason, NotCarriedKind kind = NotCarriedKind::Value) {
        ++notCarried_[static_cast<size_t>(kind)];
        if (callbacks_.notCarried) {
            callbacks_.notCarried(NotCarried{
                kind, table_.name, row_ + (column >= 0 ? 1 : 0),
                column >= 0 ? table_.columns[static_cast<size_t>(column)].name : QString(), reason});
        }
    }

    Database& db_;
    const JetTable& table_;
    const int version_;
    const std::vector<int>& fieldOf_;
    const MigrationCallbacks& callbacks_;
    Recordset rs_;
    qint64 row_ = 0;
    std::array<qint64, kNotCarriedKinds> notCarried_{};
    // The Jet column of the long value in progress, or -1 between values.
    int long_ = -1;
    std::uint32_t declared_ = 0;
    quint64 received_ = 0;
    bool appended_ = false;
    std::unique_ptr<JetTextDecoder> text_;
    // Memo text not yet appended, or the one high surrogate held back.
    QString held_;
    QByteArray bytes_;
};

void note(const MigrationCallbacks& callbacks, MigrationReport& report, NotCarried n) {
    // Counts items noted outside a TableWriter straight into the report; copyTable adds the
    // writer's own counts after its table.
    ++report.notCarried[static_cast<size_t>(n.kind)];
    if (callbacks.notCarried) callbacks.notCarried(n);
}

// The index's fields in key order, bracketed; empty unless every key column was carried.
QStringList keyFields(const JetTable& table, const JetIndex& x, const std::vector<int>& fieldOf) {
    // An index with no keys also gives an empty list, which callers treat as columns missing.
    QStringList keys;
    for (const JetKey& k : x.keys) {
        if (k.column < 0 || fieldOf[static_cast<size_t>(k.column)] < 0) {
            return {};
        }
        keys << bracket(table.columns[static_cast<size_t>(k.column)].name);
    }
    return keys;
}

NotCarried indexNotCarried(const JetTable& table, const JetIndex& x, const QString& why) {
    return {NotCarriedKind::Index, table.name, 0, QString(),
            QStringLiteral("index %1 is not carried: %2").arg(x.name, why)};
}

const QString kColumnsMissing = QStringLiteral("its columns are not all there");

// The table's fields; fieldOf gets each Jet column's position among them, -1 for none.
QString createStatement(const JetTable& table, int version, std::vector<int>& fieldOf,
                        const MigrationCallbacks& callbacks, MigrationReport& report) {
    // fieldOf gets one entry per Jet column in order, so it lines up with table.columns. For
    // example, columns A, B (which has no field type) and C give fieldOf {0, -1, 1}.
    QStringList fields;
    for (const JetColumn& c : table.columns) {
        const auto f = engineField(c, version);
        if (!f || !quotable(c.name)) {
            fieldOf.push_back(-1);
            note(callbacks, report,
                 {NotCarriedKind::Field, table.name, 0, c.name,
                  !f ? QStringLiteral("no field type here for Jet type %1: the column and its "
                                      "values are not carried").arg(c.type)
                     : QStringLiteral("the name cannot be a field name: the column and its "
                                      "values are not carried")});
            continue;
        }
        fieldOf.push_back(static_cast<int>(fields.size()));
        fields << bracket(c.name) + u' ' + ddlType(*f) + (c.required ? QStringLiteral(" NOT NULL") : QString());
    }
    for (const JetIndex& x : table.indexes) {
        // Only primary indexes with keys become constraints here; createIndexes skips exactly
        // these.
        if (!x.primary || x.keys.empty()) continue;
        const QStringList keys = keyFields(table, x, fieldOf);
        if (keys.isEmpty() || !quotable(x.name)) {
            note(callbacks, report, indexNotCarried(table, x, kColumnsMissing));
            continue;
        }
        fields << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(bracket(x.name), keys.join(u','));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(bracket(table.name), fields.join(QStringLiteral(", ")));
}

void createIndexes(Database& db, const JetTable& table, const std::vector<int>& fieldOf,
                   const MigrationCallbacks& callbacks, MigrationReport& report) {
    for (const JetIndex& x : table.indexes) {
        if (x.primary && !x.keys.empty()) continue;  // made with the table
        const QStringList keys = keyFields(table, x, fieldOf);
        // An uncarried key column and an unquotable name are noted with the same reason.
        if (keys.isEmpty() || !quotable(x.name)) {
            note(callbacks, report, indexNotCarried(table, x, kColumnsMissing));
            continue;
        }
        try {
            // Only the unique flag reaches the statement.
            db.Execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                           .arg((x.flags & kIndexUnique) ? QStringLiteral("UNIQUE ") : QString(),
                                bracket(x.name), bracket(table.name), keys.join(u',')));
        } catch (const RuntimeError& e) {
            // An index the engine refuses is noted with its description, and the next index is
            // tried.
            note(callbacks, report, indexNotCarried(table, x, e.description()));
        }
    }
}

void copyTable(Database& db, JetTableSource& jet, const JetTable& table, int version,
               const MigrationCallbacks& callbacks, MigrationReport& report) {
    std::vector<int> fieldOf;
    // A table that cannot be named is noted before any statement runs, and its rows are not read
    // here.
    if (!quotable(table.name)) {
        note(callbacks, report, {NotCarriedKind::Table, table.name, 0, QString(),
                                 QStringLiteral("the name cannot be a table name: the table is not carried")});
        return;
    }
    try {
        // createStatement also fills fieldOf, which both the writer and createIndexes need.
        db.Execute(createStatement(table, version, fieldOf, callbacks, report));
    } catch (const RuntimeError& e) {
        // The rows of a table that cannot be made are read past with the next table.
        note(callbacks, report, {NotCarriedKind::Table, table.name, 0, QString(),
                                 QStringLiteral("the table is not carried: %1").arg(e.description())});
        return;
    }
    {
        // Scoped so that the writer cancels its pending new record and closes its recordset before
        // the indexes are made.
        TableWriter writer(db, table, version, fieldOf, callbacks);
        // Drains the current table's rows. A damage error from the source propagates and stops the
        // whole conversion.
        while (jet.nextRow(writer)) {
        }
        // Fewer rows than the table declares: its pages are lost or damaged.
        if (writer.rows() != static_cast<qint64>(table.declaredRows)) {
            // Because refused rows were counted as read, this is raised only for rows the source
            // never delivered, and as damage it keeps convertInto from committing.
            raiseError(eng::NotDatabase,
                       QStringLiteral("The Jet database cannot be read: it is damaged (table %1 "
                                      "holds %2 rows, %3 could be read).")
                           .arg(table.name, QString::number(table.declaredRows),
                                QString::number(writer.rows())),
                       QStringLiteral("DAO"));
        }
        report.rows += writer.rows();
        for (size_t k = 0; k < report.notCarried.size(); ++k) {
            report.notCarried[k] += writer.notCarried()[k];
        }
    }
    createIndexes(db, table, fieldOf, callbacks, report);
    // Counts only tables whose rows were copied; skipped tables return earlier.
    ++report.tables;
}

// A target that names no server is a host path.
std::unique_ptr<PendingCatalogue> pendingTarget(const QString& target) {
    // Server locations are kept as given; host paths are turned into the Windows form before the
    // store is chosen.
    const QString location =
        databaseLocation(target).isServer() ? target : files::toWindowsPath(target);
    return storeFor(location).createPending(location);
}

MigrationReport convertInto(JetTableSource& source, PendingCatalogue& pending,
                            const MigrationCallbacks& callbacks) {
    MigrationReport report;
    // Read once; every table's values are converted for this version.
    const int version = source.version();
    Database db(pending.database());
    // Tables come one at a time until the source has none; copyTable drains each table's rows
    // unless it skips the table.
    while (const auto table = source.nextTable()) {
        if (callbacks.progress) callbacks.progress(table->name, 0);
        copyTable(db, source, *table, version, callbacks, report);
    }
    // Called after the last table, so a reader that ended badly raises before anything is noted
    // about relationships or committed.
    source.finish();
    // Relationships are only reported, one note each, and never created.
    for (const JetRelationship& r : source.relationships()) {
        note(callbacks, report,
             {NotCarriedKind::Relationship, r.table, 0, QString(),
              QStringLiteral("relationship %1 with table %2 is not carried")
                  .arg(r.name, r.referencedTable)});
    }
    // Reached only if nothing above raised; an exception leaves the target uncommitted.
    pending.commit();
    return report;
}

}  // namespace

MigrationReport migrateJetFile(const QString& source, const QString& target,
                               const MigrationCallbacks& callbacks) {
    const auto pending = pendingTarget(target);  // an existing target is refused before reading
    JetFile jet(source);
    // The Jet file stays open while the report is built, and its destructor ends the reader
    // whether this returns or raises.
    MigrationReport report = convertInto(jet, *pending, callbacks);
    report.format = jet.format();
    return report;
}

MigrationReport convertJetTables(JetTableSource& source, const QString& target,
                                 const MigrationCallbacks& callbacks) {
    const auto pending = pendingTarget(target);
    return convertInto(source, *pending, callbacks);
}

QString notCarriedSummary(const MigrationReport& report) {
    using K = NotCarriedKind;
    // Listed in the order the summary prints, which is also the enum's order; kinds marked always
    // appear even at zero.
    const struct {
        K kind;
        const char* name;
        bool always;
    } kinds[] = {{K::Value, "values", true},  {K::Row, "rows", false},
                 {K::Field, "fields", false}, {K::Table, "tables", false},
                 {K::Index, "indexes", true}, {K::Relationship, "relationships", true}};
    QStringList parts;
    for (const auto& k : kinds) {
        // For example, 3 values and 1 refused row give "3 values, 1 rows, 0 indexes, 0
        // relationships".
        if (k.always || report.notCarriedOf(k.kind) > 0) {
            parts << QStringLiteral("%1 %2").arg(report.notCarriedOf(k.kind)).arg(QLatin1String(k.name));
        }
    }
    return parts.join(QStringLiteral(", "));
}

QString convertedFileName(const QString& jetHostPath) {
    const QFileInfo info(jetHostPath);
    // completeBaseName keeps inner dots, so "a.b.mdb" becomes "a.b converted.mdb", and a name with
    // no suffix gets mdb.
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("mdb") : info.suffix();
    // Loops until a free name turns up; the first numbered try is 2, as in "base converted 2.mdb".
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? QStringLiteral("%1 converted.%2").arg(base, suffix)
                                    : QStringLiteral("%1 converted %2.%3").arg(base, QString::number(n), suffix);
        const QString path = QDir(info.absolutePath()).filePath(name);
        if (!QFileInfo::exists(path)) return path;
    }
}

}  // namespace platform::dao::jet
