#pragma once
// Which SELECT statements a changeable recordset can serve: a table's own fields (all, or a list
// of them) from that one table, filtered and sorted at most. Such a recordset lists the keys of
// the rows and works on the table itself; anything else is a read-only snapshot.
#include <optional>
#include <vector>

#include "platform/dao/catalog.h"
#include "platform/dao/sql/jet_sql.h"

namespace platform::dao {

struct KeyedSelect {
    const TableInfo* table = nullptr;
    std::vector<FieldDef> fields;
    QString keySql;  // lists the rowids, with the statement's parameters
};

std::optional<KeyedSelect> keyedSelect(const JetStatement& st, const Catalog& catalog);

}  // namespace platform::dao
