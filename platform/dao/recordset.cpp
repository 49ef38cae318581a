/*
 * A handle over a shared RecordsetImpl. Every method forwards to the implementation, and a
 * default-constructed handle raises "object variable not set" on use. Copies of a handle share one
 * implementation and its position.
 */
#include "platform/dao/recordset.h"

#include "platform/dao/recordset_impl.h"
#include "platform/runtime/error.h"

namespace platform::dao {

// Every public method goes through here, so the null check lives in one place.
RecordsetImpl& Recordset::impl() const {
    if (!d_)
        raiseError(err::ObjectVariableNotSet);
    return *d_;
}

void Recordset::AddNew() {
    impl().addNew();
}
void Recordset::Edit() {
    impl().edit();
}
void Recordset::Update() {
    impl().update();
}
void Recordset::CancelUpdate() {
    impl().cancelUpdate();
}
void Recordset::Delete() {
    impl().remove();
}
void Recordset::MoveFirst() {
    impl().moveFirst();
}
void Recordset::MoveLast() {
    impl().moveLast();
}
void Recordset::MoveNext() {
    impl().moveNext();
}
void Recordset::MovePrevious() {
    impl().movePrevious();
}
bool Recordset::BOF() const {
    return impl().bof();
}
bool Recordset::Eof() const {
    return impl().eof();
}
int Recordset::RecordCount() const {
    return impl().recordCount();
}
int Recordset::EditMode() const {
    return impl().editMode();
}
int Recordset::Type() const {
    // Type and Name read the implementation's public fields directly, with no check that the
    // recordset is open.
    return impl().type;
}
QString Recordset::Name() const {
    return impl().name;
}
const Collection<Field>& Recordset::Fields() const {
    return impl().fields();
}
void Recordset::Close() {
    impl().close();
}

}  // namespace platform::dao
