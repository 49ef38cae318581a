/*
 * Copies one field of the current record to a file and back in fixed-size pieces. blnTableToFile
 * empties the file and writes the field's chunks at successive offsets. blnFileToTable edits the
 * record, clears the field, appends the file's pieces and updates. Each reports a runtime error
 * through ShowError and answers false.
 */
#include "utilities/library/import/long_fields.h"

#include <algorithm>

#include "platform/files/file_numbers.h"
#include "platform/runtime/error.h"
#include "utilities/errors/show_error.h"
#include "utilities/library/data/open_file.h"

namespace utilities {

namespace files = platform::files;

namespace {

constexpr qint64 kPieceOut = 2000;
// Pieces read from the file are one byte longer than those written to it.
constexpr qint64 kPieceIn = 2001;

}  // namespace

platform::Boolean blnTableToFile(platform::dao::Recordset& rs, const QString& strField,
                                 const QString& strFile) {
    try {
        const platform::dao::Field field = rs[strField];
        const qint64 size = field.FieldSize();
        // Example: a size of 4500 gives n 2 and rest 500, so the loop writes 2000, 2000 and 500
        // bytes; a size of 4000 gives rest 0, and the last round writes nothing.
        const qint64 n = size / kPieceOut;
        const qint64 rest = size % kPieceOut;
        // Writing over a longer file would leave its old bytes after the content: empty it.
        OpenFile(strFile, files::OpenMode::Output).close();
        OpenFile file(strFile, files::OpenMode::Binary);
        for (qint64 i = 0; i <= n; ++i) {
            const qint64 length = i == n ? rest : kPieceOut;
            if (length > 0) {
                files::Put(file.number(), 0, field.GetChunk(i * kPieceOut, length));
            }
        }
        file.close();
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("blnTableToFile"),
                  QStringLiteral("Unable copy Table to File"), {});
        return platform::vbFalse;
    }
}

platform::Boolean blnFileToTable(platform::dao::Recordset& rs, const QString& strField,
                                 const QString& strFile) {
    try {
        rs.Edit();
        const platform::dao::Field field = rs[strField];
        // The field starts empty so that the appended pieces make up its whole value.
        field.setValue(platform::Variant(QString()));
        // Read access: a missing file is a failure, not a new empty file.
        OpenFile file(strFile, files::OpenMode::Binary, files::OpenAccess::Read);
        const qint64 length = files::LOF(file.number());
        // File positions start at 1; a 5000-byte file is read as 2001, 2001 and 998 bytes, the
        // last piece cut to what remains.
        for (qint64 next = 1; next <= length;) {
            const qint64 piece = std::min(kPieceIn, length - next + 1);
            field.AppendChunk(files::Get(file.number(), next, piece));
            next += piece;
        }
        rs.Update();
        file.close();
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("blnFileToTable"),
                  QStringLiteral("Unable to copy file to Table"), {});
        return platform::vbFalse;
    }
}

}  // namespace utilities
