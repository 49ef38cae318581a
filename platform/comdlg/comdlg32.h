#pragma once
// The comdlg32-style calls: a caller fills a record the way the platform's dialogs take it
// (texts in the ANSI code page, lists separated by NUL characters, fixed-size buffers) and the
// call shows the matching Qt dialog through the UiHost seam, writing the answer back into the
// record. Paths in the record are Windows paths.
#include <QByteArray>
#include <QWidget>
#include <cstdint>
#include <optional>

namespace platform::comdlg {

inline constexpr std::int32_t OFN_READONLY = 0x1;
inline constexpr std::int32_t OFN_OVERWRITEPROMPT = 0x2;
inline constexpr std::int32_t OFN_HIDEREADONLY = 0x4;
inline constexpr std::int32_t OFN_PATHMUSTEXIST = 0x800;
inline constexpr std::int32_t OFN_FILEMUSTEXIST = 0x1000;

// The file dialogs' record. lStructSize must be 76, the record's size on the platform.
struct OPENFILENAME {
    std::int32_t lStructSize = 0;
    QWidget* hwndOwner = nullptr;
    std::int32_t hInstance = 0;
    QByteArray lpstrFilter;  // description NUL pattern NUL ... NUL NUL
    QByteArray lpstrCustomFilter;
    std::int32_t nMaxCustFilter = 0;
    std::int32_t nFilterIndex = 0;
    QByteArray lpstrFile;  // buffer of nMaxFile characters
    std::int32_t nMaxFile = 0;
    QByteArray lpstrFileTitle;  // buffer of nMaxFileTitle characters
    std::int32_t nMaxFileTitle = 0;
    std::optional<QByteArray> lpstrInitialDir;
    std::optional<QByteArray> lpstrTitle;
    std::int32_t Flags = 0;
    std::int16_t nFileOffset = 0;
    std::int16_t nFileExtension = 0;
    std::optional<QByteArray> lpstrDefExt;
    std::int32_t lCustData = 0;
};

inline constexpr std::int32_t kOpenFileNameSize = 76;

// Non-zero when the user chose a file; 0 when cancelled or when the record is unusable (wrong
// size, a buffer too small for the chosen path).
std::int32_t GetOpenFileNameA(OPENFILENAME& ofn);
std::int32_t GetSaveFileNameA(OPENFILENAME& ofn);

}  // namespace platform::comdlg
