// melodrome-jet-reader FILE: reads a Jet 3 or Jet 4 database with mdbtools' libmdb and writes
// its user tables, their definitions and every row to standard output (jet_stream.h).
//
// It runs as a process of its own because libmdb trusts the file it reads: on a damaged file
// it can loop without end, read out of bounds or abort. Whatever it does here, the program
// that asked sees only a stream that ends early, a status, or silence that its watchdog ends.
// mdbtools.h includes these inside extern "C", which C++ headers of glib refuse: included
// first, their guards keep them out of it.
#include <glib.h>
#include <iconv.h>
#include <locale.h>
#include <mdbtools.h>

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/dao/jet_file/jet_stream.h"

namespace {

using namespace platform::dao::jet;

constexpr int kExitDamaged = 3;
// Pieces of a long value: at least a page, which is the most libmdb hands over at a time.
constexpr size_t kPieceSize = 8192;

void put(const void* data, size_t size) {
    if (size != 0 && std::fwrite(data, 1, size, stdout) != size) {
        std::_Exit(kExitDamaged);  // the reading program has gone
    }
}
void putTag(char t) { put(&t, 1); }
void putU8(unsigned v) {
    const auto b = static_cast<std::uint8_t>(v);
    put(&b, 1);
}
void putU16(unsigned v) {
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    put(b, 2);
}
void putU32(std::uint32_t v) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16),
                               static_cast<std::uint8_t>(v >> 24)};
    put(b, 4);
}
void putBytes(const void* data, size_t size) {
    putU32(static_cast<std::uint32_t>(size));
    put(data, size);
}
void putText(const char* text) { putBytes(text, strnlen(text, MDB_MAX_OBJ_NAME)); }

bool isLong(int type) { return type == MDB_MEMO || type == MDB_OLE; }
// Columns whose value libmdb turns into exact text for us: decimals and replication ids.
bool isBoundAsText(int type) { return type == MDB_NUMERIC || type == MDB_REPID; }

MdbColumn* column(MdbTableDef* t, unsigned i) {
    return static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
}

void writeDefinition(MdbTableDef* t) {
    putTag(tag::Table);
    putText(t->name);
    putU32(t->num_rows);
    for (unsigned i = 0; i < t->num_cols; ++i) {
        MdbColumn* c = column(t, i);
        const char* required = mdb_col_get_prop(c, "Required");
        putTag(tag::Column);
        putText(c->name);
        // Jet numbers a column once and never again: after a field is deleted the numbers of
        // the others have a gap, and the indexes name their columns by these numbers.
        putU16(static_cast<unsigned>(c->col_num));
        putU8(static_cast<unsigned>(c->col_type));
        putU32(static_cast<std::uint32_t>(c->col_size));
        putU8(required != nullptr && (required[0] == 'y' || required[0] == 'Y') ? 1 : 0);
        // libmdb keeps a decimal's precision in col_scale and its scale in col_prec.
        putU8(static_cast<unsigned>(c->col_scale));
        putU8(static_cast<unsigned>(c->col_prec));
    }
    for (unsigned i = 0; t->indices != nullptr && i < t->num_idxs; ++i) {
        auto* x = static_cast<MdbIndex*>(g_ptr_array_index(t->indices, i));
        if (x->index_type == 2) {
            continue;  // the far side of a relationship, not an index of this table's own
        }
        const unsigned keys = std::min<unsigned>(x->num_keys, MDB_MAX_IDX_COLS);
        putTag(tag::Index);
        putText(x->name);
        putU8(x->index_type == 1 ? 1 : 0);
        putU8(((x->flags & MDB_IDX_UNIQUE) ? kIndexUnique : 0) |
              ((x->flags & MDB_IDX_IGNORENULLS) ? kIndexIgnoreNulls : 0) |
              ((x->flags & MDB_IDX_REQUIRED) ? kIndexRequired : 0));
        putU8(keys);
        for (unsigned k = 0; k < keys; ++k) {
            // libmdb hands the column's number plus one; the reading side finds the column.
            putU16(static_cast<unsigned>(x->key_col_num[k] - 1) & 0xffff);
            putU8(x->key_col_order[k] == MDB_DESC ? 1 : 0);
        }
    }
}

// Where a row lies on the page, from its entry in the page's row table.
struct RowExtent {
    size_t start = 0;
    size_t size = 0;
    // Whether [at, at + n) lies inside the row.
    bool holds(int at, int n) const {
        return at >= 0 && n >= 0 && static_cast<size_t>(at) >= start &&
               static_cast<size_t>(at) + static_cast<size_t>(n) <= start + size;
    }
};

// The high bits of a row's entry are flags: a row that grew and moved leaves a pointer behind
// and is read at its new place, whose entry carries a flag too. libmdb skips the pointer; the
// offset is the entry without its flags.
constexpr int kRowOffsetMask = 0x1fff;

// A memo or OLE value: its 12-byte descriptor in the row points to the pieces.
void writeLongValue(MdbHandle* mdb, MdbColumn* c, const MdbField& f, const RowExtent& row,
                    std::vector<char>& piece) {
    if (!row.holds(f.start, MDB_MEMO_OVERHEAD) || f.siz < MDB_MEMO_OVERHEAD) {
        std::_Exit(kExitDamaged);
    }
    unsigned char descriptor[MDB_MEMO_OVERHEAD];
    std::memcpy(descriptor, static_cast<unsigned char*>(mdb->pg_buf) + f.start, sizeof descriptor);
    const std::uint32_t declared = static_cast<std::uint32_t>(mdb_get_int32(descriptor, 0)) & 0x3fffffff;
    putTag(tag::Long);
    putU32(declared);
    c->bind_ptr = piece.data();
    size_t n = mdb_ole_read(mdb, c, descriptor, piece.size());
    while (n > 0 && n <= piece.size()) {
        putTag(tag::Piece);
        putBytes(piece.data(), n);
        n = mdb_ole_read_next(mdb, c, descriptor);
    }
    c->bind_ptr = nullptr;
    putTag(tag::LongEnd);
}

