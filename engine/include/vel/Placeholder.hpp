// Placeholder art for pictures that are missing from the asset paths: a rounded rectangle in a
// colour derived from the name, a darker border and the name written inside. Sizes come from the
// table "placeholder-sizes.txt" and the table files "placeholder-sizes/*.txt" in the asset paths
// (one "name width height" a line, '#' comments); names not in them get the default size. Each
// generated name is logged once.
#pragma once

#include <cstdint>
#include <string>

#include "vel/Math.hpp"

namespace vel {

class Image;

class Placeholders {
public:
    static Placeholders& instance();

    static constexpr Size kDefaultSize{64.0f, 64.0f};

    // The size a placeholder for `name` gets.
    Size sizeFor(const std::string& name);
    // A new image (autoreleased) for `name`.
    Image* generate(const std::string& name);
    // The size for `name`, logging the first time that its picture is missing.
    Size announce(const std::string& name);
    // Writes the placeholder's straight RGBA pixels at the given size (what generate() holds)
    // into `rgba`, width * height * 4 bytes.
    bool drawPixels(const std::string& name, int width, int height, std::uint8_t* rgba);
    // Forgets the loaded table (it is read again on next use).
    void reload();

private:
    bool loaded_ = false;
    struct Table;
    Table* table_ = nullptr;
};

}  // namespace vel
