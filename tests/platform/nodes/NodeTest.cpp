#include <gtest/gtest.h>

#include <vector>

#include "platform/nodes/Layer.h"
#include "platform/nodes/LayerColor.h"
#include "platform/nodes/Sprite.h"
#include "platform/runtime/Log.h"
#include "support/HeadlessTest.h"

using namespace platform;
using testing_support::HeadlessTest;

namespace {

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

std::vector<int> tagsInDrawOrder(Node& root) {
    std::vector<int> tags;
    root.visitInDrawOrder([&](Node& node) { tags.push_back(node.tag()); });
    return tags;
}

}  // namespace

class NodeTest : public HeadlessTest {};

TEST_F(NodeTest, ChildrenAreOrderedByZThenInsertion) {
    auto root = Node::create();
    root->setTag(0);
    struct Child {
        int tag, z;
    } children[] = {{1, 0}, {2, -1}, {3, 5}, {4, 0}, {5, -1}};
    for (const Child& c : children) {
        auto node = Node::create();
        root->addChild(node, c.z, c.tag);
    }
    // The parent is drawn after its negative-z children and before the rest.
    EXPECT_EQ(tagsInDrawOrder(*root), (std::vector<int>{2, 5, 0, 1, 4, 3}));

    root->getChildByTag(1)->setLocalZOrder(10);
    EXPECT_EQ(tagsInDrawOrder(*root), (std::vector<int>{2, 5, 0, 4, 3, 1}));
    // A z change keeps the insertion rank among equals.
    root->getChildByTag(1)->setLocalZOrder(0);
    EXPECT_EQ(tagsInDrawOrder(*root), (std::vector<int>{2, 5, 0, 1, 4, 3}));
}

