// What the monkey sees of the running scene: the things on the screen it can aim at, the points
// the game marks as next (under a pulsing arrow's tip, inside a ring), the in-level panel's
// buttons that lead out of the level, and the level being played with its stage. Also the two
// signs a finger reads while it moves: what follows it, and whether its rub did something.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "vel/Math.hpp"

namespace vel {
class Node;
class Scene;
}  // namespace vel

namespace app {

// A thing on the screen: a sprite showing a picture, not a backdrop nor under one (a popup's),
// not the panel's.
struct SeenThing {
    vel::Vec2 centre{};     // of its box, in design points
    vel::Size size{};       // of its box in the world
    bool takeable = false;  // opacity 255, the game's mark of a thing the child may take
    bool busy = false;      // it runs an action (a tool pulsing while it waits, say)
};

struct MonkeyView {
    // The centres of every shown node with a picture inside the frame (the random share's nodes).
    std::vector<vel::Vec2> pictures{};
    // What the aimed events go at, in drawing order.
    std::vector<SeenThing> things{};
    // Where the markers point: a little inside what an arrow points at, a ring's centre.
    std::vector<vel::Vec2> marks{};
    // The boxes of the panel's buttons that leave the level or its pass (gear, home, next); they
    // take touches even while hidden.
    std::vector<vel::Rect> exits{};
};

MonkeyView lookAt(vel::Scene* scene);

// Whether a touch coming down at `p` would meet one of the exits.
bool leadsOut(const MonkeyView& view, vel::Vec2 p);

// The level being played (the running scene's layer is a level's) and its stage now.
struct LevelNow {
    int level = 0;       // as level select opened it
    std::string name{};  // the layer's class ("Phase_1")
    int stage = 0;       // common::LevelBase::currentStage()
};
std::optional<LevelNow> levelNow(vel::Scene* scene);

// Every node under `root` (itself included), each before its children, into `out` (cleared
// first): the watches below take the scene this way, once a frame.
void collectNodes(vel::Node* root, std::vector<vel::Node*>& out);

// Tells whether the last finger move did something to the scene: a still node's opacity went
// down (dirt rubbed, a checkpoint touched), a still node was hidden (a drop wiped), or a
// progress bar rose. Nodes are told apart from one look to the next by their serials, not their
// addresses (a node made since may stand where a gone one was); one that is gone is not read.
class ProgressWatch {
public:
    // Takes the scene as it stands (its nodes as `collectNodes` gives them); true when it
    // advanced since the previous look.
    bool look(const std::vector<vel::Node*>& nodes);
    // Where it advanced at the last look: the world box of the first thing that faded or hid
    // (nullopt: nothing did, or only a bar rose).
    std::optional<vel::Rect> where() const { return where_; }

private:
    struct Seen {
        std::uint64_t serial;  // which node it was (vel::Node::serial)
        bool bar;
        int opacity;
        bool visible;
        float percentage;
    };
    const Seen* before(std::size_t k, const vel::Node* node);

    std::vector<Seen> seen_;
    std::vector<Seen> now_;
    // Where each node stood in `seen_`, made when the nodes are no longer in the same order.
    std::unordered_map<std::uint64_t, std::size_t> index_;
    bool indexed_ = false;
    std::optional<vel::Rect> where_;
};

// Finds what follows the finger (the biggest thing whose centre moved by just the finger's
// step), where it stands from the finger, and whether it still follows. Nodes are told apart
// from one look to the next by their serials.
class FollowWatch {
public:
    // Takes the scene (its nodes as `collectNodes` gives them) after a move of the finger to
    // `finger`, by `step` since the previous look.
    void look(const std::vector<vel::Node*>& nodes, vel::Vec2 finger, vel::Vec2 step);
    // From the finger to what follows it (nullopt: nothing does, or it stopped following).
    std::optional<vel::Vec2> offset() const { return offset_; }
    // Its box's size (when something follows).
    vel::Size size() const { return size_; }
    // Something followed the finger once and has not for the last few moves.
    bool lost() const { return followed_ != 0 && missed_ >= kMissesToLose; }

private:
    static constexpr int kMissesToLose = 4;
    // What the finger takes it takes as it comes down: after the first few looks nothing starts
    // to follow.
    static constexpr int kLooksToFind = 6;
    void find(const std::vector<vel::Node*>& nodes, vel::Vec2 finger, vel::Vec2 step);
    void check(const std::vector<vel::Node*>& nodes, vel::Vec2 step);

    // The shown sprites' centres at the previous look (by serial), while nothing follows yet.
    std::unordered_map<std::uint64_t, vel::Vec2> centres_;
    // The serial of what follows (0: nothing does): it may be gone.
    std::uint64_t followed_ = 0;
    vel::Vec2 followedAt_;
    std::optional<vel::Vec2> offset_;
    vel::Size size_;
    int missed_ = 0;
    int looks_ = 0;
};

}  // namespace app
