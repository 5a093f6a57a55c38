#include "bathroom_clean/Phase_3_Build.hpp"

#include <cstdio>

#include "common/Layout.hpp"
#include "shell/Globals.hpp"
#include "vel/Audio.hpp"
#include "vel/Sprite.hpp"

namespace bathroom {

std::string numbered(const char* format, int a) {
    char name[96];
    std::snprintf(name, sizeof name, format, a);
    return name;
}

std::string numbered(const char* format, int a, int b) {
    char name[96];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

float widthTimes(double factor) {
    return static_cast<float>(factor * static_cast<double>(I5_Width));
}

vel::Sprite* addSprite(vel::Node* parent, const std::string& picture, vel::Vec2 at, float factor,
                       int z) {
    vel::Sprite* s = vel::Sprite::create(picture);
    common::setUniformScale(s, factor);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

void play(const char* sound) {
    vel::Audio::instance().playEffect(sound);
}

vel::Vec2 toiletArrowAt() {
    return common::designPoint(85, 230);
}
vel::Vec2 bathtubArrowAt() {
    return common::designPoint(450, 295);
}
vel::Vec2 basinArrowAt() {
    return common::designPoint(825, 430);
}
vel::Vec2 barOutAt() {
    return common::designPoint(-443, 403);
}
vel::Vec2 barInAt() {
    return common::designPoint(57, 403);
}

}  // namespace bathroom
