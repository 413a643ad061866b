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

// Reads the sources under QUORVIN_SOURCE_DIR as text and fails where code reaches a layer it may
// not use, where a lower layer names a game's class, or where a folder grows too large. Layers()
// is the one table of rules, and LayerOf maps a path to its row for both scans. ScanTree hands
// each file to Check for its includes, while ClassesDefinedIn collects the names that
// NamesOfGameClasses then looks for. Findings travel as Violation records and become test failures
// with file and line. The text checks take a stream, so some tests feed them short made-up sources
// instead of files.
struct Layer {
    const char* name;
    std::vector<std::string> folders;  // relative to the source root, "/"-terminated
    std::set<std::string> mayInclude;  // other layers this one may include
};

// Each layer may include itself and the layers it names; a folder belongs to the layer with the
// longest matching prefix.
const std::vector<Layer>& Layers() {
    // Static, so the rows keep their addresses: LayerOf returns pointers into this vector, and
    // Check and ScanTree compare layers by pointer. Permission is not inherited through another
    // layer. Each row lists everything it may reach, so a new layer must be added by name to the
    // set of every layer that is to use it.
    static const std::vector<Layer> layers = {
        {"platform", {"platform/"}, {}},
        {"frontend", {"platform/frontend/"}, {"platform"}},
        {"foundation", {"sdk/foundation/"}, {"platform"}},
        {"ads", {"sdk/ads/"}, {"platform", "foundation"}},
        {"progress", {"progress/"}, {"platform", "foundation", "ads"}},
        {"shell", {"shell/"}, {"platform", "foundation", "ads", "progress"}},
        {"common", {"games/common/"}, {"platform", "foundation", "ads", "progress", "shell"}},
        {"merge", {"games/merge/"}, {"platform", "foundation", "ads", "progress", "shell", "common"}},
        {"flight", {"games/flight/"}, {"platform", "foundation", "ads", "progress", "shell", "common"}},
        {"petjump", {"games/petjump/"}, {"platform", "foundation", "ads", "progress", "shell", "common"}},
        {"content", {"content/"}, {"platform", "foundation", "ads", "progress", "shell", "common", "merge", "flight", "petjump"}},
        {"app", {"app/"}, {"platform", "frontend", "foundation", "ads", "progress", "shell", "common", "merge", "flight", "petjump", "content"}},
    };
    return layers;
}

// Gives null for a path in no layer, such as "nlohmann/json.hpp". For
// "platform/frontend/WindowRunner.h" both "platform/" (9 characters) and "platform/frontend/" (18)
// match, and the longer one wins, so the file belongs to frontend wherever the rows stand in the
// table.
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
    // The quoted path in the include scan, the class name in the scan for game classes.
    std::string include;
};

/// Include lines of the text that reach a layer the file's own layer may not include.
std::vector<Violation> Check(const std::string& file, std::istream& text) {
    std::vector<Violation> found;
    const Layer* own = LayerOf(file);
    // A file outside the table has no rules to break and yields nothing.
    if (!own) return found;
    // Matches only quoted includes, with spaces allowed around the hash sign; the first group is
    // the path. Includes in angle brackets never match.
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::string line;
    int number = 0;
    while (std::getline(text, line)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, includeLine)) continue;
        // The path is judged as written, from the source root. It is not resolved against the
        // folder of the including file.
        const Layer* target = LayerOf(m[1]);
        // An include passes if it belongs to no layer, to the file's own layer, or to one the
        // layer names. For a flight file that includes a merge header none of these holds, since
        // "merge" is not in the set of flight.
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
            // A missing folder is passed over here; EveryLayerFolderExists is the test that
            // reports it.
            if (!fs::exists(dir)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(dir)) {
                if (!entry.is_regular_file()) continue;
                std::string ext = entry.path().extension().string();
                if (ext != ".h" && ext != ".cpp") continue;
                // The generic form has forward slashes on every platform, as the prefixes in the
                // table do.
                std::string relative = fs::relative(entry.path(), root).generic_string();
                // The walk of "platform/" also goes down into "platform/frontend/". Without this
                // check a violation there would be reported twice, once for each walk.
                if (LayerOf(relative) != &layer) continue;  // scanned under its own layer
                std::ifstream in(entry.path());
                for (Violation& v : Check(relative, in)) found.push_back(std::move(v));
            }
        }
    return found;
}

// Layers below the games: none of their files may name a class the games define, even by a
// forward declaration (which an include scan cannot see).
bool BelowTheGames(const std::string& path) {
    const Layer* layer = LayerOf(path);
    if (!layer) return false;
    // A std::string, so that the comparisons below compare text and not pointers.
    const std::string name = layer->name;
    return name == "platform" || name == "frontend" || name == "foundation" || name == "ads" || name == "progress" ||
           name == "shell";
}

/// Class and struct names defined or declared at the start of a line in the text.
std::set<std::string> ClassesDefinedIn(std::istream& text) {
    // Takes a type only when the keyword starts the line, the name begins with a capital and the
    // opening brace is on the same line. Indented types and plain forward declarations are
    // therefore left out of the set.
    static const std::regex classLine(R"(^(?:class|struct)\s+([A-Z][A-Za-z0-9_]*)\b[^;]*\{)");
    std::set<std::string> found;
    std::string line;
    while (std::getline(text, line)) {
        std::smatch m;
        if (std::regex_search(line, m, classLine)) found.insert(m[1]);
    }
    return found;
}

