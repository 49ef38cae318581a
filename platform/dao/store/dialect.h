#pragma once
// How a store writes what the engine's SQL names: identifiers, column types, the key every row
// of a table has of its own. The Jet-SQL translation and the catalogue ask here and nowhere else.
#include <QString>

namespace platform::dao {

// The form a field's stored value takes in every store: whole numbers (truth values as -1/0,
// currency scaled by 10,000), doubles (dates as day numbers), text, or bytes.
enum class StoredForm { Whole, Real, Text, Bytes };
StoredForm storedForm(int fieldType);

class Dialect {
  public:
    virtual ~Dialect() = default;

    // An identifier quoted so that nothing inside it can end the quoting.
    virtual QString quoteIdent(const QString& name) const = 0;
    // The column type that keeps the stored form of a field of this type.
    virtual QString columnType(int fieldType) const = 0;
    // The column that keys every row of every table of the catalogue; the engine never shows it
    // as a field.
    virtual QString rowKey() const = 0;
    // The declaration of that column, put first in every table the engine creates; empty for a
    // store whose tables key their rows without one.
    virtual QString rowKeyDeclaration() const = 0;
    // The type of a whole-number key column that numbers new rows itself (the catalogue's
    // object numbers).
    virtual QString numberingKey() const = 0;
    // The store's name for one of the engine's functions (lower case, as the engine names it).
    virtual QString function(const QString& engineName) const = 0;
    // The operator that matches a text against a pattern without regard to case, as the
    // engine's LIKE does.
    virtual QString like() const = 0;
    // The clause that makes a text column compare and stay unique without regard to case.
    virtual QString caseInsensitive() const = 0;
    // An expression, 1 when column (quoted) holds no value, 0 otherwise, that does not read a
    // long value into memory to tell.
    virtual QString nullTest(const QString& column) const = 0;
};

}  // namespace platform::dao
