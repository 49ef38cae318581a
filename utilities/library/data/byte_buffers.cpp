/*
 * Reads and writes little-endian integers and ANSI texts at zero-based positions of a byte vector,
 * and turns whole buffers into text and back. Each accessor first passes its position and length
 * through requireSpan or requireCount, so a refused span raises before any byte changes. The
 * integer routines share putBytes and getBytes, and the text readers share textOf, which decodes a
 * checked span through the platform's ANSI conversion. PutString and StringToBytes lengthen the
 * caller's own QString with NUL characters when the span they write is longer than the text.
 */
#include "utilities/library/data/byte_buffers.h"

#include <QByteArray>
#include <algorithm>

#include "platform/runtime/error.h"
#include "platform/runtime/text_encoding.h"

namespace utilities {

namespace {

// Negative counts raise 5; zero is accepted.
void requireCount(std::int64_t count) {
    if (count < 0) {
        platform::raiseError(platform::err::InvalidProcedureCall);
    }
}

// `count` bytes from `pos`, with `pos` itself an element of the buffer.
void requireSpan(const ByteBuffer& buffer, std::int64_t pos, std::int64_t count) {
    const auto size = static_cast<std::int64_t>(buffer.size());
    // The position must be an element even for a zero count, so a span of 0 bytes starting at
    // position size still raises 9.
    if (pos < 0 || pos >= size) {
        platform::raiseError(platform::err::SubscriptOutOfRange);
    }
    requireCount(count);
    // With size 10 and pos 8 only 2 bytes fit, so a count of 3 raises 9.
    if (count > size - pos) {
        platform::raiseError(platform::err::SubscriptOutOfRange);
    }
}

QString textOf(const ByteBuffer& buffer, std::size_t pos, std::size_t count) {
    return platform::fromAnsi(QByteArray(reinterpret_cast<const char*>(buffer.data() + pos),
                                         static_cast<qsizetype>(count)));
}

void putBytes(std::uint32_t value, int count, ByteBuffer& buffer, std::int32_t pos) {
    requireSpan(buffer, pos, count);
    for (int i = 0; i < count; ++i) {
        // Byte i takes bits 8i to 8i+7, low byte first, so PutInt of -2 writes FE then FF.
        buffer[static_cast<std::size_t>(pos + i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::uint32_t getBytes(const ByteBuffer& buffer, std::int32_t pos, int count) {
    requireSpan(buffer, pos, count);
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        // Reassembles the bytes low byte first: 34 12 give 0x1234, and intGetInt turns FF FF into
        // -1 through its 16-bit cast.
        value |= std::uint32_t{buffer[static_cast<std::size_t>(pos + i)]} << (8 * i);
    }
    return value;
}

// The text's ANSI bytes made exactly `length` long, NUL bytes filling up.
QByteArray ansiOfLength(const QString& text, qsizetype length) {
    QByteArray bytes = platform::toAnsi(text);
    bytes.resize(length, '\0');
    return bytes;
}

}  // namespace

void PutInt(std::int16_t intValue, ByteBuffer& abytBuffer, std::int32_t lngPos) {
    putBytes(static_cast<std::uint16_t>(intValue), 2, abytBuffer, lngPos);
}

void PutLong(std::int32_t lngValue, ByteBuffer& abytBuffer, std::int32_t lngPos) {
    putBytes(static_cast<std::uint32_t>(lngValue), 4, abytBuffer, lngPos);
}

std::int16_t intGetInt(const ByteBuffer& abytBuffer, std::int32_t lngPos) {
    return static_cast<std::int16_t>(getBytes(abytBuffer, lngPos, 2));
}

std::int32_t lngGetLong(const ByteBuffer& abytBuffer, std::int32_t lngPos) {
    return static_cast<std::int32_t>(getBytes(abytBuffer, lngPos, 4));
}

QString strGetString(const ByteBuffer& abytBuffer, std::int32_t lngPos,
                     std::optional<std::int32_t> lngLen, platform::Boolean blnStopAtNul) {
    // Without lngLen the span runs to the end; a position outside the buffer still raises 9,
    // because requireSpan checks the position before the derived length.
    const std::int64_t length =
        lngLen ? *lngLen : static_cast<std::int64_t>(abytBuffer.size()) - lngPos;
    requireSpan(abytBuffer, lngPos, length);
    const auto begin = abytBuffer.begin() + lngPos;
    auto end = begin + length;
    if (platform::isTrue(blnStopAtNul)) {
        // Searches only inside the checked span, so a NUL after it does not count: the bytes 'a',
        // 'b', 0 read with lngLen 2 raise 5.
        end = std::find(begin, end, std::uint8_t{0});
        if (end == begin + length) {
            platform::raiseError(platform::err::InvalidProcedureCall);
        }
    }
    return textOf(abytBuffer, static_cast<std::size_t>(lngPos),
                  static_cast<std::size_t>(end - begin));
}

QString strGetPString(const ByteBuffer& abytBuffer, std::int32_t lngPos) {
    requireSpan(abytBuffer, lngPos, 1);
    const std::uint8_t length = abytBuffer[static_cast<std::size_t>(lngPos)];
    if (length == 0) {
        return {};
    }
    // The text must fit after its length byte, so a nonzero length byte that is last in the buffer
    // raises 9; the bytes 3, 'a', 'b', 'c' read at 0 give "abc".
    requireSpan(abytBuffer, std::int64_t{lngPos} + 1, length);
    return textOf(abytBuffer, static_cast<std::size_t>(lngPos) + 1, length);
}

void PutString(QString& strText, ByteBuffer& abytBuffer, std::int32_t lngPos,
               std::optional<std::int32_t> lngLen) {
    const std::int64_t length = lngLen ? *lngLen : strText.size();
    requireSpan(abytBuffer, lngPos, length);
    // The caller's text grows to the span before conversion, so the NULs written past its old end
    // also show in strText afterwards.
    if (length > strText.size()) {
        strText.resize(length, QChar(0));
    }
    const QByteArray bytes = ansiOfLength(strText, length);
    std::copy(bytes.begin(), bytes.end(), abytBuffer.begin() + lngPos);
}

void StringToBytes(ByteBuffer& abytBuffer, QString& strText) {
    if (abytBuffer.empty()) {
        const QByteArray bytes = platform::toAnsi(strText);
        abytBuffer.assign(bytes.begin(), bytes.end());
        return;
    }
    const auto size = static_cast<qsizetype>(abytBuffer.size());
    if (strText.size() < size) {
        strText.resize(size, QChar(0));
    }
    const QByteArray bytes = ansiOfLength(strText, size);
    std::copy(bytes.begin(), bytes.end(), abytBuffer.begin());
}

QString strBufferHead(const ByteBuffer& abytBuffer, std::int32_t lngLen) {
    requireCount(lngLen);
    if (static_cast<std::size_t>(lngLen) > abytBuffer.size()) {
        platform::raiseError(platform::err::SubscriptOutOfRange);
    }
    return textOf(abytBuffer, 0, static_cast<std::size_t>(lngLen));
}

QString strBufferTail(const ByteBuffer& abytBuffer, std::int32_t lngLen) {
    requireCount(lngLen);
    if (static_cast<std::size_t>(lngLen) > abytBuffer.size()) {
        platform::raiseError(platform::err::SubscriptOutOfRange);
    }
    // The tail starts lngLen bytes before the end: 2 from a 5-byte buffer reads bytes 3 and 4.
    return textOf(abytBuffer, abytBuffer.size() - static_cast<std::size_t>(lngLen),
                  static_cast<std::size_t>(lngLen));
}

void FillBytes(ByteBuffer& abytBuffer, std::uint8_t bytValue, std::int32_t lngPos,
               std::int32_t lngCount) {
    const auto size = static_cast<std::int64_t>(abytBuffer.size());
    // The bound is computed in 64 bits so pos plus count cannot overflow; a count of zero or less
    // writes nothing and raises nothing.
    for (std::int64_t i = lngPos; i < std::int64_t{lngPos} + lngCount; ++i) {
        if (i < 0 || i >= size) {
            platform::raiseError(platform::err::SubscriptOutOfRange);
        }
        abytBuffer[static_cast<std::size_t>(i)] = bytValue;
    }
}

QString strFromBytes(const ByteBuffer& abytBuffer) {
    return textOf(abytBuffer, 0, abytBuffer.size());
}

ByteBuffer storedBytes(const QString& text) {
    ByteBuffer stored;
    stored.reserve(static_cast<std::size_t>(text.size()) * 2);
    for (const QChar c : text) {
        // Each UTF-16 unit gives its low byte, then its high byte, so "A" becomes 41 00 rather
        // than the one-byte ANSI form the other routines use.
        stored.push_back(static_cast<std::uint8_t>(c.unicode() & 0xFF));
        stored.push_back(static_cast<std::uint8_t>(c.unicode() >> 8));
    }
    return stored;
}

}  // namespace utilities
