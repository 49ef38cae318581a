#pragma once
// The main product's database: found where it was remembered (or where the user locates it),
// opened in the secured workspace and accepted only when its identity table names the product.
#include <QString>

#include "platform/runtime/boolean.h"

namespace utilities {

platform::Boolean bOpenKORVADatabase(const QString& strFileName);
platform::Boolean bValidateKORVADatabase(const QString& strIDCode, float sngMinVersion,
                                         const QString& strProductName);
// Asks for a location without looking at the remembered one first; stores what is accepted.
platform::Boolean bGetIniStr_FileName(const QString& strSection, const QString& strKey,
                                      const QString& strFileName, const QString& strFileType,
                                      const QString& strFileTypeDesc, QString& strPath);
platform::Boolean bSetDefaultDBSecurity();

}  // namespace utilities
