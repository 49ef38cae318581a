#pragma once
// Work files of ours: scratch files beside the file they are made for, under names of one
// pattern that no user file has. A run killed part-way leaves its work files behind; one that
// nobody holds open and that has not changed for a while belongs to no running operation, so
// the next operation in the folder removes it.
#include <QString>

namespace platform::files {

// Removes the abandoned work files in hostFolder (only ours, only those nobody holds).
void removeAbandonedWorkFiles(const QString& hostFolder);

// The host path pattern of our work files in hostFolder, for mkstemp (ends in XXXXXX).
QByteArray workFileTemplate(const QString& hostFolder);

// Creates hostPath, which must not exist, empty and with the permissions of hostModel: a copy of
// a private file made by another writer (the engine's compaction) is never readable by others,
// not even while it is written.
void createEmptyLike(const QString& hostPath, const QString& hostModel);

// A work file that an operation (such as the engine's compaction) is yet to create: a fresh name
// in hostFolder that names nothing yet. Whatever has that name is removed when the object goes,
// unless it was put in place (keep).
class WorkFileName {
  public:
    explicit WorkFileName(const QString& hostFolder);
    ~WorkFileName();
    WorkFileName(const WorkFileName&) = delete;
    WorkFileName& operator=(const WorkFileName&) = delete;

    const QString& hostPath() const { return path_; }
    void keep() { kept_ = true; }

  private:
    QString path_;
    bool kept_ = false;
};

}  // namespace platform::files
