#pragma once
// The DDL of Jet-style SQL: CREATE TABLE (returned parsed, for the catalog to carry out),
// CREATE [UNIQUE] INDEX and DROP TABLE / DROP INDEX.
#include <vector>

#include "platform/dao/catalog.h"
#include "platform/dao/sql/jet_sql.h"
#include "platform/dao/sql/jet_sql_lexer.h"

namespace platform::dao {

// tokens begin with CREATE or DROP.
JetStatement parseJetDdl(const std::vector<Token>& tokens, const Catalog& catalog);

}  // namespace platform::dao
