// Placeholder art for pictures that are missing from the asset paths, drawn by kind: by default a
// card (a rounded rectangle in a colour derived from the name, a darker border and the name
// written inside). Sizes and kinds come from the table "placeholder-sizes.txt" and the table files
// "placeholder-sizes/*.txt" in the asset paths (one "name width height [kind]" a line, '#'
// comments), read in that order only as far as a name asks; names not in them get the default
// size and are cards. Each generated name is logged once.
#pragma once

#include <cstdint>
#include <string>

#include "vel/Math.hpp"

namespace vel {

class Image;

// What a placeholder looks like, after what the picture is for; the table's word for each is its
// name in lower case.
enum class PlaceholderKind {
    Card,    // an opaque rounded card with a border and the name (tools, buttons, things)
    Dimmer,  // translucent black over the whole box, the name small in a corner
    Frame,   // a hollow outline, its middle clear
    Ring,    // a hollow ellipse inscribed in the box, its hole clear
    Dirt,    // a soft translucent blob in an earthy colour, densest in the middle
    Glass,   // a pale bluish translucent card with a thin border
    Brush,   // a soft white round stamp, opaque in the middle, clear at its rim (no name)
    Arrow,   // an opaque arrow pointing down, filling its box
};

class Placeholders {
public:
    static Placeholders& instance();

    static constexpr Size kDefaultSize{64.0f, 64.0f};

    // The size a placeholder for `name` gets.
    Size sizeFor(const std::string& name);
    // The kind of placeholder the tables give `name` (a card when they do not name it).
    PlaceholderKind kindFor(const std::string& name);
    // A new image (autoreleased) for `name`.
    Image* generate(const std::string& name);
    // The size for `name`, logging the first time that its picture is missing.
    Size announce(const std::string& name);
    // Writes the placeholder's straight RGBA pixels at the given size (what generate() holds)
    // into `rgba`, width * height * 4 bytes.
    bool drawPixels(const std::string& name, int width, int height, std::uint8_t* rgba);
    // The same pixels premultiplied, as ARGB words (0xAARRGGBB), width * height of them.
    bool drawPremultiplied(const std::string& name, int width, int height, std::uint32_t* argb);
    // Forgets the loaded table (it is read again on next use).
    void reload();

private:
    // Makes the table, unread, if there is none yet.
    void load();

    struct Table;
    Table* table_ = nullptr;
};

}  // namespace vel
