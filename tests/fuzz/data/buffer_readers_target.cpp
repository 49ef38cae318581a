// Every buffer reader and writer at any position and length on any buffer: the result, or
// error 5 or 9, never a touch outside the buffer (ASan) and never a change on a refused write.
// Input: position (4 bytes), length (4 bytes), a flags byte, then the buffer.
#include <QString>
#include <cstring>
#include <optional>

#include "platform/runtime/error.h"
#include "tests/fuzz/data/fuzz_targets.h"
#include "tests/fuzz/fuzz_check.h"
#include "utilities/library/data/byte_buffers.h"

namespace fuzz_data {

namespace {

std::int32_t int32At(const std::uint8_t* p) {
    std::uint32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return static_cast<std::int32_t>(v);
}

// Runs one call; a refused call must raise 5 or 9 and, for a writer, leave the buffer as it was.
template <typename F>
void attempt(utilities::ByteBuffer& buffer, F call) {
    const utilities::ByteBuffer before = buffer;
    try {
        call();
    } catch (const platform::RuntimeError& e) {
        FUZZ_CHECK(e.number() == platform::err::SubscriptOutOfRange ||
                   e.number() == platform::err::InvalidProcedureCall);
        FUZZ_CHECK(buffer == before);
    }
}

}  // namespace

int fuzzBufferReaders(const std::uint8_t* data, std::size_t size) {
    if (size < 9) {
        return 0;
    }
    using namespace utilities;
    const std::int32_t pos = int32At(data);
    const std::int32_t len = int32At(data + 4);
    const std::uint8_t flags = data[8];
    ByteBuffer buffer(data + 9, data + size);
    const std::optional<std::int32_t> optLen =
        flags & 1 ? std::optional<std::int32_t>(len) : std::nullopt;
    const platform::Boolean stopAtNul = platform::toBoolean(flags & 2);

    attempt(buffer, [&] { (void)intGetInt(buffer, pos); });
    attempt(buffer, [&] { (void)lngGetLong(buffer, pos); });
    attempt(buffer, [&] {
        const QString s = strGetString(buffer, pos, optLen, stopAtNul);
        FUZZ_CHECK(s.size() <= static_cast<qsizetype>(buffer.size()));
    });
    attempt(buffer, [&] { (void)strGetPString(buffer, pos); });
    attempt(buffer, [&] { FUZZ_CHECK(strBufferHead(buffer, len).size() == len); });
    attempt(buffer, [&] { FUZZ_CHECK(strBufferTail(buffer, len).size() == len); });
    attempt(buffer, [&] { PutInt(static_cast<std::int16_t>(len), buffer, pos); });
    attempt(buffer, [&] { PutLong(len, buffer, pos); });
    attempt(buffer, [&] {
        QString text = strFromBytes(buffer).left(flags >> 2);
        PutString(text, buffer, pos, optLen);
    });
    {
        // FillBytes sets the bytes before the first one outside: only the size must hold.
        ByteBuffer copy = buffer;
        try {
            FillBytes(copy, flags, pos, len);
        } catch (const platform::RuntimeError& e) {
            FUZZ_CHECK(e.number() == platform::err::SubscriptOutOfRange);
        }
        FUZZ_CHECK(copy.size() == buffer.size());
    }
    {
        const std::size_t targetSize = flags >> 4;
        ByteBuffer target(targetSize);
        QString text = strFromBytes(buffer);
        StringToBytes(target, text);
        FUZZ_CHECK(target.size() == (targetSize == 0 ? buffer.size() : targetSize));
    }
    return 0;
}

}  // namespace fuzz_data
