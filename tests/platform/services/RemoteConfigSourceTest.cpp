/*
 * Checks how a JSON source becomes a flat map of names to text, and how bad sources are reported.
 * Parse is tested on literal strings; Load is tested on files in the fixture's folder, on a local
 * HTTP server and on the bundled default. Failures come back as ok false with a reason in error,
 * so the tests match a fragment of the message and not its full wording.
 */
#include "platform/services/remoteconfig/RemoteConfigSource.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/Application.h"
#include "tests/platform/services/LocalHttpServer.h"
#include "tests/platform/services/ServiceTest.h"

using eng::RemoteConfigSource;
using RemoteConfigSourceTest = services_test::ServiceTest;

TEST_F(RemoteConfigSourceTest, EveryJsonTypeIsKeptAsItsText) {
    auto r = RemoteConfigSource::Parse(
        R"({"text": "abc", "int": 12, "big": 4294967297, "float": 0.1, "yes": true, "no": false,)"
        R"( "none": null, "list": [1, "a"], "object": {"a": 1}, "empty": "", "quoted": "\"q\""})");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.values.at("text"), "abc");
    EXPECT_EQ(r.values.at("int"), "12");
    // 4294967297 is 2^32 + 1, so a value cut to 32 bits would come out as "1".
    EXPECT_EQ(r.values.at("big"), "4294967297");
    EXPECT_EQ(r.values.at("float"), "0.1");
    EXPECT_EQ(r.values.at("yes"), "true");
    EXPECT_EQ(r.values.at("no"), "false");
    EXPECT_EQ(r.values.at("none"), "null");
    // Arrays and objects are written back in compact form: the space after the comma in the source
    // is gone.
    EXPECT_EQ(r.values.at("list"), R"([1,"a"])");
    EXPECT_EQ(r.values.at("object"), R"({"a":1})");
    EXPECT_EQ(r.values.at("empty"), "");
    // Strings are stored decoded and without their outer quotes, so the escaped quotes become
    // plain ones. That also makes the string "null" and a JSON null the same text.
    EXPECT_EQ(r.values.at("quoted"), "\"q\"");
}

TEST_F(RemoteConfigSourceTest, BadSourcesAreErrorsWithAReason) {
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    };
    // 100000 open brackets are never closed, yet the expected reason is the depth and not the
    // syntax. The limit must therefore act while parsing, before the end of the text is reached.
    const std::string deep = "{\"a\":" + std::string(100000, '[') + "}";
    // This one is well-formed, with 200 arrays opened and closed inside the object, so depth is
    // the sole ground for refusing it.
    const std::string deepValue = "{\"a\":" + std::string(200, '[') + std::string(200, ']') + "}";
    // The rows hold raw pointers into deep and deepValue, so both strings have to outlive the
    // table.
    const Case cases[] = {
        {"NotJson", "{key: 1", "not valid JSON"},
        {"NestedPastTheLimit", deep.c_str(), "nested deeper than"},
        {"ValueNestedPastTheLimit", deepValue.c_str(), "nested deeper than"},
        {"Empty", "", "not valid JSON"},
        {"Array", "[1, 2]", "found array"},
        {"Number", "12", "found number"},
        {"String", "\"abc\"", "found string"},
    };
    for (const auto& c : cases) {
        auto r = RemoteConfigSource::Parse(c.text);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
        // A failed parse must not leave a partial map behind.
        EXPECT_TRUE(r.values.empty()) << c.name;
    }
}

TEST_F(RemoteConfigSourceTest, LoadNamesTheSourceInItsError) {
    auto missing = RemoteConfigSource::Load(dir + "/absent.json", 1.0);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("absent.json"), std::string::npos);
    EXPECT_NE(missing.error.find("cannot read"), std::string::npos);

    // A folder exists but is not a readable source, so it has to fail like a missing file.
    auto folder = RemoteConfigSource::Load(dir, 1.0);
    EXPECT_FALSE(folder.ok);

    std::string array = WriteFile("array.json", "[]");
    // The file is read without trouble here and the parse fails, yet the error still has to name
    // the file.
    auto bad = RemoteConfigSource::Load(array, 1.0);
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("array.json"), std::string::npos);
}

TEST_F(RemoteConfigSourceTest, LoadsFromAUrl) {
    services_test::LocalHttpServer server;
    server.SetAnswer(200, R"({"SeniorAge": 13})");
    auto r = RemoteConfigSource::Load(server.Url("/config.json"), 5.0);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.values.at("SeniorAge"), "13");

    // The same URL now answers 500, and the status has to surface as the error instead of "oops"
    // being parsed as JSON.
    server.SetAnswer(500, "oops");
    auto failed = RemoteConfigSource::Load(server.Url("/config.json"), 5.0);
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.find("HTTP 500"), std::string::npos) << failed.error;
}

TEST_F(RemoteConfigSourceTest, DefaultIsTheBundledFileAndItIsAnObject) {
    EXPECT_EQ(RemoteConfigSource::DefaultPath(), eng::Application::ContentPath() + "/data/remote-config.json");
    // Success also proves that the bundled file has an object at its top level, since arrays and
    // scalars are refused.
    auto r = RemoteConfigSource::Load(RemoteConfigSource::DefaultPath(), 1.0);
    EXPECT_TRUE(r.ok) << r.error;
}
