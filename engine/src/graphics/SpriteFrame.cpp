// Sprite frames and the sprite-frame cache with XML property-list sprite sheets.
#include "vel/SpriteFrame.hpp"

#include <cmath>
#include <new>

#include "Plist.hpp"
#include "vel/Files.hpp"
#include "vel/Log.hpp"
#include "vel/Texture.hpp"

namespace vel {

// Describes pieces of textures as named frames and fills a cache of them from property-list
// sheets. addSpriteFramesWithFile finds and parses the sheet, settles its format and texture, then
// reads each entry into a frame and stores it through addSpriteFrame. Lookups come in two
// strengths: findSpriteFrame only consults the cache, while getSpriteFrameByName can also build a
// frame from a whole image. The cache holds a reference to each stored frame, and the remove
// methods drop those references.
SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                 Vec2 offset, Size originalSize) {
    return finishCreate(new (std::nothrow) SpriteFrame(), [&](SpriteFrame* f) {
        return f->init(texture, rectInPixels, rotated, offset, originalSize);
    });
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rectInPixels, bool rotated, Vec2 offset,
                       Size originalSize) {
    // A frame cannot exist without a texture, so create fails too.
    if (!texture) return false;
    texture_ = texture;
    rect_ = rectInPixels;
    rotated_ = rotated;
    offset_ = offset;
    // A missing or zero original size means the frame was not trimmed, and the rectangle's own
    // size is used. Both sides must be positive: 40x0 counts as missing.
    original_ =
        (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rectInPixels.size;
    return true;
}

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

namespace {

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // Keeps the slash, so a file name can be appended directly: "ui/icons.plist" gives "ui/", and
    // a name without a slash gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

Rect rectFrom(const std::string& text) {
    const auto n = plist::numbersIn(text);
    // Too few numbers give an empty rectangle, which the sheet loader reports and skips.
    if (n.size() < 4) return {};
    return Rect(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                static_cast<float>(n[3]));
}

Vec2 pointFrom(const std::string& text) {
    const auto n = plist::numbersIn(text);
    // Too few numbers give zero: no offset, or an original size that SpriteFrame::init replaces
    // with the rectangle's.
    if (n.size() < 2) return {};
    return {static_cast<float>(n[0]), static_cast<float>(n[1])};
}

}  // namespace

namespace {

// The sheet's format, 0 to 3, checked as the number it is read as before any cast (a value such
// as 1e300 or NaN has no int). Any other reads as 2, as an unknown format always did.
int sheetFormat(double value, const std::string& plistName) {
    // NaN fails the comparisons and 2.5 fails the floor test, so only the four whole values reach
    // the cast.
    if (value >= 0.0 && value <= 3.0 && value == std::floor(value)) return static_cast<int>(value);
    logf(LogLevel::Warn, kEngineTag, "sprite sheet \"%s\": format %g is not 0 to 3: read as 2",
         plistName.c_str(), value);
    return 2;
}

}  // namespace

// False means that the sheet or its texture could not be used, and no frame has been added. After
// that point unusable entries are skipped one by one and the result is still true.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    const std::string path = FileUtils::instance().fullPathForFilename(plistName);
    const auto text = path.empty() ? std::nullopt : FileUtils::instance().getStringFromFile(path);
    if (!text) {
        logf(LogLevel::Warn, kEngineTag, "sprite sheet \"%s\" not found", plistName.c_str());
        return false;
    }
    plist::Value root;
    std::string error;
    if (!plist::parse(*text, root, error) || root.type != plist::Value::Type::Dict) {
        // The error is empty when the text parsed but its root is not a dictionary, hence the
        // other message.
        logf(LogLevel::Warn, kEngineTag, "sprite sheet \"%s\" is damaged: %s", plistName.c_str(),
             error.empty() ? "not a dictionary" : error.c_str());
        return false;
    }
    const plist::Value* frames = root.find("frames");
    if (!frames || frames->type != plist::Value::Type::Dict) {
        logf(LogLevel::Warn, kEngineTag, "sprite sheet \"%s\" has no frames", plistName.c_str());
        return false;
    }
    const plist::Value* meta = root.find("metadata");
    // A sheet without metadata, or without a format in it, is read as format 0.
    const int format = sheetFormat(meta ? meta->num("format", 0) : 0.0, plistName);
    std::string textureName =
        meta ? meta->str("realTextureFileName", meta->str("textureFileName")) : std::string();
    if (textureName.empty()) {
        // With no texture named, the sheet's own name is used with another extension:
        // "ui/icons.plist" gives "ui/icons.png".
        textureName = plistName;
        if (auto dot = textureName.find_last_of('.'); dot != std::string::npos)
            textureName.resize(dot);
        textureName += ".png";
    } else if (textureName.find('/') == std::string::npos) {
        // A bare file name is taken to lie beside the sheet. One that contains a slash is used as
        // it stands.
        textureName = directoryOf(plistName) + textureName;
    }
    Texture2D* sheet = TextureCache::instance().addImage(textureName);
    if (!sheet) return false;

    for (std::size_t i = 0; i < frames->keys.size(); ++i) {
        const std::string& name = frames->keys[i];
        const plist::Value& f = frames->items[i];
        if (f.type != plist::Value::Type::Dict) continue;
        Rect rect;
        Vec2 offset;
        Size original;
        bool rotated = false;
        // Format 0 keeps each number under its own key and has no rotation. Format 3 packs them
        // into strings under keys of its own; 1 and 2 share the last branch.
        if (format == 0) {
            rect = Rect(static_cast<float>(f.num("x")), static_cast<float>(f.num("y")),
                        static_cast<float>(f.num("width")), static_cast<float>(f.num("height")));
            offset = {static_cast<float>(f.num("offsetX")), static_cast<float>(f.num("offsetY"))};
            original = Size(static_cast<float>(f.num("originalWidth")),
                            static_cast<float>(f.num("originalHeight")));
        } else if (format == 3) {
            rect = rectFrom(f.str("textureRect"));
            rotated = f.flag("textureRotated");
            offset = pointFrom(f.str("spriteOffset"));
            const Vec2 s = pointFrom(f.str("spriteSourceSize"));
            original = Size(s.x, s.y);
        } else {
            rect = rectFrom(f.str("frame"));
            rotated = f.flag("rotated");
            offset = pointFrom(f.str("offset"));
            const Vec2 s = pointFrom(f.str("sourceSize"));
            original = Size(s.x, s.y);
        }
        if (rect.isEmpty()) {
            logf(LogLevel::Warn, kEngineTag, "sprite sheet \"%s\": frame \"%s\" has no area",
                 plistName.c_str(), name.c_str());
            continue;
        }
        // When the sheet's picture is missing, each frame stands in with its own placeholder.
        SpriteFrame* frame = nullptr;
        if (sheet->isPlaceholder()) {
            if (Texture2D* own = TextureCache::instance().addImage(name)) {
                // The sheet's rectangle, rotation and offset mean nothing on another picture, so
                // the whole of it becomes the frame.
                frame =
                    SpriteFrame::create(own, Rect(0, 0, static_cast<float>(own->getPixelsWide()),
                                                  static_cast<float>(own->getPixelsHigh())));
            }
        } else {
            frame = SpriteFrame::create(sheet, rect, rotated, offset, original);
        }
        if (frame) addSpriteFrame(frame, name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // The name is stored in the frame as well, because Sprite reads it from there.
    frame->setName(name);
    // A later frame with the same name replaces the earlier one; sprites already showing the old
    // one are not updated.
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    if (SpriteFrame* f = findSpriteFrame(name)) return f;
    Texture2D* tex = TextureCache::instance().addImage(name);
    if (!tex) return nullptr;
    // This frame is not put in frames_, so findSpriteFrame still misses the name and the next call
    // here builds another frame.
    SpriteFrame* f = SpriteFrame::create(tex, Rect(0, 0, static_cast<float>(tex->getPixelsWide()),
                                                   static_cast<float>(tex->getPixelsHigh())));
    if (f) f->setName(name);
    return f;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of one is the cache's own reference: nobody else holds the frame. erase returns
        // the next entry, so the iterator moves on only in the other branch.
        if (it->second->referenceCount() <= 1)
            it = frames_.erase(it);
        else
            ++it;
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
}

}  // namespace vel
