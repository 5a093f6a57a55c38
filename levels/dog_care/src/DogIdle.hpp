// The dog's idle loops, the yard's and the bath's: the blink, the wag of the tail, the eyes
// (`EyeRotat`) and the face (`FaceRotate`), each re-arming itself for as long as its scene runs
// (a pushed scene pauses them, and they go on where they stopped). The two dogs differ in what
// turns with the tail and the face (the bath's foams besides the dirt) and in the face's still
// turn, which the bath fills with a double pulse: the loops' parameters.
//
//   idle.start({.eyelid = dog.eyelid, .eyeball = dog.eyeball,
//                     .wagging = {dog.tail, dog.shampooDirts[0], dog.soapDirts[0]},
//                     .facing = {dog.soapDirts[2], dog.shampooDirts[2], dog.face}});
#pragma once

#include <vector>

namespace vel {
class Node;
}

namespace dog_care {

struct DogIdleSpec {
    vel::Node* eyelid = nullptr;
    vel::Node* eyeball = nullptr;
    // What swings with the tail, the tail first (it carries the wag's own loop).
    std::vector<vel::Node*> wagging{};
    // What turns with the face, in the order they start, the face last (it carries the wait and
    // the next `FaceRotate`).
    std::vector<vel::Node*> facing{};
    // The face's third variant: a double pulse of what turns with it (the bath), or a pause as
    // long as a swing (the yard).
    bool pulsesWhenStill = false;
};

class DogIdle {
public:
    // The blink and the wag from now on, `EyeRotat` once after 3 s and `FaceRotate` once after
    // 5 s (one-shot timers), each of them re-arming itself after that.
    void start(DogIdleSpec spec);

    // The eyeball moves by (+-s, +-s) (a random corner, s in 5 to 8) in 0.5 s, waits 1 s, comes
    // back in 0.5 s, waits t s (t in 3 to 5), and draws again.
    void EyeRotat();
    // The face and what turns with it swing by +a then -a degrees (variant 1) or -a then +a
    // (variant 2), 0.4 s each way (a in 1 to 3), or keep still or pulse (variant 3) for as long;
    // then 4 s, and the next draw.
    void FaceRotate();

    // How many times each loop has drawn (the tests' count).
    int wags() const { return wags_; }
    int eyeMoves() const { return eyeMoves_; }
    int faceMoves() const { return faceMoves_; }
    // The variant of the face's last draw (0 before the first).
    int lastFaceVariant() const { return lastVariant_; }

private:
    void wag();

    DogIdleSpec spec_;
    int wags_ = 0;
    int eyeMoves_ = 0;
    int faceMoves_ = 0;
    int lastVariant_ = 0;
};

}  // namespace dog_care
