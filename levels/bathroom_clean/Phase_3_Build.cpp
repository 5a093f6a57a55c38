/*
 * Builds the sprites and jigsaw pieces of the bathroom's close-ups and holds the room's fixed
 * places. Positions go through the shared design-point conversion, with sideways offsets from
 * widthTimes() added afterwards. addPieces() draws on the other helpers: it names each picture,
 * adds three sprites per piece and returns the records for a jigsaw to take over. Nothing here
 * keeps state between calls.
 */
#include "bathroom_clean/Phase_3_Build.hpp"

#include <cstdio>

#include "common/Layout.hpp"
#include "shell/Globals.hpp"
#include "vel/Audio.hpp"
#include "vel/Sprite.hpp"

namespace bathroom {

// The format must hold exactly one int conversion. A name longer than 95 characters is cut short,
// as snprintf stops at the buffer's end.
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

std::vector<common::JigsawPiece> addPieces(vel::Node* popup, const PieceLayout& layout) {
    std::vector<common::JigsawPiece> pieces;
    for (std::size_t i = 0; i < layout.slots.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        common::JigsawPiece p;
        p.slotPlace = common::designPoint(layout.slots[i].x, layout.slots[i].y);
        const std::string picture = numbered(layout.pieceFormat, k);
        p.slot = addSprite(popup, picture, p.slotPlace);
        // A visible slot piece stands for a placed one: bathtubSnapped() reads this flag, so it
        // has to start hidden.
        p.slot->setVisible(false);
        p.drag = addSprite(popup, picture, common::kParkingPoint, 1.0f, 10);
        // For the bathtub's layout, piece 3 gets y = 649 - 77 x 2 = 495.
        p.trayPlace =
            common::designPoint(layout.trayTop.x, layout.trayTop.y - layout.trayStep * (k - 1)) -
            vel::Vec2{widthTimes(layout.trayShift), 0};
        p.tray = addSprite(popup, numbered(layout.trayFormat, k), p.trayPlace);
        pieces.push_back(p);
    }
    return pieces;
}

common::JigsawRules jigsawRules(vel::Node* level, vel::ParticleSystem* spa) {
    return common::burstRules(level, spa, {60.0f, 720.0f, 0.4f, 1.2f, 0.4f, 0.3f}, 0.5f);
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
// Exactly 500 to the left of barInAt() at the same height, so the way in is purely sideways.
vel::Vec2 barOutAt() {
    return common::designPoint(-443, 403);
}
vel::Vec2 barInAt() {
    return common::designPoint(57, 403);
}

}  // namespace bathroom
