/*
 * Gives TableDef handles their behaviour. An appended definition reads its fields from the open
 * database's current catalog on every call, and a new one reads its own pending list. Appending
 * through the Fields collection writes to the catalog or to that list to match.
 */
#include "platform/dao/table_def.h"

#include "platform/dao/database_impl.h"
#include "platform/dao/field_impl.h"
#include "platform/dao/field_types.h"
#include "platform/dao/table_def_impl.h"
#include "platform/runtime/error.h"

namespace platform::dao {

namespace {
// Raises ObjectClosed once the database is closed, and ObjectNotFound when the catalog has no
// table of this name.
const TableInfo& catalogEntry(const TableDef::Impl& t) {
    if (!t.db->isOpen())
        raiseEngine(eng::ObjectClosed);
    const TableInfo* info = t.db->currentCatalog().findTable(t.name);
    if (info == nullptr)
        raiseEngine(eng::ObjectNotFound, t.name);
    return *info;
}
}  // namespace

TableDef::Impl& TableDef::impl() const {
    if (!d_)
        raiseError(err::ObjectVariableNotSet);
    return *d_;
}

QString TableDef::Name() const {
    return impl().name;
}

int TableDef::Attributes() const {
    return impl().attributes;
}

Collection<Field> TableDef::Fields() const {
    // Each Field built below wraps a copy of its definition, not the catalog's or the pending
    // list's entry.
    const std::vector<FieldDef>& defs = impl().db ? catalogEntry(impl()).fields : impl().pending;
    std::vector<Field> list;
    for (const auto& d : defs) {
        auto f = std::make_shared<Field::Impl>();
        f->def = d;
        list.emplace_back(std::move(f));
    }
    auto self = d_;
    // The append callback holds the Impl through self, so appending still works after this
    // TableDef handle is gone.
    return Collection<Field>(std::move(list), [self](const Field& field) {
        FieldDef def = field.def();
        if (self->db) {
            self->db->catalog().addField(self->name, def);
            self->db->afterWrite();
            return;
        }
        checkObjectName(def.name);
        // Names are compared without regard to case, so an "ID" appended after "id" is refused.
        for (const auto& p : self->pending) {
            if (p.name.compare(def.name, Qt::CaseInsensitive) == 0)
                raiseEngine(eng::NameInvalid, def.name);
        }
        self->pending.push_back(def);
    });
}

Field TableDef::CreateField(const QString& name, int type, int size) const {
    // Called only so that an empty handle raises ObjectVariableNotSet before any other check.
    impl();
    checkObjectName(name);
    if (!isValidType(type))
        raiseEngine(eng::DataTypeConversion);
    auto f = std::make_shared<Field::Impl>();
    f->def = FieldDef{name, type, fieldSize(type, size), 0};
    return Field(f);
}

}  // namespace platform::dao
