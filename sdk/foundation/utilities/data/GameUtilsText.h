#pragma once
// GameUtils, text helpers: newlines, emoji removal, URI query parameters, the language-to-culture
// table, aggregated error messages and small log helpers. Text is UTF-8.
#include <map>
#include <string>
#include <string_view>

#include "sdk/foundation/components/AggregateException.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// Every CR LF pair, lone CR and lone LF replaced by one blank.
std::string ReplaceNewlinesWithSpaces(std::string_view s);
/// The text without emoji. Walks text elements (a character with the combining marks after it):
/// a character outside the basic plane is dropped and starts an emoji; inside an emoji a zero-width
/// joiner, a variation selector 16 and the element right after a joiner are dropped too; any
/// other element is kept and ends the emoji.
std::string RemoveEmojis(std::string_view str);
/// The parameters of the query part of the URI text as given: the text after the first "?"
/// (a "#" fragment included) split at "&", each piece at "=" (name, value; no "=" gives the empty
/// value; parts after a second "=" are ignored), both percent-decoded and then "+" read as a
/// blank; a later name replaces an earlier one. No "?" gives an empty map.
std::map<std::string, std::string> GetUriQueryParams(std::string_view uri);
/// The culture name for an English language name: English en-US, French fr-FR, German de-DE,
/// Portuguese pt-BR, Spanish es-419, anything else en-US.
std::string GetCultureInfoFromLanguage(std::string_view language);
/// The messages of every inner error, nested aggregates flattened, joined by ", ".
std::string GetAggregatedExceptionMessage(const AggregateException& error);
/// Writes the message to the log at info level when condition holds.
void LogIf(bool condition, std::string_view message);
/// Writes the message to the log at info level.
void LogBlue(std::string_view message);
/// Always true.
bool True();

}  // namespace Quorvin::SDK::Utilities::GameUtils
