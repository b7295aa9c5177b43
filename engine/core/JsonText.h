#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

// Reading JSON that comes from outside the program: files, templates, scenes and the cloud
// slot. Nothing is thrown, whatever the text, and the nesting is limited while the text is
// read, before any of it is built: a tree nested a hundred thousand levels deep would
// overflow the stack later, when it is copied, compared or printed.
//
// maxDepth counts arrays and objects inside one another; the outermost one is level 1.
namespace json_detail {

// nlohmann's own tree builder, stopped at the nesting limit and keeping the first problem.
template <class J>
class LimitedBuilder : public nlohmann::detail::json_sax_dom_parser<J> {
    using Base = nlohmann::detail::json_sax_dom_parser<J>;

public:
    LimitedBuilder(J& result, int maxDepth) : Base(result, false), _maxDepth(maxDepth) {}

    bool start_object(std::size_t elements) {
        if (++_depth > _maxDepth) return TooDeep();
        return Base::start_object(elements);
    }
    bool end_object() {
        --_depth;
        return Base::end_object();
    }
    bool start_array(std::size_t elements) {
        if (++_depth > _maxDepth) return TooDeep();
        return Base::start_array(elements);
    }
    bool end_array() {
        --_depth;
        return Base::end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                     const Exception& error) {
        // The token itself is outside text of any length: only the place is named.
        if (_problem.empty())
            _problem = std::string(error.id == 406 ? "a number out of range" : "bad JSON") +
                       " at byte " + std::to_string(position);
        return false;
    }

    const std::string& problem() const { return _problem; }

private:
    bool TooDeep() {
        _problem = "nested deeper than " + std::to_string(_maxDepth) + " levels";
        return false;
    }

    int _maxDepth;
    int _depth = 0;
    std::string _problem;
};

template <class J, class Read>
std::optional<J> ParseLimited(int maxDepth, std::string* problem, Read read) {
    J result;
    LimitedBuilder<J> builder(result, maxDepth);
    bool parsed = false;
    try {
        parsed = read(builder);
    } catch (const std::exception&) {
        parsed = false;
    }
    if (parsed && !builder.is_errored() && builder.problem().empty()) return result;
    if (problem) *problem = builder.problem().empty() ? "bad JSON" : builder.problem();
    return std::nullopt;
}

template <class J>
void AppendExcerpt(const J& value, std::string& out, int depth, std::size_t limit) {
    if (out.size() > limit) return;
    if (value.is_array() || value.is_object()) {
        const bool array = value.is_array();
        if (depth == 0 || value.empty()) {
            out += array ? (value.empty() ? "[]" : "[...]") : (value.empty() ? "{}" : "{...}");
            return;
        }
        out += array ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            if (!array) out += QuoteText(it.key(), 24) + ':';
            AppendExcerpt(*it, out, depth - 1, limit);
        }
        out += array ? ']' : '}';
    } else if (value.is_string()) {
        out += QuoteText(value.template get_ref<const typename J::string_t&>(), 40);
    } else {
        out += value.dump();
    }
}

}  // namespace json_detail

// The document in text; none, with the reason in problem, for text that is not JSON, holds a
// number out of range or nests deeper than maxDepth.
template <class J = nlohmann::ordered_json>
std::optional<J> ParseJsonText(std::string_view text, int maxDepth,
                               std::string* problem = nullptr) {
    return json_detail::ParseLimited<J>(maxDepth, problem, [&](auto& builder) {
        return J::sax_parse(text.begin(), text.end(), &builder,
                            nlohmann::detail::input_format_t::json, true);
    });
}

// The same for a BSON document.
template <class J = nlohmann::ordered_json>
std::optional<J> ParseBson(const std::vector<std::uint8_t>& bytes, int maxDepth,
                           std::string* problem = nullptr) {
    return json_detail::ParseLimited<J>(maxDepth, problem, [&](auto& builder) {
        return J::sax_parse(bytes.begin(), bytes.end(), &builder,
                            nlohmann::detail::input_format_t::bson, true);
    });
}

// A value as a log line shows it: its compact JSON text (as dump() gives it), nested values
// past the third level as "[...]", strings cut short, the whole about 60 characters at most.
template <class J>
std::string JsonExcerpt(const J& value) {
    constexpr std::size_t kLimit = 60;
    std::string out;
    json_detail::AppendExcerpt(value, out, 3, kLimit);
    if (out.size() > kLimit + 20) {
        out.resize(Utf8Prefix(out, kLimit));
        out += "...";
    }
    return out;
}

}  // namespace engine
