#pragma once
// A file open by number for one scope: opened on construction, closed on every path out.
// close() closes early and lets its error reach the caller (a write that fails at close).
#include <QString>

#include "platform/files/file_numbers.h"

namespace utilities {

class OpenFile {
  public:
    OpenFile(const QString& path, platform::files::OpenMode mode,
             platform::files::OpenAccess access = platform::files::OpenAccess::Default);
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int number() const { return number_; }
    void close();

  private:
    int number_;
    bool open_ = false;
};

}  // namespace utilities
