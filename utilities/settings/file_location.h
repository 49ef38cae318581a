#pragma once
// Remembered file locations: the settings store says where a file of the main product was; when
// it is not there any more, the user locates it and the new place is remembered.
#include <QString>

#include "platform/runtime/boolean.h"

namespace utilities {

platform::Boolean bGetFileLocation(const QString& section, const QString& key,
                                   const QString& fileName, const QString& fileType,
                                   const QString& fileTypeDesc, QString& fullPath);

// Quiet check: can the file's length be read? No message on failure.
platform::Boolean bFileAccessible(const QString& path);

}  // namespace utilities
