/*
 * Classifies a file by its first kHeaderBytes bytes without the reader program. The magic text at
 * offset 4 and the version byte pick the format. For Jet 3 and Jet 4, the masked part of a copy of
 * the header is then unmasked with a fixed RC4 key stream, and the encryption-key and password
 * fields are tested for nonzero content. readJetHeader feeds this from a descriptor, and
 * inspectJetFile does so from a path, turning any open failure into NotJet.
 */
#include "platform/dao/jet_file/jet_header.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/files/regular_file.h"
#include "platform/runtime/error.h"

namespace platform::dao::jet {

namespace {

// Compared without its terminating null, that is, as its first 15 bytes.
constexpr char kMagic[] = "Standard Jet DB";
constexpr qsizetype kMagicAt = 4;
constexpr qsizetype kVersionAt = 0x14;
constexpr qsizetype kMaskedAt = 0x18;
constexpr qsizetype kKeyAt = 0x3e;
constexpr qsizetype kPasswordAt = 0x42;
constexpr qsizetype kCreatedAt = 0x72;

// The header past 0x18 is XOR-masked with the RC4 key stream of one fixed key.
std::array<std::uint8_t, 128> headerMask() {
    const std::array<std::uint8_t, 4> key = {0xc7, 0xda, 0x39, 0x6b};
    std::array<std::uint8_t, 256> s{};
    for (int i = 0; i < 256; ++i) s[static_cast<size_t>(i)] = static_cast<std::uint8_t>(i);
    // Key scheduling: s is permuted by the key, which repeats every 4 bytes.
    for (size_t i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % key.size()]) % 256;
        std::swap(s[i], s[j]);
    }
    std::array<std::uint8_t, 128> out{};
    // Output generation: each step advances i, moves j by s[i], swaps, and emits one key stream
    // byte. The mask depends only on the key, so every call returns the same mask.
    for (size_t n = 0, i = 0, j = 0; n < out.size(); ++n) {
        i = (i + 1) % 256;
        j = (j + s[i]) % 256;
        std::swap(s[i], s[j]);
        out[n] = s[(s[i] + s[j]) % 256];
    }
    return out;
}

// Copies sizeof(T) bytes as they stand, with no bounds check. Every offset used keeps at +
// sizeof(T) within the 0x98 header bytes; the latest is the creation date, from 0x72 to 0x7a.
template <typename T>
T readLe(const QByteArray& b, qsizetype at) {
    T v{};
    std::memcpy(&v, b.constData() + at, sizeof v);
    return v;
}

}  // namespace

JetHeader inspectJetHeader(QByteArrayView firstBytes) {
    JetHeader h;
    // Fewer bytes than a full inspection needs give NotJet even when the magic matches, so a short
    // file is never classified.
    if (firstBytes.size() < kHeaderBytes ||
        firstBytes.sliced(kMagicAt, sizeof kMagic - 1) != QByteArrayView(kMagic)) {
        return h;
    }
    const auto version = static_cast<std::uint8_t>(firstBytes[kVersionAt]);
    // Any version byte other than 0 or 1 is a later format; it is returned before unmasking, with
    // both flags false.
    h.format = version == 0 ? JetFormat::Jet3 : version == 1 ? JetFormat::Jet4 : JetFormat::Later;
    if (h.format == JetFormat::Later) {
        return h;
    }
    // The mask is applied to a copy, so firstBytes is left as given.
    QByteArray b = firstBytes.first(kHeaderBytes).toByteArray();
    const auto mask = headerMask();
    const qsizetype masked = h.format == JetFormat::Jet3 ? 126 : 128;
    for (qsizetype i = 0; i < masked; ++i) {
        b[kMaskedAt + i] = static_cast<char>(b[kMaskedAt + i] ^ mask[static_cast<size_t>(i)]);
    }
    // Any nonzero bit in the four bytes at 0x3e marks the file as encrypted.
    h.encrypted = readLe<std::uint32_t>(b, kKeyAt) != 0;
    // A blank password reads as zeros; Jet 4 masks it further with the whole days of the
    // creation date.
    std::array<std::uint8_t, 4> dayMask{};
    qsizetype length = 20;
    if (h.format == JetFormat::Jet4) {
        length = 40;
        const double created = readLe<double>(b, kCreatedAt);
        // The range check keeps the conversion to int32 defined; an out-of-range or NaN date gives
        // 0 days. For example, 36526.75 truncates to 36526 days.
        const auto days = created >= -2147483648.0 && created < 2147483648.0
                              ? static_cast<std::int32_t>(created)
                              : 0;
        // The day count's bytes, in host order, become the 4-byte mask that repeats over the
        // password bytes.
        std::memcpy(dayMask.data(), &days, sizeof days);
    }
    for (qsizetype i = 0; i < length; ++i) {
        // For Jet 3 the mask stays zero, so any nonzero password byte sets hasPassword. For Jet 4,
        // each byte is tested after the day mask is removed.
        if ((static_cast<std::uint8_t>(b[kPasswordAt + i]) ^ dayMask[static_cast<size_t>(i % 4)]) !=
            0) {
            h.hasPassword = true;
        }
    }
    return h;
}

JetHeader readJetHeader(int fd) {
    QByteArray bytes(kHeaderBytes, '\0');
    qsizetype got = 0;
    // Loops over short reads and retries a read cut off by a signal; end of file or an error stops
    // the loop.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
    }
    // Only the bytes actually read are inspected, so a short file or a failed read yields NotJet.
    return inspectJetHeader(QByteArrayView(bytes).first(got));
}

JetHeader inspectJetFile(const QString& hostPath) {
    // Any error raised while opening, such as for a missing or non-regular file, becomes a default
    // header: NotJet with both flags false.
    try {
        return readJetHeader(files::openRegularFile(hostPath, O_RDONLY).get());
    } catch (const RuntimeError&) {
        return {};
    }
}

QString formatName(JetFormat format) {
    switch (format) {
        case JetFormat::Jet3:
            return QStringLiteral("Jet 3 (Access 97)");
        case JetFormat::Jet4:
            return QStringLiteral("Jet 4 (Access 2000 to 2003)");
        case JetFormat::Later:
            return QStringLiteral("Access 2007 or later");
        case JetFormat::NotJet:
            break;
    }
    // NotJet breaks out of the switch to this text, and so would a value outside the enum.
    return QStringLiteral("not a Jet database");
}

}  // namespace platform::dao::jet
