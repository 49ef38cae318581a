#pragma once
// Small text files read and written whole.
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/runtime/boolean.h"
#include "platform/runtime/error.h"

namespace utilities {

// True when the file's length can be read; traps every error.
platform::Boolean blnFileReadable(const QString& strPath);

// Creates or empties the file and writes the text without a line end. Errors reach the caller.
void WriteFileText(const QString& strPath, const QString& strText);
// The same with CR LF after the text; traps every error and returns the number of the last one
// met, 0 when none.
std::int16_t intWriteFileLine(const QString& strPath, const QString& strText);

// The whole file, or empty text on failure, when the error is stored in vntError if given.
QString strReadFileText(const QString& strPath,
                        std::optional<platform::RuntimeError>* vntError = nullptr);

}  // namespace utilities
