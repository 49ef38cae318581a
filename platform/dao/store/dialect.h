#pragma once
// How a store writes what the engine's SQL names: identifiers, column types, the key every row
// of a table has of its own. The Jet-SQL translation and the catalogue ask here and nowhere else.
#include <QString>

namespace platform::dao {

class Dialect {
  public:
    virtual ~Dialect() = default;

    // An identifier quoted so that nothing inside it can end the quoting.
    virtual QString quoteIdent(const QString& name) const = 0;
    // The column type that keeps the stored form of a field of this type.
    virtual QString columnType(int fieldType) const = 0;
    // The column, present in every table without being declared, that keys its rows.
    virtual QString rowKey() const = 0;
    // The clause that makes a text column compare and stay unique without regard to case.
    virtual QString caseInsensitive() const = 0;
    // An expression, 1 when column (quoted) holds no value, 0 otherwise, that does not read a
    // long value into memory to tell.
    virtual QString nullTest(const QString& column) const = 0;
};

}  // namespace platform::dao
