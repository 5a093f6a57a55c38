// Text labels from a TrueType font file (DejaVu Sans when the named file is missing).
#pragma once

#include <string>

#include "vel/Node.hpp"

namespace vel {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, Size dimensions = {},
                                TextHAlign h = TextHAlign::Left, TextVAlign v = TextVAlign::Top);
    // Its parameters differ from Node::init(), so it does not override that one, and it hides it
    // from calls made through Label.
    bool init(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
              TextHAlign h, TextVAlign v);

    void setString(const std::string& text);
    // Refers to the label's own string: copy it to keep the text past the label's life.
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B c);
    Color4B getTextColor() const { return textColor_; }
    void setAlignment(TextHAlign h, TextVAlign v);

    // Text "42" gives "label:42"; even an empty text gives "label:", not the "" of nodes without a
    // picture.
    std::string pictureName() const override { return "label:" + text_; }
    void draw(Renderer& renderer, const Affine& nodeToWorld,
              std::uint8_t displayedOpacity) override;

protected:
    Label() = default;
    ~Label() override;

private:
    void rasterise();

    std::string text_;
    std::string font_;
    float fontSize_ = 12.0f;
    Size dimensions_;
    TextHAlign hAlign_ = TextHAlign::Left;
    TextVAlign vAlign_ = TextVAlign::Top;
    // Kept apart from the node colour that getColor() returns; opaque white at first.
    Color4B textColor_{255, 255, 255, 255};
    struct Raster;
    // A plain pointer to a type left incomplete here, so nothing frees it by itself.
    Raster* raster_ = nullptr;
};

}  // namespace vel
