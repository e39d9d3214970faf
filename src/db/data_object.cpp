/*
 * Goes between text and a JSON object through the shared json reader and writer, passing a reader
 * error on as its plain message.
 */
#include "db/data_object.hpp"

#include <nlohmann/json.hpp>

#include "json/value.hpp"
#include "json/writer.hpp"

namespace brovika::db {

Result<nlohmann::json> read_data_object(std::string_view text) {
    auto v = json::parse_value(text);
    if (!v) return fail(v.error().to_string());
    if (!v->is_object()) return fail("not a JSON object");
    return std::move(*v);
}

std::string write_data_object(const nlohmann::json& object) { return json::to_string(object); }

}  // namespace brovika::db