void writeValue(MdbHandle* mdb, MdbColumn* c, const MdbField& f, const RowExtent& row,
                const std::vector<char>& text, std::vector<char>& piece) {
    if (c->col_type == MDB_BOOL) {
        // A Yes/No value lives in the row's null mask: set is Yes.
        const std::uint8_t yes = f.is_null ? 0 : 1;
        putTag(tag::Value);
        putBytes(&yes, 1);
    } else if (f.is_null) {
        putTag(tag::Null);
    } else if (isBoundAsText(c->col_type)) {
        putTag(tag::Value);
        putBytes(text.data(), strnlen(text.data(), text.size()));
    } else if (isLong(c->col_type)) {
        writeLongValue(mdb, c, f, row, piece);
    } else {
        if (!row.holds(f.start, f.siz)) {
            std::_Exit(kExitDamaged);
        }
        putTag(tag::Value);
        putBytes(static_cast<unsigned char*>(mdb->pg_buf) + f.start, static_cast<size_t>(f.siz));
    }
}

void writeRows(MdbHandle* mdb, MdbTableDef* t) {
    std::vector<std::vector<char>> text(t->num_cols);
    std::vector<int> textLength(t->num_cols, 0);
    for (unsigned i = 0; i < t->num_cols; ++i) {
        if (isBoundAsText(column(t, i)->col_type)) {
            text[i].assign(mdb->bind_size + 1, 0);
            mdb_bind_column(t, static_cast<int>(i) + 1, text[i].data(), &textLength[i]);
        }
    }
    std::vector<char> piece(kPieceSize);
    std::vector<MdbField> fields(MDB_MAX_COLS);
    unsigned rows = 0;
    mdb_rewind_table(t);
    while (mdb_fetch_row(t)) {
        // A damaged page chain can hand out rows without end; the table says how many it has.
        if (++rows > t->num_rows) {
            std::_Exit(kExitDamaged);
        }
        int entry = 0;
        RowExtent row;
        if (t->cur_row == 0 ||
            mdb_find_row(mdb, static_cast<int>(t->cur_row) - 1, &entry, &row.size) != 0) {
            std::_Exit(kExitDamaged);
        }
        row.start = static_cast<size_t>(entry & kRowOffsetMask);
        // The row's own column count is no measure of the table's: it counts the fields deleted
        // since the row was written, and misses those added after it. libmdb gives every
        // column of the table a field, empty where the row has none.
        if (mdb_crack_row(t, static_cast<int>(row.start), row.size, fields.data()) < 0) {
            std::_Exit(kExitDamaged);
        }
        putTag(tag::Row);
        for (unsigned i = 0; i < t->num_cols; ++i) {
            // A field belongs to the column at its position in the table's list.
            if (fields[i].colnum != static_cast<int>(i)) {
                std::_Exit(kExitDamaged);
            }
            writeValue(mdb, column(t, i), fields[i], row, text[i], piece);
        }
    }
}

// The relationships between tables, one record per pair of columns, as the system table of
// relationships lists them. The conversion does not carry them; it says which there were.
void writeRelationships(MdbHandle* mdb) {
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || std::strcmp(entry->object_name, "MSysRelationships") != 0) {
            continue;
        }
        MdbTableDef* t = mdb_read_table(entry);
        if (t == nullptr || mdb_read_columns(t) == nullptr) {
            std::_Exit(kExitDamaged);
        }
        const char* names[] = {"szRelationship", "szObject", "szReferencedObject"};
        std::vector<std::vector<char>> values(3, std::vector<char>(mdb->bind_size + 1, 0));
        for (int n = 0; n < 3; ++n) {
            if (mdb_bind_column_by_name(t, const_cast<char*>(names[n]), values[n].data(), nullptr) < 0) {
                mdb_free_tabledef(t);
                return;  // not the table this format keeps its relationships in
            }
        }
        unsigned rows = 0;
        mdb_rewind_table(t);
        while (mdb_fetch_row(t)) {
            if (++rows > t->num_rows) {
                std::_Exit(kExitDamaged);
            }
            putTag(tag::Relationship);
            for (const std::vector<char>& v : values) {
                putBytes(v.data(), strnlen(v.data(), v.size()));
            }
        }
        mdb_free_tabledef(t);
        return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: melodrome-jet-reader FILE\n");
        return 2;
    }
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    MdbHandle* mdb = mdb_open(argv[1], MDB_NOFLAGS);
    if (mdb == nullptr) {
        return kExitDamaged;
    }
    if (mdb->f->jet_version != MDB_VER_JET3 && mdb->f->jet_version != MDB_VER_JET4) {
        return kExitDamaged;
    }
    putTag(tag::File);
    putU8(mdb->f->jet_version == MDB_VER_JET3 ? 3 : 4);
    if (mdb_read_catalog(mdb, MDB_TABLE) == nullptr) {
        return kExitDamaged;
    }
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry)) {
            continue;
        }
        MdbTableDef* t = mdb_read_table(entry);
        if (t == nullptr || mdb_read_columns(t) == nullptr) {
            return kExitDamaged;
        }
        mdb_read_indices(t);
        writeDefinition(t);
        writeRows(mdb, t);
        mdb_free_tabledef(t);
    }
    writeRelationships(mdb);
    putTag(tag::Done);
    std::fflush(stdout);
    mdb_close(mdb);
    return std::ferror(stdout) ? kExitDamaged : 0;
}
