/*
 * Pins the text and file helpers by feeding them small inputs and comparing exact results. Most
 * text cases are tables of input and expected output, with the odd inputs listed next to the
 * ordinary ones. The file cases write real files under the fixture's data directory and read them
 * back through the helpers, while the stream copy works purely in memory. The last case reads the
 * engine log to see what the logging helpers wrote.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Log.h"
#include "sdk/foundation/utilities/data/GameUtilsFiles.h"
#include "sdk/foundation/utilities/data/GameUtilsText.h"
#include "support/EngineFixture.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using Quorvin::SDK::AggregateException;

namespace {

TEST(GameUtilsTextTest, ReplaceNewlinesWithSpaces) {
    struct Row {
        const char* in;
        const char* out;
    };
    // A "\r\n" pair counts as one break and gives one space, while "\n\r" is two breaks and gives
    // two. In "\r\r\n" the first "\r" stands alone and the rest is a pair, again two spaces.
    const Row rows[] = {
        {"a\r\nb", "a b"}, {"a\rb", "a b"}, {"a\nb", "a b"}, {"a\n\rb", "a  b"}, {"a\r\r\nb", "a  b"}, {"", ""},
    };
    for (const Row& row : rows) EXPECT_EQ(GameUtils::ReplaceNewlinesWithSpaces(row.in), row.out) << row.in;
}

TEST(GameUtilsTextTest, RemoveEmojis) {
    struct Row {
        const char* name;
        std::string in;
        std::string out;
    };
    // Spelled as UTF-8 bytes, so the inputs do not depend on the encoding of the source file. The
    // people take four bytes each; the joiner, selector and sign take three.
    const std::string man = "\xF0\x9F\x91\xA8", woman = "\xF0\x9F\x91\xA9", girl = "\xF0\x9F\x91\xA7";
    const std::string zwj = "\xE2\x80\x8D", vs16 = "\xEF\xB8\x8F", female = "\xE2\x99\x80";
    // Joiners and selectors go only as part of an emoji: between two letters the joiner stays. The
    // sign in the third row goes because a joiner ties it to the emoji before it.
    const Row rows[] = {
        {"family joined by zero-width joiners", "a" + man + zwj + woman + zwj + girl + "b", "ab"},
        {"letter right after an emoji stays", man + "x", "x"},
        {"BMP sign joined to an emoji, with VS16", "x" + man + zwj + female + vs16 + "y", "xy"},
        {"VS16 right after an emoji", man + vs16 + "z", "z"},
        {"joiner outside an emoji stays", "a" + zwj + "b", "a" + zwj + "b"},
        {"combining accent stays with its letter", "e\xCC\x81" + man, "e\xCC\x81"},
        {"plain text", "hello", "hello"},
        {"empty", "", ""},
    };
    for (const Row& row : rows) EXPECT_EQ(GameUtils::RemoveEmojis(row.in), row.out) << row.name;
}

TEST(GameUtilsTextTest, GetUriQueryParams) {
    using Map = std::map<std::string, std::string>;
    struct Row {
        const char* uri;
        Map params;
    };
    // The last duplicate wins, and text after a second "=" is dropped. "%2B" ends up as a space
    // because the decoded plus is treated like a literal one. An empty piece between two "&" gives
    // an empty key, and so does a bare "?", whereas a URI without "?" gives no entries. A fragment
    // stays in the last value, and malformed escapes are kept as written.
    const Row rows[] = {
        {"https://example.com/path", {}},
        {"app://open?a=1&a=2", {{"a", "2"}}},
        {"app://open?b", {{"b", ""}}},
        {"app://open?v=x+y&w=x%2By", {{"v", "x y"}, {"w", "x y"}}},
        {"app://open?k=v=w", {{"k", "v"}}},
        {"app://open?a=1&&b=2", {{"a", "1"}, {"", ""}, {"b", "2"}}},
        {"app://open?id=7#frag", {{"id", "7#frag"}}},
        {"app://open?n=%C3%A9&bad=%zz%4", {{"n", "\xC3\xA9"}, {"bad", "%zz%4"}}},
        {"app://open?x=%FF", {{"x", "%FF"}}},  // not UTF-8: the escape stays
        {"app://open?", {{"", ""}}},
    };
    for (const Row& row : rows) EXPECT_EQ(GameUtils::GetUriQueryParams(row.uri), row.params) << row.uri;
}

TEST(GameUtilsTextTest, CultureOfLanguage) {
    // Names are matched by exact case, so "french" falls back to en-US just as an unknown or empty
    // name does.
    const std::pair<const char*, const char*> rows[] = {
        {"English", "en-US"}, {"French", "fr-FR"},   {"German", "de-DE"}, {"Portuguese", "pt-BR"},
        {"Spanish", "es-419"}, {"Klingon", "en-US"}, {"french", "en-US"}, {"", "en-US"},
    };
    for (const auto& [language, culture] : rows) EXPECT_EQ(GameUtils::GetCultureInfoFromLanguage(language), culture);
}

TEST(GameUtilsTextTest, AggregatedMessagesAreFlattened) {
    auto inner = std::make_exception_ptr(
        AggregateException({std::make_exception_ptr(std::runtime_error("b")), std::make_exception_ptr(std::runtime_error("c"))}));
    // The nested exception is opened in place, so b and c come between a and d. The null entry is
    // skipped and leaves no empty piece between the commas.
    AggregateException outer({std::make_exception_ptr(std::runtime_error("a")), inner, nullptr,
                              std::make_exception_ptr(std::logic_error("d"))});
    EXPECT_EQ(GameUtils::GetAggregatedExceptionMessage(outer), "a, b, c, d");
    EXPECT_EQ(GameUtils::GetAggregatedExceptionMessage(AggregateException({})), "");
}

TEST(GameUtilsTextTest, FileUrlToPath) {
    // The prefix is matched by case and only at the start: "File:" and a "file:" further along the
    // path leave the input unchanged. One slash or three after the colon give the same path.
    const std::pair<const char*, const char*> rows[] = {
        {"file:///tmp/a.png", "/tmp/a.png"}, {"file:/tmp/a.png", "/tmp/a.png"}, {"file:", ""},
        {"File:///tmp/a.png", "File:///tmp/a.png"}, {"/tmp/file:x", "/tmp/file:x"},
    };
    for (const auto& [url, path] : rows) EXPECT_EQ(GameUtils::FileUrlToPath(url), path) << url;
}

class GameUtilsFilesTest : public testing_support::EngineFixture {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dataDir + "/" + name;
        // Binary mode keeps line ends from being translated, so the file holds exactly the given
        // bytes.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(GameUtilsFilesTest, GetFileListByExtensionAndStem) {
    std::filesystem::create_directories(dataDir + "/list/sub");
    const std::string dir = dataDir + "/list";
    for (const char* name : {"b.png", "A.png", "c.txt", "d"}) std::ofstream(dir + "/" + name) << "x";
    // A png one level down that must appear in no list: neither subfolders nor their contents are
    // returned.
    std::ofstream(dir + "/sub/z.png") << "x";
    // Reduces full paths to file names, so the expected lists do not depend on where the data
    // directory lies.
    auto names = [](const std::vector<std::string>& paths) {
        std::vector<std::string> out;
        for (const auto& p : paths) out.push_back(std::filesystem::path(p).filename().string());
        return out;
    };
    // Extension by extension before sorting; "" lists every file, so png files come twice.
    EXPECT_EQ(names(GameUtils::GetFileList(dir, {"png", ""}, 2)),
              (std::vector<std::string>{"A.png", "b.png", "A.png", "b.png", "c.txt", "d"}));
    // The third argument picks the order: 1 sorts ascending across both extensions, and 0 in the
    // next check sorts descending.
    EXPECT_EQ(names(GameUtils::GetFileList(dir, {"png", "txt"}, 1)), (std::vector<std::string>{"A.png", "b.png", "c.txt"}));
    EXPECT_EQ(names(GameUtils::GetFileList(dir, {"png", "txt"}, 0)), (std::vector<std::string>{"c.txt", "b.png", "A.png"}));
    EXPECT_EQ(GameUtils::GetFileList(dir, {"png"})[0], dir + "/A.png");  // full paths
    // A missing folder gives an empty list and no exception.
    EXPECT_TRUE(GameUtils::GetFileList(dataDir + "/missing", {"png"}).empty());
}

TEST_F(GameUtilsFilesTest, ReadFromFileReturnsAFinishedRequest) {
    const std::string path = Write("data.json", "{\"a\":1}");
    // A bare path and one that already has the prefix must end in the same Url, so the prefix is
    // added only where it is absent.
    for (const std::string& name : {path, "File://" + path}) {
        SCOPED_TRACE(name);
        auto request = GameUtils::ReadFromFile(name);
        // The request is finished on return, without a frame being stepped.
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Error(), "");
        EXPECT_EQ(request->Body(), "{\"a\":1}");
        EXPECT_EQ(request->Url(), "File://" + path);
    }
    auto missing = GameUtils::ReadFromFile(dataDir + "/missing.json");
    ASSERT_TRUE(missing->IsDone());
    EXPECT_NE(missing->Error(), "");
    // A failed read also comes back finished, with an error text and status 0.
    EXPECT_EQ(missing->StatusCode(), 0);
    EXPECT_NE(GameUtils::ReadFromFile("jar:file:///app.apk!/a")->Error(), "");
}

TEST(GameUtilsFilesCopyTest, CopyToMovesEverythingAcrossChunks) {
    // Two full buffers and a remainder of 123 bytes, so the last read is a short one.
    std::string big(GameUtils::kCopyBufferSize * 2 + 123, '\0');
    // As 7 is odd, the pattern passes through all 256 byte values before it repeats, zero
    // included. A copy that stopped at a zero byte would be noticed.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    std::istringstream in(big);
    std::ostringstream out;
    GameUtils::CopyTo(in, out);
    EXPECT_EQ(out.str(), big);
}

class GameUtilsLogTest : public testing_support::EngineFixture {};

TEST_F(GameUtilsLogTest, LogHelpers) {
    // Set to Debug so that the hidden line is absent because of its condition and not because its
    // level was filtered out.
    eng::Log::SetLevel(eng::LogLevel::Debug);
    GameUtils::LogIf(false, "hidden line");
    GameUtils::LogIf(true, "shown line");
    GameUtils::LogBlue("blue line");
    EXPECT_FALSE(eng::Log::Contains("hidden line"));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "shown line"));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "blue line"));
    EXPECT_TRUE(GameUtils::True());
}

}  // namespace
