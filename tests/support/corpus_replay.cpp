/*
 * Feeds every file in a folder to a fuzz entry point, one call per file, expecting 0 each time.
 */
#include "tests/support/corpus_replay.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace testing_support {

void replayCorpus(const QString& folder, FuzzEntry entry) {
    const QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << "no corpus in " << folder.toStdString();
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        // An unreadable file stops the whole replay rather than being skipped.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        // Names the file in any failure below.
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        static_cast<std::size_t>(bytes.size())),
                  0);
    }
}

}  // namespace testing_support
