#pragma once
// The open-file dialog as the Locate File dialog's Browse button uses it, over the platform's
// GetOpenFileNameA record.
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/runtime/boolean.h"

class QWidget;

namespace utilities {

// fileName, fileTitle and flags are in and out. Returns true when the user picked a file.
platform::Boolean bOpenFileDialog(QString& fileName, QString* fileTitle = nullptr,
                                  std::int32_t* flags = nullptr, QWidget* owner = nullptr,
                                  const std::optional<QString>& filter = std::nullopt,
                                  const std::optional<std::int32_t>& filterIndex = std::nullopt,
                                  const std::optional<QString>& initialDir = std::nullopt,
                                  const std::optional<QString>& title = std::nullopt,
                                  const std::optional<QString>& defaultExt = std::nullopt);

// The open and save dialogs share their record; a name or title longer than the record's
// 260-character buffers raises error 5.
enum class FileNameDialog { Open, Save };
platform::Boolean bFileNameDialog(FileNameDialog kind, QString& fileName, QString* fileTitle,
                                  std::int32_t* flags, QWidget* owner,
                                  const std::optional<QString>& filter,
                                  const std::optional<std::int32_t>& filterIndex,
                                  const std::optional<QString>& initialDir,
                                  const std::optional<QString>& title,
                                  const std::optional<QString>& defaultExt);

// The characters before the first NUL character.
QString strTrimNull(const QString& text);

// The record's buffers: the text padded with NUL characters to 260 in all.
QString padBuffer(const QString& text);

}  // namespace utilities
