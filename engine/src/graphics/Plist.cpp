/*
 * Turns the XML of a property list into a tree of Value nodes and looks entries up in it. parse()
 * checks the document and its plist element, then hands the first element inside to readNode(),
 * which calls itself for what dicts and arrays hold and passes the first error straight up. Text
 * is copied into the tree, so nothing in it points into the XML document, which is gone once
 * parse() returns. The lookups never fail: a missing key or an unsuitable type gives the caller's
 * fallback. numbersIn() stands apart and works on plain text.
 */
#include "Plist.hpp"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

namespace vel::plist {

namespace {

// The number must fill the whole string, apart from white space around it: strtod skips what comes
// before, the loop what comes after. So " 12 " gives 12, while "12px" stops at the p and is
// refused.
bool toNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
    return end && *end == '\0';
}

bool readNode(const pugi::xml_node& node, Value& out, std::string& error, int depth) {
    // The outermost value has depth 0, so 64 levels below it are read and the next is refused.
    // This bounds the recursion, and with it the stack a deeply nested document can use.
    if (depth > 64) {
        error = "nesting too deep";
        return false;
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        out.type = Value::Type::Dict;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") != 0) {
                error = std::string("value without a key in a dict: <") + child.name() + ">";
                return false;
            }
            // A value belongs to the key just before it; comments and other non-element nodes
            // between the two are stepped over.
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element)
                valueNode = valueNode.next_sibling();
            if (!valueNode) {
                error = std::string("key \"") + child.text().get() + "\" has no value";
                return false;
            }
            Value v;
            if (!readNode(valueNode, v, error, depth + 1)) return false;
            // Key and value are added together, and only once the value was read, so keys[i]
            // always goes with items[i].
            out.keys.emplace_back(child.text().get());
            out.items.push_back(std::move(v));
            // Moves on to the value, so that the loop's own step lands on the next key instead of
            // taking the value for one.
            child = valueNode;
        }
        return true;
    }
    if (std::strcmp(name, "array") == 0) {
        out.type = Value::Type::Array;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            Value v;
            if (!readNode(child, v, error, depth + 1)) return false;
            out.items.push_back(std::move(v));
        }
        return true;
    }
    if (std::strcmp(name, "string") == 0) {
        out.type = Value::Type::String;
        out.text = node.text().get();
        return true;
    }
    if (std::strcmp(name, "data") == 0) {
        out.type = Value::Type::Data;
        out.text = node.text().get();
        return true;
    }
    if (std::strcmp(name, "real") == 0 || std::strcmp(name, "integer") == 0) {
        out.type = name[0] == 'r' ? Value::Type::Real : Value::Type::Integer;
        if (!toNumber(node.text().get(), out.number)) {
            error = std::string("bad number \"") + node.text().get() + "\"";
            return false;
        }
        return true;
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        out.type = Value::Type::Bool;
        out.boolean = name[0] == 't';
        return true;
    }
    if (std::strcmp(name, "date") == 0) {
        out.type = Value::Type::String;
        out.text = node.text().get();
        return true;
    }
    error = std::string("unknown element <") + name + ">";
    return false;
}

}  // namespace

// A linear search: of duplicate keys the first wins. The pointer leads into items, so it holds
// only while this Value is neither changed nor destroyed.
const Value* Value::find(const std::string& key) const {
    if (type != Type::Dict) return nullptr;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) return &items[i];
    }
    return nullptr;
}

double Value::num(const std::string& key, double fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    switch (v->type) {
        case Type::Real:
        case Type::Integer:
            return v->number;
        case Type::Bool:
            return v->boolean ? 1.0 : 0.0;
        case Type::String: {
            double d = 0;
            return toNumber(v->text, d) ? d : fallback;
        }
        default:
            return fallback;
    }
}

std::string Value::str(const std::string& key, const std::string& fallback) const {
    const Value* v = find(key);
    if (!v || (v->type != Type::String && v->type != Type::Data)) return fallback;
    return v->text;
}

bool Value::flag(const std::string& key, bool fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (v->type == Type::Bool) return v->boolean;
    if (v->type == Type::Integer || v->type == Type::Real) return v->number != 0.0;
    // Any other text, "yes" or "TRUE" included, counts as false and does not give the fallback.
    if (v->type == Type::String) return v->text == "true" || v->text == "1";
    return fallback;
}

bool parse(const std::string& xml, Value& root, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        error = std::string("XML error at offset ") + std::to_string(result.offset) + ": " +
                result.description();
        return false;
    }
    pugi::xml_node top = doc.child("plist");
    if (!top) {
        error = "no <plist> element";
        return false;
    }
    pugi::xml_node first = top.first_child();
    while (first && first.type() != pugi::node_element) first = first.next_sibling();
    if (!first) {
        error = "empty <plist>";
        return false;
    }
    // Cleared only now, so the errors above leave the caller's root as it was; an error in
    // readNode() can leave it partly filled.
    root = Value{};
    return readNode(first, root, error, 0);
}

std::vector<double> numbersIn(const std::string& text) {
    std::vector<double> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const double d = std::strtod(p, &end);
            // A lone sign or dot converts to nothing and leaves end at p; the step below then
            // passes it, so the loop always moves on. In "{1,-2}" the brace and comma are passed
            // one by one, giving 1 and -2.
            if (end != p) {
                out.push_back(d);
                p = end;
                continue;
            }
        }
        ++p;
    }
    return out;
}

}  // namespace vel::plist
