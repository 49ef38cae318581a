#pragma once
// The Save As dialog with plain values in and out, over the platform's GetSaveFileNameA record;
// the twin of bOpenFileDialog.
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/runtime/boolean.h"

class QWidget;

namespace utilities {

// strFileName, vntFileTitle and vntFlags are in and out; after a cancel they are emptied (flags
// 0). A name or title longer than the record's 260-character buffers raises 5 before the dialog
// is shown. True when the user chose a file.
platform::Boolean bSaveFileDialog(QString& strFileName, QString* vntFileTitle = nullptr,
                                  std::int32_t* vntFlags = nullptr, QWidget* vntOwner = nullptr,
                                  const std::optional<QString>& vntFilter = std::nullopt,
                                  const std::optional<std::int32_t>& vntFilterIndex = std::nullopt,
                                  const std::optional<QString>& vntInitDir = std::nullopt,
                                  const std::optional<QString>& vntTitle = std::nullopt,
                                  const std::optional<QString>& vntDefExt = std::nullopt);

}  // namespace utilities
