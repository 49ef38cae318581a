#pragma once
// GetFileTitleA: the title the platform shows for a file, its name without the folder.
#include <QByteArray>
#include <cstdint>

namespace platform::comdlg {

// Writes the title and a NUL into the first cchSize bytes of lpszTitle. Returns 0 on success,
// the size the buffer needs (title and NUL) when cchSize is too small, and -1 when the path names
// no file (it ends in a folder, or the name holds a character no file name can).
std::int16_t GetFileTitleA(const QByteArray& lpszFile, QByteArray& lpszTitle,
                           std::uint16_t cchSize);

}  // namespace platform::comdlg
