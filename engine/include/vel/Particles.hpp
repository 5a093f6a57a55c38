// Particle systems from XML property-list descriptions (the usual emitter keys: gravity and
// radius modes, duration with -1 endless, emission rate, life, angle, speed, gravity, radial and
// tangential acceleration, sizes, colours with variance, blend function, a texture file or
// embedded gzip+base64 texture data, position type). Simulated from the frame clock with the
// engine's random source; drawn as textured quads. A missing description gives a small default
// emitter; a damaged one is logged and also gives the default.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "vel/Node.hpp"
#include "vel/Sprite.hpp"

namespace vel {

class Texture2D;

class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Relative, Grouped };

    static ParticleSystem* create(const std::string& plist);
    bool init(const std::string& plist);

    // Stops emitting; live particles fade out by their life.
    void stopSystem();
    // Clears the particles and starts emitting again from the beginning.
    void resetSystem();
    bool isActive() const { return active_; }
    std::size_t getParticleCount() const;

    void setStartColor(Color4F c);
    void setEndColor(Color4F c);
    Color4F getStartColor() const;
    Color4F getEndColor() const;
    void setPositionType(PositionType t);
    PositionType getPositionType() const;
    void setDuration(float seconds);
    float getDuration() const;
    void setAutoRemoveOnFinish(bool r) { autoRemove_ = r; }
    void setBlendFunc(const BlendFunc& b);
    const BlendFunc& getBlendFunc() const;
    void setTexture(Texture2D* texture);

    const std::string& getSourceFile() const { return file_; }
    std::string pictureName() const override { return file_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& nodeToWorld,
              std::uint8_t displayedOpacity) override;

protected:
    ParticleSystem();
    ~ParticleSystem() override;

private:
    std::string file_;
    bool active_ = true;
    bool autoRemove_ = false;
    struct Sim;
    std::unique_ptr<Sim> sim_;
};

}  // namespace vel
