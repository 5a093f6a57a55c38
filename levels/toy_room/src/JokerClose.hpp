// The joker close-up, the last repair of stage 2: the cutter cuts the marked line on the joker,
// a patch goes onto its outline on a board, and the stapler staples it along a seam of 35 marks,
// one after another and at most one every 0.6 s. Then the joker is dressed: six clothing
// categories on the side panel, each opening a scrolling list of seven items; every item chosen
// is put on the joker here and on the joker in the room. Once every category has an item, the
// finish button closes the close-up (its layer stays, at scale 0) and the room moves on to its
// last stage.
#pragma once

#include <array>

#include "common/CloseUp.hpp"
#include "common/DragState.hpp"
#include "common/TapTarget.hpp"
#include "toy_room/ToyRoomView.hpp"
#include "vel/Math.hpp"
#include "view_frame/PanelTools.hpp"

namespace vel {
class Node;
class ScrollView;
class Sprite;
}  // namespace vel

namespace toy_room {

inline constexpr int kStapleCount = 35;  // the seam's marks
inline constexpr int kDressItems = 7;    // the items of each clothing category

// The joker close-up's nodes, pieces and counters: the close-up's own, read by the tests through
// parts().
struct JokerParts {
    vel::Sprite* face = nullptr;
    std::array<vel::Sprite*, kClothCount> clothes{};  // children of its face, 254 until dressed
    vel::Sprite* clothFront = nullptr;
    vel::Sprite* cutLine = nullptr;  // 255 whole, 254 cut, 0 gone once the seam is stapled
    vel::Sprite* patchBoard = nullptr;
    vel::Sprite* patchGhost = nullptr;
    std::array<vel::Sprite*, kStapleCount> stapleMarks{};  // 100 waiting, 254 stapled
    std::array<vel::Sprite*, kClothCount> mainThumbs{};    // the categories
    vel::Sprite* subPanel = nullptr;                       // the list's panel, off the edge
    vel::ScrollView* itemList = nullptr;
    std::array<vel::Sprite*, kDressItems> subThumbs{};  // 255 may be chosen, 254 chosen last
    vel::Sprite* categoryDoneButton = nullptr;
    vel::Sprite* finishDoneButton = nullptr;

    view::PanelTools panel;  // the cutter, the patch and the stapler, each carried by its copy
    common::TapTarget categoryTaps;
    common::TapTarget categoryDone;
    common::TapTarget finishDone;

    int step = 1;         // the tool in play (the close-up's step)
    int stapleIndex = 1;  // the mark to staple next
    int dressCategory = 0;
    int dressCount = 0;  // items chosen so far
};

class JokerClose : public common::CloseUp, private JokerParts {
public:
    enum Tool : int { kCutter = 1, kPatch, kStapler };
    // A touch that ends this close (design points) to where it began chooses; a longer one
    // scrolls the list.
    static constexpr float kTapReach = 10.0f;

    explicit JokerClose(ToyRoomView& level) : level_(level), choice_(*this) {}

    // `JokerPopup`: builds the close-up and starts its opening.
    void build();

    const JokerParts& parts() const { return *this; }

private:
    // A touch that may choose an item of the list when it ends: where it began is kept.
    class ItemChoice : public common::TouchPiece {
    public:
        explicit ItemChoice(JokerClose& owner) : owner_(owner) {}
        bool began(const common::Finger& finger) override;
        void ended(const common::Finger& finger) override;
        bool holding() const override { return drag_.held(); }

    private:
        JokerClose& owner_;
        common::DragState drag_;
        vel::Vec2 start_;
    };

    void buildNodes(vel::Node* popup);
    void buildList();
    void setUpTools(vel::Node* popup);
    // The repair.
    void cut();
    void patchDown();
    void staple();
    void seamDone();
    void dressUpComes();
    // The dress-up.
    void setUpDressUp(vel::Node* popup);
    bool unlocked() const;
    void openCategory(int m);
    void closeCategory();
    void finishDressing();
    void chooseAt(vel::Vec2 start, const common::Finger& finger);
    void choose(int j);
    void handOver() override;

    ToyRoomView& level_;
    ItemChoice choice_;
};

}  // namespace toy_room
