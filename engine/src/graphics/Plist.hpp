// A reader for XML property lists (sprite sheets, particle descriptions).
#pragma once

#include <string>
#include <vector>

namespace vel::plist {

struct Value {
    enum class Type { None, String, Real, Integer, Bool, Data, Dict, Array };
    Type type = Type::None;
    std::string text;  // String and Data (Data: the base64 text as written)
    double number = 0.0;
    bool boolean = false;
    std::vector<std::string> keys;  // Dict
    std::vector<Value> items;       // Dict values (same order as keys) and Array items

    const Value* find(const std::string& key) const;
    // A number (integer, real, boolean or numeric string), else the fallback.
    double num(const std::string& key, double fallback = 0.0) const;
    std::string str(const std::string& key, const std::string& fallback = {}) const;
    bool flag(const std::string& key, bool fallback = false) const;
};

// Parses a whole document; false with a message when it is not a well-formed plist.
bool parse(const std::string& xml, Value& root, std::string& error);

// All the numbers in a text such as "{{1,2},{3,4}}", in order.
std::vector<double> numbersIn(const std::string& text);

}  // namespace vel::plist
