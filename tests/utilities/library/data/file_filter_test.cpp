/*
 * Tests of intFilterFile, which reads a filter's SourceFile line by line, hands each line and its
 * 1-based count to DoFilter, and writes the lines it may have changed to TargetFile. When there is
 * no target, or the target names the source, the source itself is rewritten. The Filter subclass
 * records every count it is given and runs a supplied function. Failures come back as error
 * numbers, and leftovers lists any temporary file still in the test folder after a run.
 */
#include <QDir>
#include <QFile>
#include <functional>

#include "platform/files/file_numbers.h"
#include "tests/platform/files/files_fixture.h"
#include "utilities/library/data/file_filter.h"

using files_test::readHost;

namespace {

class Filter : public utilities::FileFilter {
  public:
    // The default function accepts each line unchanged.
    Filter(
        QString source, QString target,
        std::function<bool(std::int32_t, QString&)> f = [](std::int32_t, QString&) { return true; })
        : source_(std::move(source)), target_(std::move(target)), f_(std::move(f)) {}
    QString SourceFile() const override { return source_; }
    QString TargetFile() const override { return target_; }
    // The count is recorded before deciding, so a test can see at which line processing stopped.
    platform::Boolean DoFilter(std::int32_t& lngCount, QString& strLine) override {
        counts.push_back(lngCount);
        return platform::toBoolean(f_(lngCount, strLine));
    }
    std::vector<std::int32_t> counts;

  private:
    QString source_, target_;
    std::function<bool(std::int32_t, QString&)> f_;
};

const auto upperCase = [](std::int32_t, QString& line) {
    line = line.toUpper();
    return true;
};

class FileFilterTest : public files_test::FilesTest {
  protected:
    // Names in the test folder, other than the given ones: temporary files left behind.
    QStringList leftovers(const QStringList& expected) const {
        QStringList names = QDir(host()).entryList(QDir::Files);
        for (const QString& e : expected) {
            names.removeAll(e);
        }
        return names;
    }
};

}  // namespace

TEST_F(FileFilterTest, FiltersIntoTheTarget) {
    makeFile("in.txt", "one\r\ntwo\nthree");
    Filter f(win("in.txt"), win("out.txt"), upperCase);
    EXPECT_EQ(utilities::intFilterFile(f), 0);
    // A file that holds CRs ends its lines at CR and CR LF only: the lone LF stays inside.
    EXPECT_EQ(readHost(host("out.txt")), "ONE\r\nTWO\nTHREE\r\n");
    EXPECT_EQ(readHost(host("in.txt")), "one\r\ntwo\nthree");
    // Only two lines were read, since "two\nthree" is a single line.
    EXPECT_EQ(f.counts, (std::vector<std::int32_t>{1, 2}));
}

TEST_F(FileFilterTest, WithoutTargetRewritesTheSourceInPlace) {
    // No target, the source name in other letter case, and the same name all count as rewriting in
    // place, and no temporary file is left.
    for (const QString& target : {QString(), win("IN.TXT"), win("in.txt")}) {
        makeFile("in.txt", "a\r\nb\r\n");
        Filter f(win("in.txt"), target, upperCase);
        EXPECT_EQ(utilities::intFilterFile(f), 0) << target.toStdString();
        EXPECT_EQ(readHost(host("in.txt")), "A\r\nB\r\n") << target.toStdString();
        EXPECT_TRUE(leftovers({"in.txt"}).isEmpty());
    }
}

TEST_F(FileFilterTest, AFilterThatStopsLeavesTheSourceUnchanged) {
    makeFile("in.txt", "1\r\n2\r\n3\r\n4\r\n");
    Filter f(win("in.txt"), QString(), [](std::int32_t n, QString& line) {
        line = "changed";
        return n != 3;
    });
    EXPECT_EQ(utilities::intFilterFile(f), 0);
    EXPECT_EQ(readHost(host("in.txt")), "1\r\n2\r\n3\r\n4\r\n");
    EXPECT_EQ(f.counts, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(leftovers({"in.txt"}).isEmpty());
}

TEST_F(FileFilterTest, ErrorsAreReturnedAndTheSourceStays) {
    Filter missing(win("none.txt"), win("out.txt"));
    // A missing source gives 53; a target in a missing folder gives 76.
    EXPECT_EQ(utilities::intFilterFile(missing), 53);

    makeFile("in.txt", "keep\r\n");
    Filter badTarget(win("in.txt"), win("nofolder\\out.txt"));
    EXPECT_EQ(utilities::intFilterFile(badTarget), 76);

    // The source is held open elsewhere: the atomic replace is refused, the source stays.
    const int held = platform::files::FreeFile();
    platform::files::Open(win("in.txt"), platform::files::OpenMode::Input, held);
    Filter inPlace(win("in.txt"), QString(), upperCase);
    EXPECT_EQ(utilities::intFilterFile(inPlace), 70);
    platform::files::Close(held);
    EXPECT_EQ(readHost(host("in.txt")), "keep\r\n");
    EXPECT_TRUE(leftovers({"in.txt"}).isEmpty());
}
