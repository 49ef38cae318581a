/*
 * Gives Field handles their behaviour. Definition properties are read straight from the shared
 * Impl, while value and chunk calls go to the owning recordset at the field's index. An empty
 * handle raises runtime error 91, and a field without a live recordset raises InvalidOperation.
 */
#include "platform/dao/field.h"

#include "platform/dao/engine_errors.h"
#include "platform/dao/field_impl.h"
#include "platform/dao/recordset_impl.h"
#include "platform/runtime/error.h"

namespace platform::dao {

namespace {
// A table-definition field has no owner, and a field whose recordset has gone has an expired weak
// pointer; both cases raise here, so owner is dereferenced only while its recordset lives.
RecordsetImpl& recordsetOf(const Field::Impl& f) {
    if (f.owner == nullptr || f.recordset.expired()) {
        raiseEngine(eng::InvalidOperation);
    }
    return *f.owner;
}
}  // namespace

Field::Impl& Field::impl() const {
    if (!d_) {
        raiseError(91);
    }
    return *d_;
}

const FieldDef& Field::def() const {
    return impl().def;
}
QString Field::Name() const {
    return impl().def.name;
}
int Field::Type() const {
    return impl().def.type;
}
int Field::Size() const {
    return impl().def.size;
}
int Field::Attributes() const {
    return impl().def.attributes;
}

Variant Field::Value() const {
    return recordsetOf(impl()).value(impl().index);
}

void Field::setValue(const Variant& value) const {
    recordsetOf(impl()).setValue(impl().index, value);
}

qint64 Field::FieldSize() const {
    return recordsetOf(impl()).fieldSize(impl().index);
}

QByteArray Field::GetChunk(qint64 offset, qint64 length) const {
    return recordsetOf(impl()).getChunk(impl().index, offset, length);
}

void Field::AppendChunk(const QByteArray& data) const {
    recordsetOf(impl()).appendChunk(impl().index, data);
}

}  // namespace platform::dao
