// Long values of a recordset's current record, moved in pieces: read through one open handle,
// appended through a temporary file, written in place after the row is stored.
#include "platform/dao/database_impl.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/field_types.h"
#include "platform/dao/recordset.h"
#include "platform/dao/recordset_impl.h"
#include "platform/runtime/error.h"

namespace platform::dao {

// A long value of the current record that is read where it is stored, in pieces, rather than
// from a pending edit or a new record; the record is loaded when it is.
bool RecordsetImpl::readsStoredLongValue(int index) {
    const size_t i = static_cast<size_t>(index);
    if (!keyed_ || !isLongType(defs[i].type) || editMode_ == dbEditAdd ||
        (editMode_ != dbEditNone && buffer_[i])) {
        return false;
    }
    requireCurrent();
    loadRow();
    return true;
}

qint64 RecordsetImpl::fieldSize(int index) {
    db();
    if (chunks_.count(index) != 0)
        return chunks_[index]->size();
    if (readsStoredLongValue(index)) {
        if (storedIsNull(index))
            return 0;
        return openBlob(index).size();
    }
    return storedBytes(storedValue(index)).size();
}

QByteArray RecordsetImpl::getChunk(int index, qint64 offset, qint64 length) {
    db();
    if (offset < 0 || length < 0)
        raiseError(err::InvalidProcedureCall);
    if (chunks_.count(index) != 0)
        return chunks_[index]->read(offset, length);
    if (readsStoredLongValue(index)) {
        if (storedIsNull(index))
            return {};
        QByteArray piece;
        for (int attempt = 0; attempt < 2; ++attempt) {
            LongValue& blob = openBlob(index);
            const qint64 n = std::max<qint64>(0, std::min(length, blob.size() - offset));
            if (n == 0)
                return {};
            if (blob.read(offset, n, &piece))
                return piece;
            blob_.reset();  // the row changed under the handle: open it afresh
        }
        raiseEngine(eng::RecordDeleted);
    }
    return storedBytes(storedValue(index)).mid(offset, length);
}

void RecordsetImpl::appendChunk(int index, const QByteArray& data) {
    db();
    if (editMode_ == dbEditNone)
        raiseEngine(eng::UpdateWithoutEdit);
    const size_t i = static_cast<size_t>(index);
    if (!isLongType(defs[i].type))
        raiseEngine(eng::InvalidOperation);
    if (chunks_.count(index) == 0) {
        auto chunk = std::make_unique<ChunkBuffer>();
        // The pieces go after what the field holds already.
        if (buffer_[i]) {
            chunk->append(storedBytes(*buffer_[i]));
        } else if (editMode_ == dbEditInProgress) {
            const qint64 size = fieldSize(index);
            for (qint64 at = 0; at < size; at += kPiece) chunk->append(getChunk(index, at, kPiece));
        }
        chunks_[index] = std::move(chunk);
        buffer_[i].reset();
    }
    chunks_[index]->append(data);
}

LongValue& RecordsetImpl::openBlob(int index) {
    const qint64 rowid = keys_[static_cast<size_t>(pos_)];
    if (!blob_ || blobField_ != index || blobRow_ != rowid) {
        blob_.reset();
        blob_ = db_->db().openLongValue(tableName_, defs[static_cast<size_t>(index)].name, rowid,
                                        false);
        blobField_ = index;
        blobRow_ = rowid;
    }
    return *blob_;
}

void RecordsetImpl::writeChunks(qint64 rowid) {
    for (auto& [index, chunk] : chunks_) {
        if (chunk->size() <= kPiece)
            continue;  // bound whole with the row
        const auto blob =
            db_->db().openLongValue(tableName_, defs[static_cast<size_t>(index)].name, rowid, true);
        for (qint64 at = 0; at < chunk->size(); at += kPiece) {
            blob->write(chunk->read(at, kPiece), at);
        }
    }
}

}  // namespace platform::dao
