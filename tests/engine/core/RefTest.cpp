/*
 * Checks who keeps a reference-counted node alive: the autorelease pool, a parent or a RefPtr.
 * Probe adds to a counter of the test's when it dies, so a test can drop one holder at a time and
 * read off what went with it.
 */
#include <gtest/gtest.h>

#include "CoreFixture.hpp"
#include "vel/Node.hpp"

namespace vel {
namespace {

class Probe : public Node {
public:
    static Probe* create(int* deaths) {
        auto* p = new Probe();
        p->deaths_ = deaths;
        p->autorelease();
        return p;
    }
    // The counter is used without a null check, so a Probe has to come from create and the int
    // must outlive it.
    ~Probe() override { ++*deaths_; }

private:
    int* deaths_ = nullptr;
};

using RefTest = testing_core::CoreTest;

TEST_F(RefTest, PoolDropsTheCreationReferenceAtTheEndOfTheFrame) {
    int deaths = 0;
    Probe* loose = Probe::create(&deaths);
    Probe* kept = Probe::create(&deaths);
    Node* parent = Node::create();
    parent->retain();
    parent->addChild(kept);
    EXPECT_TRUE(AutoreleasePool::instance().contains(loose));
    // One reference is the pool's, the other the parent's.
    EXPECT_EQ(kept->referenceCount(), 2u);

    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, 1);  // the loose one; the child lives in its parent
    EXPECT_EQ(kept->referenceCount(), 1u);

    parent->release();  // takes its children with it
    EXPECT_EQ(deaths, 2);
}

TEST_F(RefTest, RefPtrHoldsAndReleases) {
    int deaths = 0;
    {
        RefPtr<Probe> held(Probe::create(&deaths));
        AutoreleasePool::instance().drain();
        EXPECT_EQ(deaths, 0);
        RefPtr<Probe> copy = held;
        // The pool has let go by now, so the two are held and copy.
        EXPECT_EQ(held->referenceCount(), 2u);
    }
    EXPECT_EQ(deaths, 1);
}

TEST_F(RefTest, MakeReturnsNullAndFreesWhenInitFails) {
    struct Failing : Node {
        bool init() override { return false; }
    };
    const std::size_t pooled = AutoreleasePool::instance().size();
    EXPECT_EQ(make<Failing>(), nullptr);
    EXPECT_EQ(AutoreleasePool::instance().size(), pooled);
}

}  // namespace
}  // namespace vel
