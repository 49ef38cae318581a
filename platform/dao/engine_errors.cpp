/*
 * Holds the engine's error table of number, name and description, kept sorted so that a binary
 * search finds a row. At static initialisation it registers engineDescription with the runtime.
 * raiseEngine builds the text from the table and passes it to raiseError with source "DAO".
 * raiseReserved wraps an internal number in the text of 3000. isEnvironmentError separates
 * failures of the machine from all other numbers.
 */
#include "platform/dao/engine_errors.h"

#include <algorithm>
#include <iterator>

#include "platform/runtime/error.h"

namespace platform::dao {

namespace {

// Rows must stay in ascending number order because find searches them with lower_bound; the
// static_assert below stops the build when they are out of order.
constexpr EngineError kTable[] = {
    {eng::Reserved, "Reserved", "Reserved error; there is no message for this error."},
    {eng::AlreadyExists, "AlreadyExists", "Table '%1' already exists."},
    {eng::ObjectNotFound, "ObjectNotFound", "The database engine could not find the object '%1'."},
    {eng::UpdateWithoutEdit, "UpdateWithoutEdit", "Update or CancelUpdate without AddNew or Edit."},
    {eng::NoCurrentRecord, "NoCurrentRecord", "There is no current record."},
    {eng::DuplicateKey, "DuplicateKey",
     "The changes were not made because they would create duplicate values in an index or "
     "primary key."},
    {eng::FileNotFound, "FileNotFound", "Could not find the database file '%1'."},
    {eng::ReadOnly, "ReadOnly", "Cannot update: the database or object is read-only."},
    {eng::WorkgroupMissing, "WorkgroupMissing",
     "The workgroup information file is missing or opened exclusively by another user."},
    {eng::BadAccount, "BadAccount", "Not a valid account name or password."},
    {eng::NoTransaction, "NoTransaction", "Commit or rollback without a transaction begun first."},
    {eng::NotDatabase, "NotDatabase",
     "Cannot open the database '%1': it is not a database of this engine, or it is damaged."},
    {eng::NullInIndex, "NullInIndex", "An index or primary key cannot contain a Null value."},
    {eng::TooFewParameters, "TooFewParameters",
     "Too few parameters: '%1' is no field of the tables named."},
    {eng::CannotExecuteSelect, "CannotExecuteSelect",
     "A select query cannot be executed; open a recordset on it."},
    {eng::InputTableNotFound, "InputTableNotFound",
     "The database engine cannot find the input table or query '%1'."},
    {eng::UndefinedFunction, "UndefinedFunction", "Undefined function '%1' in expression."},
    {eng::NameInvalid, "NameInvalid", "'%1' is not a valid name."},
    {eng::SyntaxError, "SyntaxError", "Syntax error in the SQL statement: %1"},
    {eng::FieldTooSmall, "FieldTooSmall", "The field '%1' is too small for the data given."},
    {eng::RecordDeleted, "RecordDeleted", "The record is deleted."},
    {eng::NotWorkgroupFile, "NotWorkgroupFile",
     "The file '%1' is not a workgroup information file."},
    {eng::DatabaseInUse, "DatabaseInUse",
     "The database '%1' is already in use by another person or process."},
    {eng::DatabaseExists, "DatabaseExists", "The database '%1' already exists."},
    {eng::InvalidOperation, "InvalidOperation", "Invalid operation."},
    {eng::RecordLocked, "RecordLocked", "The record is locked by another user."},
    {eng::ItemNotFound, "ItemNotFound", "Item '%1' not found in this collection."},
    {eng::RequiredField, "RequiredField", "The field '%1' cannot hold a Null value."},
    {eng::ObjectClosed, "ObjectClosed", "The object is closed or no longer valid."},
    {eng::DataTypeConversion, "DataTypeConversion", "Data type conversion error."},
};

// One row per number: the runtime and every raise read the same words.
constexpr bool ascendingAndUnique() {
    // Each row is compared with the one before it, so an equal pair fails as well as a descending
    // one, which also catches duplicates.
    for (std::size_t i = 1; i < std::size(kTable); ++i) {
        if (kTable[i - 1].number >= kTable[i].number) {
            return false;
        }
    }
    return true;
}
static_assert(ascendingAndUnique(), "engine error numbers must be unique and in ascending order");

// lower_bound yields the first row whose number is not below the one sought, and that row is only
// a match when its number is equal; 3023, for example, lands on the 3024 row and gives nullptr.
const EngineError* find(std::int32_t number) {
    const auto* row =
        std::lower_bound(std::begin(kTable), std::end(kTable), number,
                         [](const EngineError& e, std::int32_t n) { return e.number < n; });
    return row != std::end(kTable) && row->number == number ? row : nullptr;
}

// The runtime asks the engine for the descriptions of the engine's numbers.
[[maybe_unused]] const bool kDescriptionsRegistered =
    (setEngineDescriptions([](std::int32_t number) { return engineDescription(number); }), true);

}  // namespace

std::span<const EngineError> engineErrors() {
    return kTable;
}

// An unknown number gives an empty string, which is how raiseEngine knows to fall back to the
// runtime's own description.
QString engineDescription(std::int32_t number, const QString& detail) {
    const EngineError* row = find(number);
    if (row == nullptr) {
        return {};
    }
    QString text =
        QString::fromUtf8(row->description.data(), static_cast<qsizetype>(row->description.size()));
    // With no detail the quoted placeholder and its leading space are removed, so "Table '%1'
    // already exists." becomes "Table already exists.".
    if (detail.isEmpty()) {
        text.remove(QStringLiteral(" '%1'"));
    }
    // arg is called only when %1 is still present; SyntaxError's %1 is unquoted, so an empty
    // detail gives "Syntax error in the SQL statement: ".
    return text.contains(QStringLiteral("%1")) ? text.arg(detail) : text;
}

void raiseEngine(std::int32_t number, const QString& detail) {
    const QString text = engineDescription(number, detail);
    // Uses the runtime's errorDescription when the engine table has no row for the number.
    raiseError(number, text.isEmpty() ? errorDescription(number) : text, QStringLiteral("DAO"));
}

void raiseReserved(std::int32_t internal) {
    QString reason;
    // The three known internal numbers each get a reason in words, and any other number gets
    // "internal error".
    switch (internal) {
        case eng::Damaged:
            reason = QStringLiteral("the database is damaged");
            break;
        case eng::InUse:
            reason = QStringLiteral("the database is in use by another user");
            break;
        case eng::NotEngineDatabase:
            reason = QStringLiteral("the file is not a database of this engine");
            break;
        default:
            reason = QStringLiteral("internal error");
            break;
    }
    // For example, raiseReserved(eng::Damaged) raises 3000 with "Reserved error (-1209); the
    // database is damaged.".
    raiseError(eng::Reserved, QStringLiteral("Reserved error (%1); %2.").arg(internal).arg(reason),
               QStringLiteral("DAO"));
}

bool isEnvironmentError(std::int32_t number) {
    // These four runtime numbers and two engine numbers are the only ones counted, so every damage
    // error returns false.
    switch (number) {
        case err::DiskFull:
        case err::PermissionDenied:
        case err::PathFileAccessError:
        case err::OutOfMemory:
        case eng::ReadOnly:
        case eng::RecordLocked:
            return true;
        default:
            return false;
    }
}

}  // namespace platform::dao