TEST_F(NodeTest, TransformsFollowAnchorRotationAndScale) {
    struct Case {
        const char* name;
        Vec2 position, anchor;
        float rotation, scaleX, scaleY;
        Vec2 local, expectedInParent;
    } cases[] = {
        {"anchor at centre", {100, 100}, {0.5f, 0.5f}, 0, 1, 1, {0, 0}, {90, 80}},
        {"clockwise quarter turn", {100, 100}, {0.5f, 0.5f}, 90, 1, 1, {20, 20}, {100, 90}},
        {"scale about anchor", {100, 100}, {0.5f, 0.5f}, 0, 2, 3, {20, 40}, {120, 160}},
        {"bottom-left anchor", {10, 10}, {0, 0}, 180, 1, 1, {5, 0}, {5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = Node::create();
        node->setContentSize({20, 40});
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setRotation(c.rotation);
        node->setScale(c.scaleX, c.scaleY);
        expectNear(node->nodeToParentTransform().apply(c.local), c.expectedInParent);
        expectNear(node->convertToNodeSpace(c.expectedInParent), c.local);
    }
}

TEST_F(NodeTest, LayerIsPlacedByItsCornerButTurnsAboutItsAnchor) {
    auto layer = Layer::create();
    ASSERT_EQ(layer->contentSize(), Size(768, 1024));
    layer->setPosition(0, 0);
    expectNear(layer->convertToWorldSpace({0, 0}), {0, 0});
    layer->setRotation(180);
    // A half turn about (384, 512) sends the corner to the opposite corner.
    expectNear(layer->convertToWorldSpace({0, 0}), {768, 1024});
    expectNear(layer->convertToWorldSpace({384, 512}), {384, 512});
}

TEST_F(NodeTest, WorldTransformComposesAncestors) {
    auto outer = Node::create();
    outer->setPosition(100, 0);
    outer->setRotation(90);
    auto inner = Node::create();
    inner->setPosition(0, 50);
    outer->addChild(inner);
    // (0, 50) in outer turned clockwise by 90 becomes (50, 0), then moved.
    expectNear(inner->convertToWorldSpace({0, 0}), {150, 0});
    expectNear(inner->convertToNodeSpace({150, 0}), {0, 0});
}

TEST_F(NodeTest, BoundingBoxIsTheTurnedContentInParentSpace) {
    auto node = Node::create();
    node->setContentSize({100, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 300);
    Rect box = node->boundingBox();
    EXPECT_EQ(box, Rect(150, 290, 100, 20));
    node->setRotation(90);
    box = node->boundingBox();
    EXPECT_NEAR(box.minX(), 190, 1e-3);
    EXPECT_NEAR(box.maxX(), 210, 1e-3);
    EXPECT_NEAR(box.minY(), 250, 1e-3);
    EXPECT_NEAR(box.maxY(), 350, 1e-3);
}

TEST_F(NodeTest, SceneGraphOwnsChildrenAndRemovalReleasesThem) {
    auto parent = Node::create();
    Node* child = nullptr;
    {
        auto made = Node::create();
        child = made.get();
        parent->addChild(made);
    }
    EXPECT_EQ(child->referenceCount(), 1);
    EXPECT_EQ(child->parent(), parent.get());
    Ref<Node> keep(child);
    child->removeFromParent();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(keep->referenceCount(), 1);
    EXPECT_EQ(parent->childrenCount(), 0u);
}

TEST_F(NodeTest, RemovalWithCleanUpStopsActionsAndTimersOfTheSubtree) {
    Scene* scene = startScene();
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int fired = 0;
    child->schedule([&](float) { ++fired; }, 0, "tick");
    child->scheduleUpdate();
    stepFrames(2);
    EXPECT_EQ(fired, 2);

    Ref<Node> keep = child;
    parent->removeFromParent(true);
    EXPECT_FALSE(child->isScheduled("tick"));
    stepFrames(2);
    EXPECT_EQ(fired, 2);
}

TEST_F(NodeTest, RemovalWithoutCleanUpKeepsTimersForALaterReattach) {
    Scene* scene = startScene();
    auto node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0, "tick");
    stepFrames(1);
    node->removeFromParent(false);
    stepFrames(3);
    EXPECT_EQ(fired, 1) << "a node outside the running scene runs nothing";
    scene->addChild(node);
    stepFrames(1);
    EXPECT_EQ(fired, 2);
}

TEST_F(NodeTest, EnterAndExitHooksFollowTheRunningScene) {
    struct Probe : Node {
        std::vector<std::string>* events;
        explicit Probe(std::vector<std::string>* e) : events(e) {}
        void onEnter() override {
            Node::onEnter();
            events->push_back("enter");
        }
        void onExit() override {
            events->push_back("exit");
            Node::onExit();
        }
        void cleanup() override {
            events->push_back("cleanup");
            Node::cleanup();
        }
    };
    std::vector<std::string> events;
    auto probe = make<Probe>(&events);
    auto holder = Node::create();
    holder->addChild(probe);
    EXPECT_TRUE(events.empty()) << "not in a running scene yet";
    Scene* scene = startScene();
    scene->addChild(holder);
    EXPECT_TRUE(probe->isRunning());
    holder->removeFromParent();
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit", "cleanup"}));
}

TEST_F(NodeTest, SpriteTakesItsSizeFromThePictureAndSwapsIt) {
    std::string coin = makePicture("coin.png", 60, 62);
    std::string brick = makePicture("brick.png", 170, 90);
    auto sprite = Sprite::create(coin);
    EXPECT_EQ(sprite->contentSize(), Size(60, 62));
    EXPECT_EQ(sprite->anchorPoint(), Vec2(0.5f, 0.5f));
    sprite->setTexture(brick);
    EXPECT_EQ(sprite->contentSize(), Size(170, 90));
    EXPECT_EQ(sprite->pictureFile(), "brick.png");
}

// The stand-in size keeps a button made of the picture pressable.
TEST_F(NodeTest, MissingPictureGivesAStandInSizeNoPictureAndOneLogLine) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    auto first = Sprite::create("nowhere.png");
    auto second = Sprite::create("nowhere.png");
    setLogSink({});
    EXPECT_EQ(first->contentSize(), Sprite::kStandInSize);
    EXPECT_EQ(second->picture(), nullptr);
    EXPECT_EQ(Sprite::create()->contentSize(), Size(0, 0)) << "no picture asked for";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("nowhere.png"), std::string::npos);
}

TEST_F(NodeTest, LayerColorCarriesColourOpacityAndSize) {
    auto layer = LayerColor::create({255, 255, 255, 128}, 768, 1024);
    EXPECT_EQ(layer->color(), (Color3{255, 255, 255}));
    EXPECT_EQ(layer->opacity(), 128);
    EXPECT_EQ(layer->contentSize(), Size(768, 1024));
}
