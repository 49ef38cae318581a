/*
 * Keeps a long value in a temporary file: append writes each piece at the end and adds to the
 * size, and read returns any span by offset.
 */
#include "platform/dao/chunk_buffer.h"

#include "platform/runtime/error.h"

namespace platform::dao {

ChunkBuffer::ChunkBuffer() {
    if (!file_.open()) {
        raiseError(err::PathFileAccessError);
    }
}

void ChunkBuffer::append(const QByteArray& data) {
    file_.seek(size_);
    if (file_.write(data) != data.size()) {
        raiseError(err::DiskFull);
    }
    size_ += data.size();
}

QByteArray ChunkBuffer::read(qint64 offset, qint64 length) {
    file_.seek(offset);
    return file_.read(length);
}

}  // namespace platform::dao
