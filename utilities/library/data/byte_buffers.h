#pragma once
// Values and texts at positions of a byte buffer, for fixed binary records. Positions are
// zero-based element indexes; texts are stored one byte per character in the ANSI code page.
// Every routine checks its bounds: a position or span outside the buffer raises 9 (subscript
// out of range) before any byte is touched (FillBytes sets the bytes before the first outside
// one), and a negative length or count raises 5. Errors reach the caller.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/runtime/boolean.h"
#include "platform/runtime/variant.h"

namespace utilities {

using ByteBuffer = std::vector<std::uint8_t>;

template <typename T>
std::int32_t lngArrayLen(const std::vector<T>& arr) {
    return static_cast<std::int32_t>(arr.size());
}

template <typename T>
platform::Boolean blnArrayEmpty(const std::vector<T>& arr) {
    return platform::toBoolean(arr.empty());
}

// Low byte first.
void PutInt(std::int16_t intValue, ByteBuffer& abytBuffer, std::int32_t lngPos);
void PutLong(std::int32_t lngValue, ByteBuffer& abytBuffer, std::int32_t lngPos);
std::int16_t intGetInt(const ByteBuffer& abytBuffer, std::int32_t lngPos);
std::int32_t lngGetLong(const ByteBuffer& abytBuffer, std::int32_t lngPos);

// lngLen omitted: to the end of the buffer. With blnStopAtNul only the part before the first
// NUL byte; bytes without a NUL then raise 5.
QString strGetString(const ByteBuffer& abytBuffer, std::int32_t lngPos,
                     std::optional<std::int32_t> lngLen = std::nullopt,
                     platform::Boolean blnStopAtNul = platform::vbFalse);
// A text whose length is the byte at lngPos and whose bytes follow it.
QString strGetPString(const ByteBuffer& abytBuffer, std::int32_t lngPos);
// Writes lngLen bytes of the text (default: its length); a longer lngLen first extends the
// caller's text with NUL characters.
void PutString(QString& strText, ByteBuffer& abytBuffer, std::int32_t lngPos,
               std::optional<std::int32_t> lngLen = std::nullopt);
// An empty buffer becomes the text's bytes. Otherwise the caller's text is extended with NULs
// to the buffer's length and the buffer takes that many of its bytes (a longer text is cut).
void StringToBytes(ByteBuffer& abytBuffer, QString& strText);

QString strBufferHead(const ByteBuffer& abytBuffer, std::int32_t lngLen);
QString strBufferTail(const ByteBuffer& abytBuffer, std::int32_t lngLen);
// Sets the bytes one by one; a run past the end raises 9 at the first position outside.
void FillBytes(ByteBuffer& abytBuffer, std::uint8_t bytValue, std::int32_t lngPos,
               std::int32_t lngCount);
QString strFromBytes(const ByteBuffer& abytBuffer);

// A text's stored form: two bytes per character, low byte first.
ByteBuffer storedBytes(const QString& text);

// States a routine's bounds for the reader; checks nothing (the routines check their own).
inline void Assert(platform::Boolean /*blnCondition*/,
                   const platform::Variant& /*vntMessage*/ = {}) {}

}  // namespace utilities
