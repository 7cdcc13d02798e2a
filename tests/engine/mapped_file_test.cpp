/*
 * Opens files through engine::MappedFile::Open, which returns a variant: the mapped file on
 * success, an error text otherwise. The tests put content on disk with WriteFileAtomic, map it and
 * compare the bytes. They also check that a mapping outlives both a move of its object and the
 * replacement of the file on disk.
 */
#include "engine/mapped_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <variant>

#include "engine/files.h"
#include "support/temp_folder.h"

namespace {

// Copies by pointer and length, so zero bytes inside the file do not cut the text short.
std::string Bytes(const engine::MappedFile& file) {
    return {reinterpret_cast<const char*>(file.data()), file.size()};
}

TEST(MappedFile, HoldsExactlyTheFilesBytes) {
    test::TempFolder dir;
    std::string every_byte;
    for (int b = 0; b < 256; ++b) every_byte += static_cast<char>(b);
    std::string pages;  // several pages, none of them alike, not a whole number of them
    // Stops at the first length of 12411 bytes or more, which ends partway into a fourth page of
    // 4096 bytes.
    for (int i = 0; pages.size() < 3 * 4096 + 123; ++i) pages += std::to_string(i * 7919) + ' ';
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""}, {"one", "x"}, {"every-byte", every_byte}, {"pages", pages}};
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        // WriteFileAtomic answers with an error text, so an empty string means that the file was
        // written.
        ASSERT_EQ(engine::WriteFileAtomic(dir.file(name), content), "");
        auto opened = engine::MappedFile::Open(dir.file(name));
        ASSERT_TRUE(std::holds_alternative<engine::MappedFile>(opened))
            << std::get<std::string>(opened);
        const engine::MappedFile& file = std::get<engine::MappedFile>(opened);
        EXPECT_EQ(file.size(), content.size());
        EXPECT_EQ(Bytes(file), content);
    }
}

TEST(MappedFile, WhatCannotBeHadIsAnErrorValueNamingThePath) {
    test::TempFolder dir;
    ASSERT_EQ(engine::WriteFileAtomic(dir.file("plain"), "text"), "");
    std::filesystem::create_directory(dir.path() / "folder");
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    const std::pair<std::string, const char*> cases[] = {
        {dir.file("absent"), "No such file"},
        {dir.file("plain") + "/below", "Not a directory"},
        {dir.file("folder"), "not a regular file"},
        // A pipe with no writer would block a plain read for ever.
        {dir.file("pipe"), "not a regular file"},
        {"/dev/zero", "not a regular file"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        auto opened = engine::MappedFile::Open(path);
        ASSERT_TRUE(std::holds_alternative<std::string>(opened));
        const std::string& error = std::get<std::string>(opened);
        // The message must hold both the path and the reason, so that a log line is enough to find
        // the file.
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(MappedFile, KeepsItsBytesWhenMovedAndWhenTheFileIsReplaced) {
    test::TempFolder dir;
    // The old and new contents differ in length as well as in letters, so a mapping that followed
    // the new file would show in either.
    const std::string old_text(5000, 'o');
    ASSERT_EQ(engine::WriteFileAtomic(dir.file("font"), old_text), "");
    auto opened = engine::MappedFile::Open(dir.file("font"));
    ASSERT_TRUE(std::holds_alternative<engine::MappedFile>(opened));
    engine::MappedFile moved = std::move(std::get<engine::MappedFile>(opened));
    // An update installs a new file under the same name; what was opened stays the old one.
    ASSERT_EQ(engine::WriteFileAtomic(dir.file("font"), std::string(9000, 'n')), "");
    EXPECT_EQ(Bytes(moved), old_text);

    auto other = engine::MappedFile::Open(dir.file("font"));
    ASSERT_TRUE(std::holds_alternative<engine::MappedFile>(other));
    // Assigns over an object that already holds a mapping: afterwards it must show the 9000 new
    // bytes and nothing of the 5000 old ones.
    moved = std::move(std::get<engine::MappedFile>(other));
    EXPECT_EQ(Bytes(moved), std::string(9000, 'n'));
}

}  // namespace
