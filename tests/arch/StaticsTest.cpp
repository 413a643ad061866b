// Every mutable static of the tree says on its line, or on the comment line above, why it is no
// state of a run (a constant, a cache of immutable data, a counter only compared); state of a run
// lives in eng::RunState.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

/// The line with its template arguments folded to "<>", so a type's parentheses do not read as a call.
std::string FoldTemplates(std::string code) {
    static const std::regex innermost(R"(<[^<>;{}]*>)");
    for (std::string folded; (folded = std::regex_replace(code, innermost, "<>")) != code;) code = folded;
    return code;
}

/// The code of a line declares a mutable static or thread-local variable.
bool DeclaresMutableStatic(const std::string& code) {
    static const std::regex declaration(
        R"(^\s*(inline\s+)?(static|thread_local)\s+(inline\s+)?(static\s+)?[\w:<>*&\s]+?\s+[*&]?\w+\s*(\[[^\]]*\])?\s*(=.*|\{.*\})?;\s*$)");
    static const std::regex constant(R"(\b(const|constexpr)\b)");
    const std::string folded = FoldTemplates(code);
    return std::regex_match(folded, declaration) && !std::regex_search(folded, constant);
}

/// Line numbers of mutable statics without a reason: no comment on the line, none on the line
/// above, and not in a run of such declarations under one comment.
std::vector<int> StaticsWithoutAReason(std::istream& text) {
    static const std::regex literal(R"("(?:[^"\\]|\\.)*")");
    std::vector<int> found;
    std::string line;
    std::string above;
    bool aboveDeclares = false;
    for (int number = 1; std::getline(text, line); ++number) {
        if (line.find("static") == std::string::npos && line.find("thread_local") == std::string::npos) {
            above = line;
            aboveDeclares = false;
            continue;
        }
        std::string code = std::regex_replace(line, literal, "\"\"");
        const size_t comment = code.find("//");
        if (comment != std::string::npos) code.resize(comment);
        const bool declares = DeclaresMutableStatic(code);
        const bool aboveIsComment = above.find_first_not_of(" \t") != std::string::npos &&
                                    above.compare(above.find_first_not_of(" \t"), 2, "//") == 0;
        if (declares && comment == std::string::npos && !aboveIsComment && !aboveDeclares) found.push_back(number);
        above = line;
        aboveDeclares = declares;
    }
    return found;
}

TEST(StaticsTest, EveryMutableStaticSaysWhy) {
    const fs::path root = QUORVIN_SOURCE_DIR;
    for (const char* top : {"platform", "sdk", "progress", "shell", "games", "content", "app"})
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            for (int line : StaticsWithoutAReason(in))
                ADD_FAILURE() << fs::relative(entry.path(), root).generic_string() << ":" << line
                              << " is a mutable static with no reason; keep state of a run in eng::RunState";
        }
}

TEST(StaticsTest, ScanFindsOnlyUnexplainedMutableStatics) {
    struct Row {
        const char* name;
        const char* text;
        std::vector<int> lines;
    };
    const Row rows[] = {
        {"an instance pointer", "class A {\n    inline static eng::Ref<A> instance_;\n};\n", {2}},
        {"a local counter", "int Next() {\n    static int n = 0;\n    return ++n;\n}\n", {2}},
        {"a thread-local", "thread_local std::vector<int> scratch;\n", {1}},
        {"a callback slot", "static std::function<void(const std::string&)> action;\n", {1}},
        {"a reason above", "// A cache of immutable data.\nstatic std::map<int, int> cache;\n", {}},
        {"a reason on the line", "static bool done = false;  // registration runs once\n", {}},
        {"a group under one reason", "// Process-wide.\nstatic std::mutex m;\nstatic bool busy;\n", {}},
        {"constants", "static constexpr int kMax = 4;\nstatic const std::string kName = \"x\";\n", {}},
        {"functions", "static void Reset();\nstatic Statics& S();\nstatic int Count() { return 1; }\n", {}},
        {"text and comments", "const char* k = \"static int x;\";\n// static int y;\n", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::istringstream text(row.text);
        EXPECT_EQ(StaticsWithoutAReason(text), row.lines);
    }
}

}  // namespace
