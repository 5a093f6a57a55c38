// Node tables: a row's picture (by name or numbered), place (design point, insets of `I5_Width`,
// the parking point), scale form, z and look; rows built in order; numbered families.
#include <gtest/gtest.h>

#include <array>

#include "StageFixture.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Sprite.hpp"

namespace {

TEST_F(StageFixture, ARowIsBuiltAsItSays) {
    vel::Sprite* s = nullptr;
    // A row reads: where to store the sprite, parent, picture with its number, place with insets,
    // scale form, z, and look (opacity, hidden, rotation). The sprite is both stored through the
    // pointer and returned, and the two must agree.
    vel::Sprite* t = layout::addNode({&s,
                                      layer,
                                      {"ph1_unstableimg_%d.png", 4},
                                      {622, 343, 0.2, 0.1},
                                      layout::byLayout(0.5f),
                                      7,
                                      {254, true, 180.0f}});
    ASSERT_EQ(s, t);
    EXPECT_EQ(s->pictureName(), "ph1_unstableimg_4.png");
    // The insets are fractions of 44 added to the design point: 622 + 0.2 x 44 = 630.8 across and
    // 343 + 0.1 x 44 = 347.4 up.
    EXPECT_FLOAT_EQ(s->getPositionX(), 622.0f + static_cast<float>(0.2 * 44));
    EXPECT_FLOAT_EQ(s->getPositionY(), 343.0f + static_cast<float>(0.1 * 44));
    EXPECT_FLOAT_EQ(s->getScaleX(), 0.4f);  // CustomScaleX 0.8 x 0.5
    EXPECT_FLOAT_EQ(s->getScaleY(), 0.5f);
    EXPECT_EQ(s->getLocalZOrder(), 7);
    EXPECT_EQ(s->getOpacity(), 254);
    EXPECT_FALSE(s->isVisible());
    EXPECT_FLOAT_EQ(s->getRotation(), 180.0f);
    EXPECT_EQ(s->getParent(), layer);
}

TEST_F(StageFixture, ScaleFormsAndTheParkingPoint) {
    // A row with a null first field stores its sprite nowhere; the return value is then the way to
    // reach it.
    vel::Sprite* parked = layout::addNode({nullptr, layer, "a.png", layout::kParked});
    EXPECT_EQ(parked->getPosition(), layout::kParkingPoint);
    EXPECT_FLOAT_EQ(parked->getScaleX(), 1.0f) << "uniform by default";
    vel::Sprite* frame =
        layout::addNode({nullptr, layer, "b.png", {512, 384}, layout::wideUniform()});
    EXPECT_FLOAT_EQ(frame->getScaleX(), 1.3f) << "the wide layout's frames";
    EXPECT_FLOAT_EQ(frame->getScaleY(), 1.0f);
    vel::Sprite* custom = layout::addNode({nullptr, layer, "c.png", {0, 0}, layout::byCustom()});
    EXPECT_FLOAT_EQ(custom->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(custom->getScaleY(), 1.3f);
    // Zero is a real scale here and must not be taken for "not given", which would fall back to
    // the uniform 1.
    vel::Sprite* zero = layout::addNode({nullptr, layer, "d.png", {0, 0}, layout::fixedScale(0)});
    EXPECT_FLOAT_EQ(zero->getScaleX(), 0.0f);
}

TEST_F(StageFixture, RowsAndFamiliesAreAddedInOrder) {
    std::array<vel::Sprite*, 3> items{};
    constexpr vel::Vec2 kAt[3] = {{1, 1}, {2, 2}, {3, 3}};
    vel::Sprite* first = nullptr;
    // The row holds the address of first, which stays null until addNodes builds the row.
    const layout::NodeRow rows[] = {{&first, layer, "first.png", {5, 5}}};
    layout::addNodes(rows);
    // The 3 is the base z, the 8 the number of the first picture, and the final true makes z rise
    // along the family. Pictures run 8, 9, 10, while z counts places from one: 4, 5, 6. The
    // picture's number plays no part in z, or the last would stand at 13.
    layout::addFamily({items, layer, "item_%d.png", kAt, layout::byUniform(), 3, {}, 8, true});
    // One child from the row and three from the family, with the row's sprite first because it was
    // added first.
    ASSERT_EQ(layer->getChildrenCount(), 4u);
    EXPECT_EQ(layer->getChildren()[0], first);
    EXPECT_EQ(items[0]->pictureName(), "item_8.png");
    EXPECT_EQ(items[2]->pictureName(), "item_10.png");
    EXPECT_EQ(items[1]->getPosition(), (vel::Vec2{2, 2}));
    EXPECT_EQ(items[2]->getLocalZOrder(), 6) << "z by number: 3 + 3";
    EXPECT_EQ(layout::numbered("p_%d_%d.png", 2, 5), "p_2_5.png");
}

}  // namespace
