#pragma once
// Our own functions in place of the closed helper library the library routines import. Only
// what their callers rely on is promised: see each declaration.
#include <QString>
#include <cstdint>

namespace platform::helperlib {

// The full Windows path of `path` (against the current drive and folder), with 1-based
// positions in it: namePos the first character of the file name (length + 1 for a folder
// path ending in "\"), extPos the extension's dot, or length + 1 when the name has no dot;
// position1 the first character of the path. Raises as the files layer does for a bad name or
// drive.
QString GetFullPath(const QString& path, std::int32_t& position1, std::int32_t& namePos,
                    std::int32_t& extPos);

// The full path of the first file called name + extension along `folders` (";"-separated);
// empty folders search the program's folder, the current folder, then the host's PATH. Names
// match without regard to case, and for ".EXE" an executable file without extension matches
// too. Empty text when nothing is found or the name is not a plain file name. The three
// outputs are set to 0.
QString SearchDirs(const QString& folders, const QString& name, const QString& extension,
                   std::int32_t& out1, std::int32_t& out2, std::int32_t& out3);

// Creates a new, empty file in `folder` named prefix, four hexadecimal digits and ".TMP", and
// returns its full path. Never returns a name that exists.
QString GetTempFile(const QString& folder, const QString& prefix);

// The value shifted right by `count` bits with zeros entering at the top; 32 bits or more give
// 0. A negative count raises 5.
std::int32_t RShiftDWord(std::int32_t value, std::int16_t count);

// The low 16 bits of a 32-bit value, as a signed 16-bit integer.
constexpr std::int16_t LoWord(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

// The address of a record or table that is handed to a platform call.
template <typename T>
std::uintptr_t GetRefPtr(T& ref) {
    return reinterpret_cast<std::uintptr_t>(&ref);
}

}  // namespace platform::helperlib
