// The layers of the tree, lowest first, and a scan that fails on an include that climbs.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct Layer {
    const char* name;
    std::vector<std::string> folders;  // relative to the source root, "/"-terminated
    std::set<std::string> mayInclude;  // other layers this one may include
};

// Each layer may include itself and the layers it names; a folder belongs to the layer with the
// longest matching prefix.
const std::vector<Layer>& Layers() {
    static const std::vector<Layer> layers = {
        {"platform", {"platform/"}, {}},
        {"frontend", {"platform/frontend/"}, {"platform"}},
        {"foundation", {"sdk/foundation/"}, {"platform"}},
        {"ads", {"sdk/ads/"}, {"platform", "foundation"}},
        {"progress", {"progress/"}, {"platform", "foundation", "ads"}},
        {"shell", {"shell/"}, {"platform", "foundation", "ads", "progress"}},
        {"games", {"games/"}, {"platform", "foundation", "ads", "progress", "shell"}},
        {"content", {"content/"}, {"platform", "foundation", "ads", "progress", "shell", "games"}},
        {"app", {"app/"}, {"platform", "frontend", "foundation", "ads", "progress", "shell", "games", "content"}},
    };
    return layers;
}

const Layer* LayerOf(const std::string& path) {
    const Layer* best = nullptr;
    size_t bestLength = 0;
    for (const Layer& layer : Layers())
        for (const std::string& folder : layer.folders)
            if (path.rfind(folder, 0) == 0 && folder.size() > bestLength) {
                best = &layer;
                bestLength = folder.size();
            }
    return best;
}

struct Violation {
    std::string file;
    int line;
    std::string include;
};

/// Include lines of the text that reach a layer the file's own layer may not include.
std::vector<Violation> Check(const std::string& file, std::istream& text) {
    std::vector<Violation> found;
    const Layer* own = LayerOf(file);
    if (!own) return found;
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::string line;
    int number = 0;
    while (std::getline(text, line)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, includeLine)) continue;
        const Layer* target = LayerOf(m[1]);
        if (!target || target == own || own->mayInclude.count(target->name)) continue;
        found.push_back({file, number, m[1]});
    }
    return found;
}

std::vector<Violation> ScanTree(const fs::path& root) {
    std::vector<Violation> found;
    for (const Layer& layer : Layers())
        for (const std::string& folder : layer.folders) {
            fs::path dir = root / folder;
            if (!fs::exists(dir)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(dir)) {
                if (!entry.is_regular_file()) continue;
                std::string ext = entry.path().extension().string();
                if (ext != ".h" && ext != ".cpp") continue;
                std::string relative = fs::relative(entry.path(), root).generic_string();
                if (LayerOf(relative) != &layer) continue;  // scanned under its own layer
                std::ifstream in(entry.path());
                for (Violation& v : Check(relative, in)) found.push_back(std::move(v));
            }
        }
    return found;
}

TEST(LayeringTest, NoFileIncludesALayerAboveItsOwn) {
    std::vector<Violation> found = ScanTree(QUORVIN_SOURCE_DIR);
    for (const Violation& v : found)
        ADD_FAILURE() << v.file << ":" << v.line << " includes \"" << v.include << "\", a layer it may not use";
    EXPECT_TRUE(found.empty());
}

TEST(LayeringTest, EveryLayerFolderExists) {
    for (const Layer& layer : Layers())
        for (const std::string& folder : layer.folders) {
            SCOPED_TRACE(layer.name);
            EXPECT_TRUE(fs::is_directory(fs::path(QUORVIN_SOURCE_DIR) / folder)) << folder;
        }
}

TEST(LayeringTest, ScanCatchesAnUpwardInclude) {
    struct Row {
        const char* name;
        std::string file;
        std::string text;
        size_t violations;
    };
    const Row rows[] = {
        {"shell includes a game", "shell/navigation/FlowManager.cpp", "#include \"games/merge/MergeManager.h\"\n", 1},
        {"foundation includes ads", "sdk/foundation/x.h", "  # include \"sdk/ads/AdManager.h\"\n", 1},
        {"platform includes the front end", "platform/engine/x.cpp", "#include \"platform/frontend/WindowRunner.h\"\n", 1},
        {"a game includes the shell", "games/merge/x.cpp", "#include \"shell/ui/CommonUIManager.h\"\n", 0},
        {"the executable includes the front end", "app/main.cpp", "#include \"platform/frontend/WindowRunner.h\"\n", 0},
        {"system headers are not layers", "progress/x.cpp", "#include <vector>\n#include \"nlohmann/json.hpp\"\n", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::istringstream text(row.text);
        EXPECT_EQ(Check(row.file, text).size(), row.violations);
    }
}

}  // namespace
