#pragma once
// GameUtils, files: file URLs, directory listings, whole-file reads and stream copies.
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/http/HttpRequest.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// The size of the buffer CopyTo uses.
inline constexpr size_t kCopyBufferSize = 16384;

/// url without a leading "file:" and the "//" that may follow it (case-sensitive).
std::string FileUrlToPath(std::string_view url);
/// The full paths of the files directly in path (not in subfolders) whose extension is one of
/// the list ("" matches every file), appended extension by extension. sort 1: ascending by
/// file name without extension, letter case ignored; 0: descending; other values: as listed.
/// A missing folder gives an empty list; errors while listing an existing one reach the caller.
std::vector<std::string> GetFileList(const std::string& path, const std::vector<std::string>& extensions, int sort = 1);
/// A finished request for the file: fileName gets "File://" in front unless it starts with
/// "File:" or "jar:". The file is read at once (no network); a file that cannot be read gives
/// a request with an error and status 0, never an exception.
std::shared_ptr<eng::HttpRequest> ReadFromFile(const std::string& fileName);
/// Copies everything from input to output in chunks of kCopyBufferSize bytes until a read
/// returns nothing.
void CopyTo(std::istream& input, std::ostream& output);

}  // namespace Quorvin::SDK::Utilities::GameUtils
