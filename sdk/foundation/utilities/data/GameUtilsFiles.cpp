/*
 * Lists folders, reads whole files behind the HTTP request type and copies streams. ReadFromFile
 * turns a name into an address, strips the scheme again to get the local path, and finishes the
 * request before returning it. GetFileList collects matches for each extension and only then sorts
 * the whole list.
 */
#include "sdk/foundation/utilities/data/GameUtilsFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/services/files/TextFile.h"

namespace Quorvin::SDK::Utilities::GameUtils {
namespace {

namespace fs = std::filesystem;

std::string LowerStem(const std::string& path) {
    std::string stem = fs::path(path).stem().string();
    // The cast to unsigned char matters because std::tolower is undefined for negative char values
    // other than EOF.
    for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return stem;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The local path of a "File:" / "file:" address ("//" after the scheme is dropped).
std::string LocalPathOf(std::string_view address) {
    std::string_view rest = address.substr(5);
    if (StartsWith(rest, "//")) rest.remove_prefix(2);
    return std::string(rest);
}

}  // namespace

std::string FileUrlToPath(std::string_view url) {
    if (!StartsWith(url, "file:")) return std::string(url);
    url.remove_prefix(5);
    if (StartsWith(url, "//")) url.remove_prefix(2);
    return std::string(url);
}

std::vector<std::string> GetFileList(const std::string& path, const std::vector<std::string>& extensions, int sort) {
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return files;
    // The folder is scanned once per extension, so a file that matches two entries, such as "" and
    // "txt", is listed twice.
    for (const std::string& extension : extensions) {
        std::vector<std::string> matches;
        for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
            if (!entry.is_regular_file()) continue;
            const std::string name = entry.path().filename().string();
            if (!extension.empty()) {
                const std::string suffix = "." + extension;
                // The size test must come first, or the unsigned subtraction would wrap for names
                // shorter than the suffix.
                if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                    continue;
            }
            matches.push_back(entry.path().string());
        }
        std::sort(matches.begin(), matches.end());  // directory order is unspecified; make it stable
        files.insert(files.end(), matches.begin(), matches.end());
    }
    if (sort == 1 || sort == 0) {
        // Stability keeps files with equal stems in the order of the extension list: with "png"
        // before "txt", a.png stays ahead of a.txt. Descending order swaps the operands, since
        // negating the test would make equal names compare as less.
        std::stable_sort(files.begin(), files.end(), [sort](const std::string& a, const std::string& b) {
            return sort == 1 ? LowerStem(a) < LowerStem(b) : LowerStem(b) < LowerStem(a);
        });
    }
    return files;
}

std::shared_ptr<eng::HttpRequest> ReadFromFile(const std::string& fileName) {
    const std::string address =
        StartsWith(fileName, "File:") || StartsWith(fileName, "jar:") ? fileName : "File://" + fileName;
    auto request = std::make_shared<eng::HttpRequest>(address);
    if (StartsWith(address, "jar:")) {
        request->Finish(0, "", "Cannot read packaged files: " + address);
        return request;
    }
    if (auto text = eng::TextFile::Read(LocalPathOf(address)))
        request->Finish(200, std::move(*text), "");
    else
        request->Finish(0, "", "Cannot read file: " + address);
    return request;
}

void CopyTo(std::istream& input, std::ostream& output) {
    char buffer[kCopyBufferSize];
    while (true) {
        input.read(buffer, sizeof buffer);
        // The last chunk is usually short and sets the stream's fail state, so gcount decides what
        // to write. An input of 20000 bytes gives 16384, 3616 and then 0, which ends the loop.
        const std::streamsize got = input.gcount();
        if (got <= 0) break;
        output.write(buffer, got);
    }
}

}  // namespace Quorvin::SDK::Utilities::GameUtils
