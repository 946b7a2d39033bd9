// Files read and written whole: what is not a regular file is refused at once, a pipe included; a
// write that fails leaves the old file as it was and no temporary file beside it.
#include "runtime/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "tests/scratch_folder.h"
#include "tests/ui/file_size_limit.h"

namespace {

using namespace morvelin;
using morvelin::test::contents;
using morvelin::test::ScratchFolder;
using morvelin::test::write;

std::string reason(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string readText(const std::string& path, std::size_t most = 100) {
    auto read = readWholeFile(path, most);
    if (auto* why = std::get_if<Text>(&read)) return "refused: " + toUtf8(*why);
    return std::get<std::string>(read);
}

struct Reading {
    const char* name;
    std::function<bool(const ScratchFolder&, const std::string&)> make;  // makes what the path names
    std::string read;                                                    // the bytes, or "refused: why"
};

void PrintTo(const Reading& r, std::ostream* os) { *os << r.name; }

class Readings : public testing::TestWithParam<Reading> {};

// A pipe is refused as soon as it is asked for: no reading waits for a writer that never comes.
TEST_P(Readings, TakeRegularFilesOnly) {
    ScratchFolder folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder.file("plan.morvelin");
    ASSERT_TRUE(GetParam().make(folder, path));
    EXPECT_EQ(readText(path), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Readings,
    testing::Values(
        Reading{"a_file", [](const auto&, const std::string& p) { return write(p, "{}\n"); }, "{}\n"},
        Reading{"one_byte_beyond_the_most_read",
                [](const auto&, const std::string& p) { return write(p, std::string(150, 'x')); },
                std::string(101, 'x')},
        Reading{"a_link_to_a_file",
                [](const ScratchFolder& f, const std::string& p) {
                    return write(f.file("real"), "{}") && ::symlink(f.file("real").c_str(), p.c_str()) == 0;
                },
                "{}"},
        Reading{"nothing", [](const auto&, const std::string&) { return true; }, "refused: " + reason(ENOENT)},
        Reading{"a_folder", [](const auto&, const std::string& p) { return ::mkdir(p.c_str(), 0777) == 0; },
                "refused: it is a folder"},
        Reading{"a_pipe", [](const auto&, const std::string& p) { return ::mkfifo(p.c_str(), 0666) == 0; },
                "refused: it is not a regular file"},
        Reading{"a_device", [](const auto&, const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; },
                "refused: it is not a regular file"}),
    [](const testing::TestParamInfo<Reading>& info) { return std::string(info.param.name); });

struct Writing {
    const char* name;
    std::function<bool(const ScratchFolder&, const std::string&)> make;  // what stands at the path
    rlim_t room;                     // how many bytes a file may take; RLIM_INFINITY: no limit
    std::string why;                 // empty: written
    std::vector<std::string> names;  // in the folder afterwards
};

void PrintTo(const Writing& w, std::ostream* os) { *os << w.name; }

class Writings : public testing::TestWithParam<Writing> {};

const std::string Old = "the old plan\n";
const std::string New = "{\"format\": \"morvelin-plan\", \"version\": 1}\n";

bool oldFile(const ScratchFolder&, const std::string& path) { return write(path, Old); }

// Written, the file holds the new bytes alone; refused, what stood there stands as it was.
TEST_P(Writings, AreWholeOrNothing) {
    const Writing& w = GetParam();
    ScratchFolder folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder.file("plan.morvelin");
    ASSERT_TRUE(w.make(folder, path));
    const std::string before = contents(path);
    std::optional<Text> failed;
    {
        std::optional<FileSizeLimit> limit;
        if (w.room != RLIM_INFINITY) {
            ASSERT_TRUE(limit.emplace(w.room).set());
        }
        failed = writeWholeFile(path, New);
    }
    EXPECT_EQ(failed ? toUtf8(*failed) : std::string(), w.why);
    EXPECT_EQ(contents(path), w.why.empty() ? New : before);
    EXPECT_EQ(folder.names(), w.names);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Writings,
    testing::Values(
        Writing{
            "a_new_file", [](const auto&, const std::string&) { return true; }, RLIM_INFINITY, "", {"plan.morvelin"}},
        Writing{"over_an_old_file", oldFile, RLIM_INFINITY, "", {"plan.morvelin"}},
        Writing{"no_room_at_all", oldFile, 0, reason(EFBIG), {"plan.morvelin"}},
        Writing{"cut_short", oldFile, 10, reason(EFBIG), {"plan.morvelin"}},
        Writing{"over_a_folder",
                [](const auto&, const std::string& p) { return ::mkdir(p.c_str(), 0777) == 0; },
                RLIM_INFINITY,
                "it is a folder",
                {"plan.morvelin"}},
        Writing{"over_a_pipe",
                [](const auto&, const std::string& p) { return ::mkfifo(p.c_str(), 0666) == 0; },
                RLIM_INFINITY,
                "it is not a regular file",
                {"plan.morvelin"}},
        Writing{"through_a_link",
                [](const ScratchFolder& f, const std::string& p) {
                    return write(f.file("real"), Old) && ::symlink(f.file("real").c_str(), p.c_str()) == 0;
                },
                RLIM_INFINITY,
                "",
                {"plan.morvelin", "real"}}),
    [](const testing::TestParamInfo<Writing>& info) { return std::string(info.param.name); });

// In a folder that does not exist nothing is written; an old file keeps its permissions.
TEST(Writings, SayWhyAndKeepPermissions) {
    ScratchFolder folder;
    ASSERT_TRUE(folder.made());
    const std::optional<Text> failed = writeWholeFile(folder.file("none/plan.morvelin"), New);
    ASSERT_TRUE(failed);
    EXPECT_EQ(toUtf8(*failed), reason(ENOENT));

    const std::string path = folder.file("plan.morvelin");
    ASSERT_TRUE(write(path, Old));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    EXPECT_FALSE(writeWholeFile(path, New));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640U);
}

TEST(Writings, SayWhatWasNotSaved) {
    EXPECT_EQ(notWritten(u"a.morvelin", u"File too large"),
              u"The file a.morvelin could not be written: File too large. Nothing was saved.");
    EXPECT_EQ(notWritten(u"a.morvelin", u""), u"The file a.morvelin could not be written. Nothing was saved.");
}

}  // namespace
