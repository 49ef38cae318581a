#pragma once
// A file system mounted for one test (a small tmpfs that fills, a read-only bind) and detached
// again at the end. Needs root; mounted() says whether it took.
#include <sys/mount.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testing_support {

class ScopedMount {
  public:
    ScopedMount(const QString& source, const QString& target, const char* type, unsigned long flags,
                const char* options)
        : target_(QFile::encodeName(target)) {
        mounted_ = ::mount(QFile::encodeName(source).constData(), target_.constData(), type, flags,
                           options) == 0;
    }
    ~ScopedMount() {
        if (mounted_)
            ::umount2(target_.constData(), MNT_DETACH);
    }
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;
    bool mounted() const { return mounted_; }

  private:
    QByteArray target_;
    bool mounted_ = false;
};

}  // namespace testing_support
