#pragma once
// The stream in which the Jet reader process hands a file's content to the program that asked:
// a tag byte per record, integers little-endian, texts and byte strings as a 32-bit length and
// the bytes. The reader process writes it; jet_stream_decoder.* reads it and trusts none of it.
//
//   'F' u8 version (3 or 4)                        once, first
//   'T' str name, u32 declared rows                a table, then its columns and indexes
//   'C' str name, u16 number, u8 type, u32 size, u8 required, u8 precision, u8 scale
//   'I' str name, u8 primary, u8 flags, u8 key count, keys of (u16 number, u8 descending)
//   'R'                                            a row: one value per column follows
//      'N'                                         Null
//      'V' bytes                                   a short value (raw, or text for Numeric)
//      'L' u32 declared length, 'K' bytes ..., 'E' a long value in pieces
//   'P' str name, str table, str referenced table  one pair of columns of a relationship,
//                                                  after the last table
//   'D'                                            the end: everything was read
//
// A column's number is the one Jet gave it, which the indexes use: numbers of deleted fields
// leave gaps, so a number is no position.
#include <cstdint>

namespace platform::dao::jet {

namespace tag {
inline constexpr char File = 'F';
inline constexpr char Table = 'T';
inline constexpr char Column = 'C';
inline constexpr char Index = 'I';
inline constexpr char Row = 'R';
inline constexpr char Null = 'N';
inline constexpr char Value = 'V';
inline constexpr char Long = 'L';
inline constexpr char Piece = 'K';
inline constexpr char LongEnd = 'E';
inline constexpr char Relationship = 'P';
inline constexpr char Done = 'D';
}  // namespace tag

// Index flags as the stream carries them.
inline constexpr std::uint8_t kIndexUnique = 1;
inline constexpr std::uint8_t kIndexIgnoreNulls = 2;
inline constexpr std::uint8_t kIndexRequired = 4;

// Jet's own column type codes.
namespace jt {
inline constexpr int Boolean = 1;
inline constexpr int Byte = 2;
inline constexpr int Integer = 3;
inline constexpr int Long = 4;
inline constexpr int Currency = 5;
inline constexpr int Single = 6;
inline constexpr int Double = 7;
inline constexpr int DateTime = 8;
inline constexpr int Binary = 9;
inline constexpr int Text = 10;
inline constexpr int Ole = 11;
inline constexpr int Memo = 12;
inline constexpr int ReplicationId = 15;
inline constexpr int Numeric = 16;
}  // namespace jt

// Longest short value and longest piece the decoder accepts.
inline constexpr std::uint32_t kMaxShortValue = 1 << 16;
inline constexpr std::uint32_t kMaxPiece = 1 << 20;

}  // namespace platform::dao::jet
