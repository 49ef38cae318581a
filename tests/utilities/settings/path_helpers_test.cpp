/*
 * Checks three path splitters against one table: strPathof is expected to keep everything up to
 * and including the last backslash, strNameof what follows it, and strBaseof that name up to its
 * first dot. So a leading dot gives an empty base, a dot in a folder name is ignored, and a path
 * ending in a backslash has no name.
 */
#include <gtest/gtest.h>

#include "utilities/settings/path_helpers.h"

using namespace utilities;

namespace {
struct SplitCase {
    const char* path;
    const char* pathof;
    const char* nameof;
    const char* baseof;
};
class PathSplitting : public ::testing::TestWithParam<SplitCase> {};
}  // namespace

TEST_P(PathSplitting, PathNameAndBase) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(strPathof(c.path), c.pathof);
    EXPECT_EQ(strNameof(c.path), c.nameof);
    EXPECT_EQ(strBaseof(c.path), c.baseof);
}

// A name with a non-ASCII letter must split like any other, and an empty path gives three empty
// parts.
INSTANTIATE_TEST_SUITE_P(
    Table, PathSplitting,
    ::testing::Values(SplitCase{"C:\\DATA\\Z_Vorn.mdb", "C:\\DATA\\", "Z_Vorn.mdb", "Z_Vorn"},
                      SplitCase{"Z_Vorn.mdb", "", "Z_Vorn.mdb", "Z_Vorn"},
                      SplitCase{"C:\\", "C:\\", "", ""}, SplitCase{"\\file", "\\", "file", "file"},
                      SplitCase{"C:\\DATA\\", "C:\\DATA\\", "", ""},
                      SplitCase{"C:\\a\\.hidden", "C:\\a\\", ".hidden", ""},
                      SplitCase{"C:\\a\\noext", "C:\\a\\", "noext", "noext"},
                      SplitCase{"C:\\my.dir\\a.b.c", "C:\\my.dir\\", "a.b.c", "a"},
                      SplitCase{"", "", "", ""},
                      SplitCase{"C:\\Musik\\Ärger.mdb", "C:\\Musik\\", "Ärger.mdb", "Ärger"}));
