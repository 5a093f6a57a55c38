// Sprite frames: rectangles of a texture with a name, loaded from XML property-list sprite sheets.
// Asking the cache for a frame that no sheet provides falls back to a picture file of that name.
#pragma once

#include <string>
#include <unordered_map>

#include "vel/Math.hpp"
#include "vel/Ref.hpp"

namespace vel {

class Texture2D;

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels, bool rotated = false,
                               Vec2 offset = {}, Size originalSize = {});
    bool init(Texture2D* texture, const Rect& rectInPixels, bool rotated, Vec2 offset,
              Size originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return original_; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& n) { name_ = n; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size original_;
    std::string name_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Loads every frame of an XML plist sprite sheet; false (and a log line) when it is missing
    // or damaged.
    bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The named frame, else a frame of the whole picture file of that name (loaded or generated).
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // A frame that a loaded sheet (or addSpriteFrame) provides; no fallback.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace vel