/// Lines of a lower-layer file that name one of the games' classes (comments and text literals
/// skipped).
std::vector<Violation> NamesOfGameClasses(const std::string& file, std::istream& text,
                                          const std::set<std::string>& gameClasses) {
    std::vector<Violation> found;
    // Splits the code into whole identifiers, so a longer name that merely contains a class name
    // does not count.
    static const std::regex word(R"([A-Za-z_][A-Za-z0-9_]*)");
    std::string line;
    int number = 0;
    while (std::getline(text, line)) {
        ++number;
        static const std::regex literal(R"("(?:[^"\\]|\\.)*")");
        // The line is cut at the first "//" and then each literal is emptied. Block comments are
        // not recognised, so a class name inside one still counts.
        const std::string code = std::regex_replace(line.substr(0, line.find("//")), literal, "\"\"");
        // Adds one record for each occurrence, so a class named twice on a line is reported twice.
        for (std::sregex_iterator it(code.begin(), code.end(), word), end; it != end; ++it)
            if (gameClasses.count(it->str())) found.push_back({file, number, it->str()});
    }
    return found;
}

// Paths come back relative to the root with forward slashes, ready for LayerOf. A folder that does
// not exist gives an empty list.
std::vector<std::string> SourcesUnder(const fs::path& root, const std::string& folder) {
    std::vector<std::string> files;
    if (!fs::exists(root / folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext == ".h" || ext == ".cpp") files.push_back(fs::relative(entry.path(), root).generic_string());
    }
    return files;
}

TEST(LayeringTest, NoLowerLayerNamesAGameClass) {
    const fs::path root = QUORVIN_SOURCE_DIR;
    std::set<std::string> gameClasses;
    for (const std::string& file : SourcesUnder(root, "games/"))
        if (file.ends_with(".h")) {
            std::ifstream in(root / file);
            for (const std::string& name : ClassesDefinedIn(in)) gameClasses.insert(name);
        }
    // With no names to look for, every file would pass and the test would prove nothing.
    ASSERT_FALSE(gameClasses.empty());
    for (const char* folder : {"platform/", "sdk/", "progress/", "shell/"})
        for (const std::string& file : SourcesUnder(root, folder)) {
            // "sdk/" is walked as a whole, so a file in neither of its two layers is dropped here.
            if (!BelowTheGames(file)) continue;
            std::ifstream in(root / file);
            for (const Violation& v : NamesOfGameClasses(file, in, gameClasses))
                ADD_FAILURE() << v.file << ":" << v.line << " names the game class " << v.include;
        }
}

TEST(LayeringTest, GameClassScanCatchesAForwardDeclaration) {
    std::istringstream header("class UINoMoneyMessage : public Popup {\nstruct Tuning {\nclass Later;\n");
    const std::set<std::string> classes = ClassesDefinedIn(header);
    // "class Later;" opens no body, so it is not taken as a class of the games.
    EXPECT_EQ(classes, (std::set<std::string>{"UINoMoneyMessage", "Tuning"}));
    std::istringstream shell(
        "class UINoMoneyMessage;\n// UINoMoneyMessage in a comment\nconst char* k = \"UINoMoneyMessage\";\n");
    // Of the three lines that hold the name only the forward declaration counts; the comment and
    // the literal do not.
    EXPECT_EQ(NamesOfGameClasses("shell/navigation/x.h", shell, classes).size(), 1u);
}

TEST(LayeringTest, NoFileIncludesALayerAboveItsOwn) {
    std::vector<Violation> found = ScanTree(QUORVIN_SOURCE_DIR);
    for (const Violation& v : found)
        ADD_FAILURE() << v.file << ":" << v.line << " includes \"" << v.include << "\", a layer it may not use";
    EXPECT_TRUE(found.empty());
}

TEST(LayeringTest, NoFolderHoldsMoreThanFortySources) {
    const fs::path root = QUORVIN_SOURCE_DIR;
    // Keyed by the folder directly around the file, so a subfolder has a count of its own. Forty
    // sources pass and forty-one fail. Tests and benchmarks are counted too, though they belong to
    // no layer.
    std::map<std::string, int> perFolder;
    for (const char* top : {"platform/", "sdk/", "progress/", "shell/", "games/", "content/", "app/", "tests/", "bench/"})
        for (const std::string& file : SourcesUnder(root, top))
            ++perFolder[fs::path(file).parent_path().generic_string()];
    for (const auto& [folder, count] : perFolder) EXPECT_LE(count, 40) << folder;
}

TEST(LayeringTest, EveryLayerFolderExists) {
    for (const Layer& layer : Layers())
        for (const std::string& folder : layer.folders) {
            SCOPED_TRACE(layer.name);
            EXPECT_TRUE(fs::is_directory(fs::path(QUORVIN_SOURCE_DIR) / folder)) << folder;
        }
}

// The rows go to Check as text, so the paths in them need not exist; their prefixes alone decide
// the outcome.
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
        {"a game includes another game", "games/flight/x.cpp", "#include \"games/merge/board/MergeManager.h\"\n", 1},
        {"the board includes the flight", "games/merge/x.cpp", "#include \"games/flight/body/PlayerPivot.h\"\n", 1},
        {"a game includes the shared folder", "games/petjump/x.cpp", "#include \"games/common/GameLinks.h\"\n", 0},
        {"the shared folder includes a game", "games/common/x.cpp", "#include \"games/merge/board/MergeManager.h\"\n", 1},
        {"content includes every game", "content/x.cpp", "#include \"games/petjump/round/PetjumpGame.h\"\n", 0},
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
