#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A data folder's files are registered by their path below it and read when first looked up:
// what the file holds then is the asset's text, and a file gone by then gives an empty text.
TEST(ResourcesTest, DataFolderFilesAreReadWhenFirstLookedUp) {
    std::string pattern = (fs::temp_directory_path() / "quorvin-resources-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = fs::path(pattern) / "ResourcesTest";
    Write(dir / "a.json", R"({"v": 1})");
    Write(dir / "Deep/b.txt", "bee");
    Write(dir / "Deep/c.json", "old");
    Write(dir / "Deep/gone.json", "gone");
    Write(dir / "skipped.png", "not data");
    EXPECT_EQ(eng::Resources::RegisterDataFolder(pattern), 4);

    Write(dir / "Deep/c.json", "new");
    fs::remove(dir / "Deep/gone.json");
    auto a = eng::Resources::Load<eng::TextAsset>("ResourcesTest/a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "a");
    EXPECT_EQ(a->Json()["v"], 1);
    std::vector<std::string> deep;
    for (const auto& t : eng::Resources::LoadAll<eng::TextAsset>("resourcestest\\deep")) deep.push_back(t->name + "=" + t->text);
    EXPECT_EQ(deep, (std::vector<std::string>{"b=bee", "c=new", "gone="}));
    EXPECT_FALSE(eng::Resources::Exists("ResourcesTest/skipped"));

    // Read once: a later change on disk does not show.
    Write(dir / "Deep/b.txt", "changed");
    EXPECT_EQ(eng::Resources::Load<eng::TextAsset>("ResourcesTest/Deep/b")->text, "bee");
    std::error_code ec;
    fs::remove_all(pattern, ec);
}

}  // namespace
