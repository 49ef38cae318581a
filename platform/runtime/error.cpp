/*
 * Builds runtime errors and their descriptions. RuntimeError fills an empty description through
 * errorDescription and keeps a what() text made of the number and the description; raiseError
 * throws one. errorDescription first asks the engine callback for numbers 3000 to 3999, if one was
 * registered with setEngineDescriptions. It then tries the fixed table, and otherwise answers the
 * generic application-defined text.
 */
#include "platform/runtime/error.h"

#include <QHash>

namespace platform {

namespace {

// Standard descriptions of the platform's own numbers; the engine's are the engine's.
const QHash<std::int32_t, QString>& descriptionTable() {
    // A function-local static, built on the first call rather than at load time.
    static const QHash<std::int32_t, QString> table = {
        {3, "Return without GoSub"},
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {10, "This array is fixed or temporarily locked"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {14, "Out of string space"},
        {16, "Expression too complex"},
        {17, "Can't perform requested operation"},
        {18, "User interrupt occurred"},
        {20, "Resume without error"},
        {28, "Out of stack space"},
        {35, "Sub or Function not defined"},
        {47, "Too many DLL application clients"},
        {48, "Error in loading DLL"},
        {49, "Bad DLL calling convention"},
        {51, "Internal error"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {54, "Bad file mode"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {59, "Bad record length"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {63, "Bad record number"},
        {64, "Bad file name"},
        {67, "Too many files"},
        {68, "Device unavailable"},
        {70, "Permission denied"},
        {71, "Disk not ready"},
        {74, "Can't rename with different drive"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {94, "Invalid use of Null"},
        {32001, "User cancelled the mail operation"},
        {32755, "Cancel was selected."},
    };
    return table;
}

// constinit makes the pointer null before any dynamic initialisation runs, so a registration made
// while other statics are initialised is not reset afterwards.
constinit EngineDescriptions engineDescriptions = nullptr;

bool isEngineNumber(std::int32_t number) {
    return number >= 3000 && number <= 3999;
}

}  // namespace

// description_ is declared before what_, so what_ is built from the final text. Example:
// RuntimeError(53) gets "File not found", and what() returns "53 File not found".
RuntimeError::RuntimeError(std::int32_t number, QString description, QString source)
    : number_(number),
      description_(description.isEmpty() ? errorDescription(number) : std::move(description)),
      source_(std::move(source)),
      what_(QStringLiteral("%1 %2").arg(number_).arg(description_).toStdString()) {}

void raiseError(std::int32_t number, const QString& description, const QString& source) {
    throw RuntimeError(number, description, source);
}

void setEngineDescriptions(EngineDescriptions source) {
    engineDescriptions = source;
}

QString errorDescription(std::int32_t number) {
    // Two cases fall through to the table: an engine number the engine answers with empty text,
    // and any engine number when no callback is registered. The table has no entries in that
    // range, so these get the generic text.
    if (isEngineNumber(number) && engineDescriptions != nullptr) {
        const QString text = engineDescriptions(number);
        if (!text.isEmpty()) {
            return text;
        }
    }
    const auto& table = descriptionTable();
    const auto it = table.constFind(number);
    return it != table.constEnd() ? *it
                                  : QStringLiteral("Application-defined or object-defined error");
}

// Examples: 40000 (0x9C40) becomes -25536, 70000 keeps 0x1170 and becomes 4464, and -1 stays -1.
std::int16_t errorNumber16(std::int32_t number) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(number & 0xFFFF));
}

}  // namespace platform
