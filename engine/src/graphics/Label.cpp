// Text labels: the text is rasterised once per change into a texture that draws like a sprite.
#include "vel/Label.hpp"

#include <new>

#include "Font.hpp"
#include "RenderImpl.hpp"
#include "vel/Texture.hpp"

namespace vel {

// The label owns this through a plain pointer, made in init() and deleted in the destructor. A
// null texture means there is nothing to draw.
struct Label::Raster {
    RefPtr<Texture2D> texture;
    Rect quad;  // where the text stands in the content
};

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            Size dimensions, TextHAlign h, TextVAlign v) {
    return finishCreate(new (std::nothrow) Label(), [&](Label* l) {
        return l->init(text, fontFile, fontSize, dimensions, h, v);
    });
}

// rasterise() comes last because it reads the text, font, size, box and alignment set before it,
// and returns at once without raster_. Text that can't be drawn doesn't make creation fail: the
// label exists and stays blank until a later change rasterises well.
bool Label::init(const std::string& text, const std::string& fontFile, float fontSize,
                 Size dimensions, TextHAlign h, TextVAlign v) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    raster_ = new (std::nothrow) Raster();
    if (!raster_) return false;
    text_ = text;
    font_ = text::resolveFont(fontFile);
    fontSize_ = fontSize > 0 ? fontSize : 12.0f;
    dimensions_ = dimensions;
    hAlign_ = h;
    vAlign_ = v;
    rasterise();
    return true;
}

Label::~Label() {
    delete raster_;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rasterise();
}

void Label::setTextColor(Color4B c) {
    if (c == textColor_) return;
    textColor_ = c;
    rasterise();
}

void Label::setAlignment(TextHAlign h, TextVAlign v) {
    if (h == hAlign_ && v == vAlign_) return;
    hAlign_ = h;
    vAlign_ = v;
    rasterise();
}

// Rebuilds texture, quad and content size together. The old texture and quad are dropped first, so
// a failed attempt leaves a blank label and not the previous text. A setter that changes the look
// must call this after storing its value.
void Label::rasterise() {
    if (!raster_) return;
    raster_->texture.reset();
    raster_->quad = Rect();
    text::Bitmap bm;
    const text::Align align = hAlign_ == TextHAlign::Center  ? text::Align::Center
                              : hAlign_ == TextHAlign::Right ? text::Align::Right
                                                             : text::Align::Left;
    const bool drawn =
        !text_.empty() && !font_.empty() && text::render(font_, fontSize_, text_, align, bm);
    // Both sides must be positive for the box to count: 200 x 0 is treated as no box, and the
    // label takes the size of its text.
    const bool fixed = dimensions_.width > 0 && dimensions_.height > 0;
    if (!drawn) {
        setContentSize(fixed ? dimensions_ : Size());
        return;
    }
    std::vector<std::uint8_t> rgba(bm.coverage.size() * 4);
    for (std::size_t i = 0; i < bm.coverage.size(); ++i) {
        rgba[i * 4] = textColor_.r;
        rgba[i * 4 + 1] = textColor_.g;
        rgba[i * 4 + 2] = textColor_.b;
        // Adding 127 rounds to nearest: coverage 100 with alpha 150 gives 15127 / 255 = 59, where
        // plain division of 15000 would give 58.
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(
            (static_cast<unsigned>(bm.coverage[i]) * textColor_.a + 127) / 255);
    }
    Texture2D* tex = Texture2D::create();
    if (!tex ||
        !tex->initWithData(rgba.data(), rgba.size(), PixelFormat::RGBA8888, bm.width, bm.height,
                           Size(static_cast<float>(bm.width), static_cast<float>(bm.height)))) {
        setContentSize(fixed ? dimensions_ : Size());
        return;
    }
    tex->setSourceName("label:" + text_);
    raster_->texture = tex;
    const float w = static_cast<float>(bm.width), h = static_cast<float>(bm.height);
    const Size box = fixed ? dimensions_ : Size(w, h);
    // Left and bottom alignment keep 0, as y grows upwards here. Text 80 wide in a box of 200
    // starts at x 60 when centred and at 120 when right-aligned; in a box of 60, centring gives
    // -10 and the text sticks out on both sides.
    float x = 0, y = 0;
    if (hAlign_ == TextHAlign::Center) x = (box.width - w) / 2;
    if (hAlign_ == TextHAlign::Right) x = box.width - w;
    if (vAlign_ == TextVAlign::Top) y = box.height - h;
    if (vAlign_ == TextVAlign::Center) y = (box.height - h) / 2;
    raster_->quad = Rect(x, y, w, h);
    setContentSize(box);
}

void Label::draw(Renderer& renderer, const Affine& nodeToWorld, std::uint8_t displayedOpacity) {
    if (!raster_ || !raster_->texture) return;
    Texture2D* tex = raster_->texture.get();
    const Rect& q = raster_->quad;
    const int w = tex->getPixelsWide(), h = tex->getPixelsHigh();
    // Texture rows count downwards and node y upwards, hence the negative scale. With a quad at y
    // 5 and 20 high, row 0 lands on y 25 and row 20 on y 5.
    const Affine texToLocal{
        q.size.width / static_cast<float>(w),   0,          0,
        -q.size.height / static_cast<float>(h), q.origin.x, q.origin.y + q.size.height};
    recordTexture(renderer, tex, nullptr, 0, 0, w, h, texToLocal, nodeToWorld, displayedOpacity,
                  getColor(), BlendFunc::alphaPremultiplied());
}

}  // namespace vel
