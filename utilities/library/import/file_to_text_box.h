#pragma once
// A whole text file into a text control, and a file name with a new extension.
#include <QString>

#include "platform/runtime/boolean.h"

class QObject;

namespace utilities {

// The control is any object with a "text" property.
platform::Boolean blnFileToTextBox(const QString& strFileName, QObject& control);
QString strChangeExt(const QString& strFileName, const QString& strExtension);

}  // namespace utilities
