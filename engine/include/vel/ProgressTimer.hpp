// Progress timers: a sprite drawn partly, as a bar or a radial sweep, by a percentage.
#pragma once

#include "vel/Action.hpp"
#include "vel/Node.hpp"

namespace vel {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    bool init(Sprite* sprite);

    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    // Bar: the point the bar grows from (0-1 of the content) and which axes it grows along.
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    Vec2 getBarChangeRate() const { return rate_; }
    void setReverseDirection(bool r) { reverse_ = r; }
    // 0-100, clamped.
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }

    std::string pictureName() const override;
    void draw(Renderer& renderer, const Affine& nodeToWorld,
              std::uint8_t displayedOpacity) override;

protected:
    ProgressTimer() = default;
    ~ProgressTimer() override;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.0f, 1.0f};
    bool reverse_ = false;
    float percentage_ = 0.0f;
};

namespace act {
ActionPtr progressTo(float seconds, float percentage);
ActionPtr progressFromTo(float seconds, float from, float to);
}  // namespace act

}  // namespace vel
