// Conformance of writes through symbolic links: a link of this user or of root is followed, as
// a person's own link to a database must be; one that another user planted is refused (70)
// before a byte is written, whatever it points at and however it is reached.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <functional>

#include "platform/files/atomic_replace.h"
#include "platform/files/linked_file.h"
#include "tests/platform/files/files_fixture.h"
#include "tests/support/planted_link.h"

using namespace platform::files;
using files_test::errorOf;
using files_test::readHost;
using testing_support::canPlantLinks;
using testing_support::plantLink;

namespace {

using LinkedFileTest = files_test::FilesTest;

struct Writer {
    const char* name;
    // Writes "new" through the path given (a Windows path) from a file it makes in folder.
    std::function<void(const QString& folder, const QString& target)> write;
};

const Writer kWriters[] = {
    {"copy",
     [](const QString& folder, const QString& target) {
         files_test::writeHost(folder + "/source", "new");
         copyHostFileAtomically(folder + "/source", target);
     }},
    {"replace",
     [](const QString& folder, const QString& target) {
         files_test::writeHost(folder + "/source", "new");
         replaceHostFile(folder + "/source", target);
     }},
    {"copy check",
     [](const QString& folder, const QString& target) {
         files_test::writeHost(folder + "/source", "new");
         checkHostCopy(folder + "/source", target);
     }},
};

struct LinkCase {
    const char* name;
    bool planted;       // the link at the target's name is another user's
    bool chainPlanted;  // it is this user's, but leads to another user's link
    bool relative;
};

}  // namespace

TEST_F(LinkedFileTest, OnlyLinksOfThisUserOrRootAreFollowedWhenWriting) {
    if (!canPlantLinks()) {
        GTEST_SKIP() << "a link of another user can only be made as root";
    }
    const LinkCase cases[] = {
        {"own link", false, false, false},
        {"own relative link", false, false, true},
        {"planted link", true, false, false},
        {"planted relative link", true, false, true},
        {"own link to a planted link", false, true, false},
    };
    for (const Writer& writer : kWriters) {
        for (const LinkCase& c : cases) {
            SCOPED_TRACE(std::string(writer.name) + ": " + c.name);
            const QString folder = host(QString("%1 %2").arg(writer.name, c.name));
            ASSERT_TRUE(QDir().mkpath(folder));
            files_test::writeHost(folder + "/private", "private");
            const QString target = c.relative ? QString("private") : folder + "/private";
            if (c.chainPlanted) {
                ASSERT_TRUE(plantLink(target, folder + "/planted"));
                ASSERT_TRUE(plantLink(folder + "/planted", folder + "/link", ::geteuid()));
            } else {
                ASSERT_TRUE(plantLink(target, folder + "/link", c.planted ? 65534 : ::geteuid()));
            }
            const bool refused = c.planted || c.chainPlanted;
            EXPECT_EQ(errorOf([&] { writer.write(folder, folder + "/link"); }), refused ? 70 : 0);
            const bool written = !refused && QString(writer.name) != "copy check";
            EXPECT_EQ(readHost(folder + "/private"), written ? "new" : "private");
            EXPECT_TRUE(QFileInfo(folder + "/link").isSymLink());
            // Nothing of the write is left beside the link either.
            QStringList expected{"link", "private"};
            if (c.chainPlanted)
                expected << "planted";
            if (QString(writer.name) != "replace" || refused)
                expected << "source";
            QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
            names.sort();
            expected.sort();
            EXPECT_EQ(names, expected);
        }
    }
}

// A planted link to a file not there yet would make the write create it where the link says.
TEST_F(LinkedFileTest, APlantedLinkToNothingCreatesNothing) {
    if (!canPlantLinks()) {
        GTEST_SKIP() << "a link of another user can only be made as root";
    }
    ASSERT_TRUE(QDir().mkpath(host("elsewhere")));
    ASSERT_TRUE(plantLink(host("elsewhere/new"), host("link")));
    files_test::writeHost(host("source"), "new");
    EXPECT_EQ(errorOf([&] { copyHostFileAtomically(host("source"), host("link")); }), 70);
    EXPECT_FALSE(QFileInfo::exists(host("elsewhere/new")));
}

TEST_F(LinkedFileTest, APathWithoutLinksIsItsOwnFile) {
    files_test::writeHost(host("plain"), "x");
    EXPECT_EQ(linkedFileToWrite(host("plain")), QFileInfo(host("plain")).canonicalFilePath());
    EXPECT_EQ(linkedFileToWrite(host("missing")), host("missing"));
}
