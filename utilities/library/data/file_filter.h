#pragma once
// Line-by-line filtering of a text file through an object of the caller.
#include <QString>
#include <cstdint>

#include "platform/runtime/boolean.h"

namespace utilities {

// The caller's filter: the source, the target (empty or the source itself: filter in place),
// and the filter itself, which may change the line and answers False to stop.
class FileFilter {
  public:
    virtual ~FileFilter() = default;
    virtual QString SourceFile() const = 0;
    virtual QString TargetFile() const = 0;
    virtual platform::Boolean DoFilter(std::int32_t& lngCount, QString& strLine) = 0;
};

// 0 when the filtering ran or the filter stopped it, else the number of the error that ended
// it. In place the result goes to a temporary file beside the source, which replaces the
// source in one atomic step; on a stop or an error the source is left as it was.
std::int16_t intFilterFile(FileFilter& objFilter);

}  // namespace utilities
