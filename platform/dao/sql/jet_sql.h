#pragma once
// Translates one Jet-style SQL statement into SQLite: every name becomes a quoted identifier and
// every literal a bound parameter, so no name or value can change what the statement does.
// Literals compared with or assigned to a field are converted to that field's stored form
// (Currency scaled, dates as day numbers, truth values -1/0). DDL is returned parsed, for the
// catalog to carry out.
#include <QString>
#include <QVariant>
#include <vector>

#include "platform/dao/catalog.h"

namespace platform::dao {

struct JetStatement {
    enum Kind { Select, Insert, Update, Delete, CreateTable, CreateIndex, DropTable, DropIndex };
    Kind kind = Select;
    QString sql;                   // SQLite text (not for CreateTable / DropTable)
    std::vector<QVariant> params;  // in order of the ? marks
    TableCreate create;            // CreateTable
    QString table;                 // DropTable, and the table a statement works on
};

JetStatement translateJetSql(const QString& sql, const Catalog& catalog);

}  // namespace platform::dao
