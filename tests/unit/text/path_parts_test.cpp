/*
 * Tests how a path splits at its last slash into folder, file name and path without extension, and
 * how a folder and a name join with one slash.
 */
#include "core/text/path_parts.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

TEST(PathParts, SplitsAtTheLastSlash) {
    const struct {
        const char* path;
        const char* directory;
        const char* fileName;
        // In the cases, a name with no slash has "." as its folder, a trailing slash leaves an
        // empty name, and a dot in a folder name is no extension.
        const char* withoutExtension;
    } cases[] = {
        {"/opt/pebble/pebbleCAL.exe", "/opt/pebble", "pebbleCAL.exe", "/opt/pebble/pebbleCAL"},
        {"/home/a.b/c", "/home/a.b", "c", "/home/a.b/c"},
        {"/pebblecal", "/", "pebblecal", "/pebblecal"},
        {"pebblecal.x", ".", "pebblecal.x", "pebblecal"},
        {"dir/", "dir", "", "dir/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DirectoryOf(c.path), c.directory) << c.path;
        EXPECT_EQ(FileNameOf(c.path), c.fileName) << c.path;
        EXPECT_EQ(WithoutExtension(c.path), c.withoutExtension) << c.path;
    }
}

// The folder is never doubled up with "/" and a bare name stays relative.
TEST(PathParts, JoinsAFolderAndANameWithOneSlash) {
    EXPECT_EQ(JoinPath("/a", "x.xml"), "/a/x.xml");
    EXPECT_EQ(JoinPath("/a/", "x.xml"), "/a/x.xml");
    EXPECT_EQ(JoinPath("/", "x.xml"), "/x.xml");
    EXPECT_EQ(JoinPath("", "x.xml"), "x.xml");
}

}  // namespace
}  // namespace pebble
