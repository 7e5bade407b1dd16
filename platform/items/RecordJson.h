// The JSON text of a stored record or result block, read into a document. A record is read
// at every load of its item, so the common form (what the items write: compact, ASCII, no
// \u escapes) is read by a reader of our own that builds the document directly; any other
// text, and every text that is no JSON at all, goes to the JSON library's parser, so the
// document and the errors are the library's own either way.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace m44::items {

// As nlohmann::json::parse(text): raises nlohmann::json::parse_error on a damaged text.
nlohmann::json ParseRecordJson(std::string_view text);
// As nlohmann::json::parse(text, nullptr, false): a discarded value on a damaged text.
nlohmann::json ParseRecordJsonOrDiscarded(std::string_view text);

namespace detail {
// The reader of the common form alone: false (and `out` unspecified) for any text it does
// not take, which the library's parser then reads.
bool ParseCommonJson(std::string_view text, nlohmann::json& out);
}  // namespace detail

}  // namespace m44::items
