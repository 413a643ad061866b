/*
 * Turns a JSON object from a file or URL into a map of key to text. Load picks the transport and
 * passes the text to Parse, which also serves callers that already hold it. ok becomes true only
 * after the whole object is converted; until then error carries the reason.
 */
#include "platform/services/remoteconfig/RemoteConfigSource.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/Application.h"
#include "platform/engine/text/JsonReader.h"
#include "platform/services/http/CurlTransfer.h"
#include "platform/services/files/TextFile.h"

namespace eng {

std::string RemoteConfigSource::DefaultPath() { return Application::ContentPath() + "/data/remote-config.json"; }

RemoteConfigValues RemoteConfigSource::Parse(const std::string& text) {
    RemoteConfigValues out;
    nlohmann::json doc = JsonReader::Parse(text, &out.error);
    // JsonReader::Parse has already written the reason to out.error, and ok is still false.
    if (doc.is_discarded()) return out;
    if (!doc.is_object()) {
        out.error = std::string("expected a JSON object of key to value, found ") + doc.type_name();
        return out;
    }
    // The document's object is ordered by key, as the map is: each key goes in at the end.
    for (auto& [key, value] : doc.items()) {
        // A string is taken without its JSON quotes; dumped, "true" would keep them and no longer
        // read as a boolean.
        out.values.emplace_hint(out.values.end(), key,
                                value.is_string() ? value.get<std::string>()
                                                  : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    out.ok = true;
    return out;
}

RemoteConfigValues RemoteConfigSource::Load(const std::string& source, double timeoutSeconds,
                                            const std::atomic<bool>* abort) {
    RemoteConfigValues out;
    if (CurlTransfer::IsHttpUrl(source)) {
        CurlResult r = CurlTransfer::Get(source, timeoutSeconds, abort);
        if (!r.error.empty()) {
            out.error = source + ": " + r.error;
            return out;
        }
        out = Parse(r.body);
    } else {
        auto text = TextFile::Read(source);
        if (!text) {
            out.error = source + ": cannot read the file";
            return out;
        }
        out = Parse(*text);
    }
    // Only parse errors get the prefix here, since the read and download errors above already
    // carry it. An array gives "<source>: expected a JSON object of key to value, found array".
    if (!out.ok) out.error = source + ": " + out.error;
    return out;
}

}  // namespace eng
