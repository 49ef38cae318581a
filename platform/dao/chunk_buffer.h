#pragma once
#include <QByteArray>
#include <QTemporaryFile>

namespace platform::dao {

// Long values move between the file, the temporary buffer and the database in pieces this big;
// a value up to one piece goes into its row whole.
inline constexpr qint64 kPiece = 1 << 20;

// A long value being built by AppendChunk, kept in a temporary file rather than in memory.
class ChunkBuffer {
  public:
    ChunkBuffer();
    void append(const QByteArray& data);
    qint64 size() const { return size_; }
    QByteArray read(qint64 offset, qint64 length);

  private:
    QTemporaryFile file_;
    qint64 size_ = 0;
};

}  // namespace platform::dao
