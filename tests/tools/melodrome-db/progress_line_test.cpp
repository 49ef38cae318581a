// The progress line: drawn in place with a carriage return while work runs, wiped when it ends
// or when a box has something to say.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <QByteArray>
#include <cstdio>

#include "tools/melodrome-db/progress_line.h"

namespace {

// Writes the whole of text into fd and fails the test if the write comes up short; a failing
// ASSERT here only returns from this helper, not from the calling test.
void put(int fd, const QByteArray& text) {
    ASSERT_EQ(::write(fd, text.constData(), text.size()), text.size());
}

// A pipe whose write end is handed to the code under test, so the test can read back exactly what
// that code wrote.
class Pipe {
  public:
    Pipe() { EXPECT_EQ(::pipe2(fds_, O_CLOEXEC), 0); }
    ~Pipe() {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    int writeEnd() const { return fds_[1]; }
    // Reads until text has arrived (or the pipe stays silent for long).
    QByteArray readUntil(const QByteArray& text) {
        // got_ keeps every byte read since the Pipe was made, so each call returns the whole
        // history, not just the newest part; the checks below rely on this when they test
        // startsWith and endsWith.
        while (!got_.contains(text)) {
            pollfd p{fds_[0], POLLIN, 0};
            // A poll that times out after 10 s (returns 0) or fails (returns -1) stops the loop,
            // so a missing text makes the expectation fail instead of hanging the test.
            if (::poll(&p, 1, 10000) != 1) {
                break;
            }
            char buffer[256];
            const ssize_t n = ::read(fds_[0], buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            got_.append(buffer, n);
        }
        return got_;
    }

  private:
    int fds_[2] = {-1, -1};
    QByteArray got_;
};

TEST(ProgressLine, DrawsInPlaceAndWipesAtTheEnd) {
    Pipe pipe;
    // With a zero delay the line is drawn at once; the test further down shows that a one-hour
    // delay draws nothing for work that stops sooner.
    melodrome_db::ProgressLine line(pipe.writeEnd(), std::chrono::milliseconds(0));
    line.setText(QStringLiteral("Repairing Database C:\\Z_Vorn.mdb"));
    line.start();
    const QByteArray drawn = "[0 s] Repairing Database C:\\Z_Vorn.mdb";
    EXPECT_TRUE(pipe.readUntil('\r' + drawn).startsWith('\r' + drawn));
    line.interrupt([&] { put(pipe.writeEnd(), "a box\n"); });
    // The wipe is a carriage return, one space per drawn byte and another carriage return: drawn
    // is 38 bytes, so wiped is 40.
    const QByteArray wiped = '\r' + QByteArray(drawn.size(), ' ') + '\r';
    EXPECT_TRUE(pipe.readUntil("a box\n").contains(wiped + "a box\n"));
    line.stop();
    put(pipe.writeEnd(), "end");
    const QByteArray all = pipe.readUntil("end");
    // Either the line was redrawn after the box and then wiped by stop(), or stop() came before
    // any redraw and nothing follows the box's text.
    EXPECT_TRUE(all.endsWith(wiped + "end") || all.endsWith("a box\nend"))
        << "the last line drawn is wiped";
}

TEST(ProgressLine, NothingForShortWork) {
    Pipe pipe;
    {
        // The line is destroyed at the end of this block, so the check after it also covers
        // anything the destructor might write.
        melodrome_db::ProgressLine line(pipe.writeEnd(), std::chrono::hours(1));
        line.setText(QStringLiteral("Compacting"));
        line.start();
        line.stop();
    }
    put(pipe.writeEnd(), "end");
    // Equality, not contains: no byte at all may come before "end".
    EXPECT_EQ(pipe.readUntil("end"), "end");
}

}  // namespace
