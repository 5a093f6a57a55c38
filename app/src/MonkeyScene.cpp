#include "MonkeyScene.hpp"

#include <algorithm>
#include <cmath>

#include "SceneQuery.hpp"
#include "common/AssetNames.hpp"
#include "common/LevelBase.hpp"
#include "shell/Globals.hpp"
#include "shell/SettingPanel.hpp"
#include "vel/Layer.hpp"
#include "vel/Node.hpp"
#include "vel/Placeholder.hpp"
#include "vel/ProgressTimer.hpp"
#include "vel/Scene.hpp"
#include "vel/Sprite.hpp"

namespace app {

namespace {

constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;
// A thing covering more of the frame than this is a backdrop (the room's, a popup's).
constexpr float kBackdropShare = 0.5f;
// A picture with a clear middle (a close-up's or a room's frame, as the size tables name it)
// hides nothing of what is drawn before it, however large it is.
bool isHollow(const std::string& picture) {
    return vel::Placeholders::instance().kindFor(picture) == vel::PlaceholderKind::Frame;
}
constexpr float kDegrees = 3.14159265f / 180.0f;
// What follows the finger moves with it to within this.
constexpr float kSlack = 1.0f;
// What an arrow points at is the first thing its line meets within this of its tip (looked for
// every few points); its mark lies this far inside that thing, or this far past the tip when the
// line meets nothing.
constexpr float kPointReach = 120.0f;
constexpr float kPointStep = 4.0f;
constexpr float kInside = 15.0f;

bool inFrame(vel::Vec2 p) {
    return p.x >= 0 && p.x <= kDesignWidth && p.y >= 0 && p.y <= kDesignHeight;
}

// The node's box in world space (the box of its box's four corners).
vel::Rect worldBox(const vel::Node* node) {
    const vel::Rect box = node->getBoundingBox();
    const vel::Node* parent = node->getParent();
    if (!parent) return box;
    const vel::Vec2 corners[4] = {
        parent->convertToWorldSpace({box.minX(), box.minY()}),
        parent->convertToWorldSpace({box.maxX(), box.minY()}),
        parent->convertToWorldSpace({box.minX(), box.maxY()}),
        parent->convertToWorldSpace({box.maxX(), box.maxY()}),
    };
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const vel::Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool inside(const vel::Node* node, const vel::Node* ancestor) {
    for (const vel::Node* n = node; n; n = n->getParent()) {
        if (n == ancestor) return true;
    }
    return false;
}

const common::LevelBase* levelLayer(const vel::Scene* scene) {
    if (!scene) return nullptr;
    for (const vel::Node* child : scene->getChildren()) {
        if (dynamic_cast<const vel::Layer*>(child)) {
            return dynamic_cast<const common::LevelBase*>(child);
        }
    }
    return nullptr;
}

// A shown arrow: its tip and the way it points (the picture points up before its rotation, which
// turns it clockwise).
struct Pointer {
    vel::Vec2 tip;
    vel::Vec2 along;
};

Pointer pointerOf(const vel::Node* arrow) {
    const vel::Vec2 centre = worldCentre(arrow);
    const float half = arrow->getContentSize().height * std::fabs(arrow->getScaleY()) * 0.5f;
    const float r = arrow->getRotation() * kDegrees;
    const vel::Vec2 along{std::sin(r), std::cos(r)};
    return {centre + along * half, along};
}

vel::Rect boxOf(const SeenThing& t) {
    return {t.centre - vel::Vec2{t.size.width * 0.5f, t.size.height * 0.5f}, t.size};
}

// Where the arrow's mark lies: a little inside the first thing its line meets (the smallest
// there), or just past its tip.
vel::Vec2 markOf(const Pointer& p, const std::vector<SeenThing>& things) {
    for (float d = 0.0f; d <= kPointReach; d += kPointStep) {
        const vel::Vec2 q = p.tip + p.along * d;
        const SeenThing* hit = nullptr;
        for (const SeenThing& t : things) {
            if (boxOf(t).containsPoint(q) &&
                (!hit || t.size.width * t.size.height < hit->size.width * hit->size.height)) {
                hit = &t;
            }
        }
        if (!hit) continue;
        const vel::Rect box = boxOf(*hit);
        const vel::Vec2 in = q + p.along * kInside;
        return {std::clamp(in.x, box.minX(), box.maxX()), std::clamp(in.y, box.minY(), box.maxY())};
    }
    return p.tip + p.along * kInside;
}

}  // namespace

MonkeyView lookAt(vel::Scene* scene) {
    MonkeyView view;
    for (const vel::Node* n : pictureNodes(scene)) view.pictures.push_back(worldCentre(n));

    const common::LevelBase* level = levelLayer(scene);
    const SettingPanel* panel = level ? level->panel : nullptr;
    if (panel) {
        for (const vel::Sprite* button :
             {panel->gearButton(), panel->homeButton(), panel->nextButton()}) {
            if (!button) continue;
            const vel::Rect box = worldBox(button);
            if (!box.isEmpty()) view.exits.push_back(box);
        }
    }

    const float backdrop = kBackdropShare * kDesignWidth * kDesignHeight;
    std::vector<Pointer> arrows;
    for (const vel::Node* n : drawingOrder(scene)) {
        const auto* sprite = dynamic_cast<const vel::Sprite*>(n);
        if (!sprite || !isShown(n) || n->getOpacity() == 0) continue;
        const std::string picture = n->pictureName();
        if (picture.empty() || picture.front() == '<') continue;  // a render texture's own
        if (panel && inside(n, panel)) continue;
        const vel::Rect box = worldBox(n);
        const vel::Vec2 centre = box.center();
        if (!inFrame(centre) || box.isEmpty()) continue;
        if (picture == common::asset::kArrow) {
            arrows.push_back(pointerOf(n));
            continue;
        }
        if (picture == common::asset::kRingIndicator) {
            view.marks.push_back(centre);
            continue;
        }
        if (box.size.width * box.size.height > backdrop && !isHollow(picture)) {
            // A backdrop over things drawn before it (a popup's, a dimmer's) hides them.
            view.things.clear();
            view.marks.clear();
            arrows.clear();
            continue;
        }
        view.things.push_back({.centre = centre,
                               .size = box.size,
                               .takeable = n->getOpacity() == 255,
                               .busy = n->getNumberOfRunningActions() > 0});
    }
    for (const Pointer& p : arrows) {
        const vel::Vec2 mark = markOf(p, view.things);
        if (inFrame(mark)) view.marks.push_back(mark);
    }
    return view;
}

bool leadsOut(const MonkeyView& view, vel::Vec2 p) {
    return std::any_of(view.exits.begin(), view.exits.end(),
                       [p](const vel::Rect& box) { return box.containsPoint(p); });
}

std::optional<LevelNow> levelNow(vel::Scene* scene) {
    const common::LevelBase* level = levelLayer(scene);
    if (!level) return std::nullopt;
    return LevelNow{
        .level = WhichLevel, .name = level->className(), .stage = level->currentStage()};
}

void collectNodes(vel::Node* root, std::vector<vel::Node*>& out) {
    out.clear();
    if (!root) return;
    out.push_back(root);
    for (std::size_t k = 0; k < out.size(); ++k) {
        for (vel::Node* child : out[k]->getChildren()) out.push_back(child);
    }
}

const ProgressWatch::Seen* ProgressWatch::before(std::size_t k, const vel::Node* node) {
    // The nodes mostly stand in the same order from one frame to the next.
    const std::uint64_t serial = node->serial();
    if (!indexed_ && k < seen_.size() && seen_[k].serial == serial) return &seen_[k];
    if (!indexed_) {
        index_.clear();
        for (std::size_t j = 0; j < seen_.size(); ++j) index_.emplace(seen_[j].serial, j);
        indexed_ = true;
    }
    const auto it = index_.find(serial);
    return it == index_.end() ? nullptr : &seen_[it->second];
}

bool ProgressWatch::look(const std::vector<vel::Node*>& nodes) {
    now_.clear();
    indexed_ = false;
    where_.reset();
    bool advanced = false;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const vel::Node* n = nodes[k];
        const Seen* b = before(k, n);
        // Whether a node is a bar is asked once, when it is new.
        const auto* bar = b ? (b->bar ? static_cast<const vel::ProgressTimer*>(n) : nullptr)
                            : dynamic_cast<const vel::ProgressTimer*>(n);
        const Seen s{n->serial(), bar != nullptr, n->getOpacity(), n->isVisible(),
                     bar ? bar->getPercentage() : 0.0f};
        now_.push_back(s);
        if (!b) continue;
        if (s.percentage > b->percentage) advanced = true;
        // A node that fades or hides by its own action is not the finger's doing.
        if ((s.opacity < b->opacity || (b->visible && !s.visible)) &&
            n->getNumberOfRunningActions() == 0) {
            advanced = true;
            if (!where_) where_ = worldBox(n);
        }
    }
    std::swap(seen_, now_);
    return advanced;
}

void FollowWatch::look(const std::vector<vel::Node*>& nodes, vel::Vec2 finger, vel::Vec2 step) {
    if (followed_ != 0) {
        check(nodes, step);
    } else if (looks_++ < kLooksToFind) {
        find(nodes, finger, step);
    }
}

void FollowWatch::find(const std::vector<vel::Node*>& nodes, vel::Vec2 finger, vel::Vec2 step) {
    const bool moved = step.length() >= 1.0f;
    const float backdrop = kBackdropShare * kDesignWidth * kDesignHeight;
    std::unordered_map<std::uint64_t, vel::Vec2> now;
    const vel::Node* best = nullptr;
    vel::Rect bestBox;
    for (const vel::Node* n : nodes) {
        if (!dynamic_cast<const vel::Sprite*>(n) || !isShown(n)) continue;
        const vel::Vec2 centre = worldCentre(n);
        now.emplace(n->serial(), centre);
        if (!moved) continue;
        const auto before = centres_.find(n->serial());
        if (before == centres_.end() || (centre - before->second - step).length() > kSlack) {
            continue;
        }
        const vel::Rect box = worldBox(n);
        const float area = box.size.width * box.size.height;
        if (area > backdrop || n->pictureName().empty()) continue;
        if (!best || area > bestBox.size.width * bestBox.size.height) {
            best = n;
            bestBox = box;
        }
    }
    centres_ = std::move(now);
    if (!best) return;
    followed_ = best->serial();
    followedAt_ = bestBox.center();
    offset_ = bestBox.center() - finger;
    size_ = bestBox.size;
    centres_.clear();
}

void FollowWatch::check(const std::vector<vel::Node*>& nodes, vel::Vec2 step) {
    const auto it = std::find_if(nodes.begin(), nodes.end(),
                                 [this](const vel::Node* n) { return n->serial() == followed_; });
    bool follows = false;
    if (it != nodes.end() && isShown(*it)) {
        // It went with the finger, or it went across while a floor under the finger held it
        // where it was up and down (the offset stays the one it has above the floor).
        const vel::Vec2 centre = worldCentre(*it);
        const vel::Vec2 shift = centre - followedAt_;
        followedAt_ = centre;
        follows = (shift - step).length() <= kSlack ||
                  (std::fabs(shift.x - step.x) <= kSlack && std::fabs(shift.y) <= kSlack);
    }
    missed_ = follows ? 0 : missed_ + 1;
    if (missed_ >= kMissesToLose) offset_.reset();
}

}  // namespace app
