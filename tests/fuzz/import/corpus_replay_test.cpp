// Replays the committed corpus of each fuzz target, so every test run (ASan and UBSan on)
// covers the inputs the fuzzer found worth keeping.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/fuzz/import/fuzz_targets.h"

namespace {

using Entry = int (*)(const std::uint8_t*, std::size_t);

void replay(const char* target, Entry entry) {
    const QDir dir(QStringLiteral(FUZZ_CORPUS_DIR "/") + target);
    const QStringList files = dir.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << "no corpus for " << target;
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        static_cast<std::size_t>(bytes.size())),
                  0);
    }
}

}  // namespace

TEST(ImportFuzzCorpus, ImportLine) {
    replay("import_line", fuzz_import::fuzzImportLine);
}
TEST(ImportFuzzCorpus, ReservedParse) {
    replay("reserved_parse", fuzz_import::fuzzReservedParse);
}
