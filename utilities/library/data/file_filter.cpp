/*
 * Opens the source for input and the target for output, passes each line through the caller's
 * filter and writes what the filter returns. When the target is empty or names the source, a
 * TemporaryTarget in the source's directory takes the output and replaces the source only after
 * both files are closed. On a stop or an error the temporary is left to its destructor, which
 * deletes it. A run-time error becomes the 16-bit result.
 */
#include "utilities/library/data/file_filter.h"

#include <QFile>
#include <optional>

#include "platform/files/atomic_replace.h"
#include "platform/files/file_numbers.h"
#include "platform/files/paths.h"
#include "platform/helperlib/helperlib.h"
#include "platform/runtime/error.h"
#include "utilities/library/data/full_paths.h"
#include "utilities/library/data/open_file.h"

namespace utilities {

namespace {

using platform::files::OpenMode;

// The temporary file of an in-place filtering, removed unless it was put in place.
class TemporaryTarget {
  public:
    explicit TemporaryTarget(const QString& source)
        : path_(platform::helperlib::GetTempFile(strFullDirof(source), QStringLiteral("FLT"))) {}
    // An empty path means the file was already put in place, so nothing is deleted; a failure to
    // delete is ignored.
    ~TemporaryTarget() {
        if (!path_.isEmpty()) {
            try {
                QFile::remove(platform::files::toHostPath(path_));
            } catch (const platform::RuntimeError&) {
            }
        }
    }
    TemporaryTarget(const TemporaryTarget&) = delete;
    TemporaryTarget& operator=(const TemporaryTarget&) = delete;

    const QString& path() const { return path_; }
    void replace(const QString& source) {
        platform::files::replaceFile(path_, source);
        path_.clear();
    }

  private:
    QString path_;
};

// Another spelling of the source's path is the source too: opening it for output would empty
// the file being read.
bool sameFile(const QString& a, const QString& b) {
    // Full paths are compared without case, so "A.TXT" and "a.txt" in the same folder count as one
    // file.
    return strFullPath(a).compare(strFullPath(b), Qt::CaseInsensitive) == 0;
}

// Copies the lines through the filter; false when the filter stopped.
bool copyLines(FileFilter& objFilter, int source, int target) {
    std::int32_t lngCount = 0;
    while (!platform::files::Eof(source)) {
        QString strLine = platform::files::LineInput(source);
        ++lngCount;
        // The count is passed by reference, so a filter that changes it sets the number the next
        // line continues from.
        if (!platform::isTrue(objFilter.DoFilter(lngCount, strLine))) {
            return false;
        }
        platform::files::PrintLine(target, strLine);
    }
    return true;
}

}  // namespace

std::int16_t intFilterFile(FileFilter& objFilter) {
    try {
        const QString source = objFilter.SourceFile();
        QString target = objFilter.TargetFile();
        std::optional<TemporaryTarget> temporary;
        if (target.isEmpty() || sameFile(target, source)) {
            temporary.emplace(source);
            target = temporary->path();
        }
        OpenFile in(source, OpenMode::Input);
        OpenFile out(target, OpenMode::Output);
        if (!copyLines(objFilter, in.number(), out.number())) {
            // A stop returns 0 without replacing the source; the temporary is removed as the scope
            // ends.
            return 0;
        }
        in.close();
        out.close();
        if (temporary) {
            temporary->replace(source);
        }
        return 0;
    } catch (const platform::RuntimeError& e) {
        return platform::errorNumber16(e.number());
    }
}

}  // namespace utilities
