#pragma once
// What the library accepts as a file or directory name: anything that exists, else a full path
// on a lettered drive that answers, every part a short name of the eight-plus-three form made
// of a fixed set of characters.
#include <QString>
#include <cstdint>

#include "platform/runtime/boolean.h"

namespace utilities {

// The characters a name may hold, after upper-casing.
extern const QString kNameCharacters;

platform::Boolean blnFileValid(const QString& strName, std::int16_t intShowMessages);
platform::Boolean blnDirValid(const QString& strName, std::int16_t intShowMessages);
// Only a name ending in "\" can count as an existing directory.
platform::Boolean blnDirExists(const QString& strName);

}  // namespace utilities
