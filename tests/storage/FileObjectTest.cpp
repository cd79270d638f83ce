/*
 * Checks that a path is cut after its last slash: the directory part keeps that slash and the name
 * is the rest. Without a slash the directory is nullopt, not an empty text, even for an empty
 * path.
 */
#include <gtest/gtest.h>

#include "storage/FileObject.h"

namespace {

using Talvo::Engine::FileObject;

TEST(FileObjectTest, SplitsAtTheLastSlash) {
    struct Case {
        std::string path;
        std::optional<std::string> directory;
        std::string name;
    };
    const Case cases[] = {
        {"/data/app/files/a.dat", "/data/app/files/", "a.dat"},
        {"dir/", "dir/", ""},
        {"a.dat", std::nullopt, "a.dat"},
        {"/a.dat", "/", "a.dat"},
        {"a//b", "a//", "b"},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FileObject parts(c.path);
        EXPECT_EQ(parts.Path(), c.directory);
        EXPECT_EQ(parts.Name(), c.name);
    }
}

}  // namespace
