#pragma once
// A field: of a table definition (name, type code, size) or of a recordset's current record,
// where it also carries the value. Long values (Memo, Long Binary) move in pieces through
// FieldSize, GetChunk and AppendChunk without the whole value in memory.
#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/runtime/variant.h"

namespace platform::dao {

struct FieldDef;
class RecordsetImpl;

class Field {
  public:
    Field() = default;
    QString Name() const;
    int Type() const;
    int Size() const;
    int Attributes() const;

    // The value in the current record (or the one being added or edited); Null for no value.
    Variant Value() const;
    // A Field is a handle: changing the value changes the record, not the handle.
    void setValue(const Variant& value) const;

    // Length in bytes of a long value of the current record.
    qint64 FieldSize() const;
    QByteArray GetChunk(qint64 offset, qint64 length) const;
    void AppendChunk(const QByteArray& data) const;

    struct Impl;
    explicit Field(std::shared_ptr<Impl> impl) : d_(std::move(impl)) {}
    const FieldDef& def() const;

  private:
    Impl& impl() const;
    std::shared_ptr<Impl> d_;
};

}  // namespace platform::dao
