#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/physics/Physics.h"

namespace {

using engine::Vec3;
using Log = std::vector<std::string>;

class TriggerStayTest : public ::testing::Test {
protected:
    // The counter is started by the first frame, which at 1/60 s holds no physics step yet.
    TriggerStayTest() : counter(engine::CreateObject("clock").AddComponent<StepCounter>()) {
        engine.Step(kFrame);
    }

    // At 1/60 s a frame holds at most one physics step.
    void RunOneStep() {
        const int before = counter.steps;
        while (counter.steps == before) {
            engine.Step(kFrame);
        }
    }

    engine::SceneObject& Logged(engine::SceneObject& object) {
        object.AddComponent<StayLog>(log);
        return object;
    }

    engine::Engine engine;
    Log log;
    StepCounter& counter;
};

TEST_F(TriggerStayTest, CallsBothSidesEveryStepWhileOverlappingAndStopsOnceApart) {
    Logged(MakeBox("piece", Vec3(0), Vec3(2, 0.5f, 2), true));
    engine::SceneObject& item = Logged(MakeSphere("item", Vec3(0.5f, 0.5f, 0)));
    item.AddComponent<engine::Body>().SetKinematic(true);

    RunFrames(engine, 30);
    ASSERT_GT(counter.steps, 20);
    ASSERT_EQ(log.size(), 2u * static_cast<std::size_t>(counter.steps));
    for (std::size_t i = 0; i < log.size(); i += 2) {
        // The earlier created collider's object is called first.
        EXPECT_EQ(log[i], "piece<-item");
        EXPECT_EQ(log[i + 1], "item<-piece");
    }

    item.GetTransform().SetPosition(Vec3(0, 2, 0));
    log.clear();
    RunFrames(engine, 10);
    EXPECT_TRUE(log.empty());

    // Touching counts: the sphere's bottom on the piece's top face.
    item.GetTransform().SetPosition(Vec3(0, 0.75f, 0));
    RunOneStep();
    EXPECT_EQ(log, (Log{"piece<-item", "item<-piece"}));
}

TEST_F(TriggerStayTest, SeesFallingBodiesWhereTheyMovedInTheSameStep) {
    Logged(MakeBox("zone", Vec3(0, -0.5f, 0), Vec3(1), true));  // top at 0
    // 2 mm above the zone; the first step of gravity takes it 3.9 mm down.
    MakeSphere("drop", Vec3(0, 0.502f, 0)).AddComponent<engine::Body>();
    RunOneStep();
    EXPECT_EQ(log, (Log{"zone<-drop"}));
}

TEST_F(TriggerStayTest, NeedsATriggerAndABodyOnEitherSide) {
    struct Case {
        const char* what;
        bool pieceTrigger, itemTrigger;
        bool pieceBody, itemBody;
        bool itemBodyEnabled;
        bool called;
    };
    const Case cases[] = {
        {"trigger piece, body on item", true, false, false, true, true, true},
        {"trigger item with its own body", false, true, false, true, true, true},
        {"body on the trigger's side", true, false, true, false, true, true},
        {"no body at all", true, true, false, false, true, false},
        {"no trigger", false, false, true, true, true, false},
        {"the only body disabled", true, false, false, true, false, false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 10.0f;  // each pair far from the others
        engine::SceneObject& piece =
            Logged(MakeBox("piece", Vec3(x, 0, 0), Vec3(1), c.pieceTrigger));
        engine::SceneObject& item =
            Logged(MakeBox("item", Vec3(x + 0.5f, 0.5f, 0), Vec3(1), c.itemTrigger));
        for (engine::SceneObject* object : {&piece, &item}) {
            if (object == &piece ? c.pieceBody : c.itemBody) {
                auto& body = object->AddComponent<engine::Body>();
                body.SetKinematic(true);
                body.SetEnabled(object == &piece || c.itemBodyEnabled);
            }
        }
        log.clear();
        RunOneStep();
        EXPECT_EQ(!log.empty(), c.called);
        engine::Destroy(piece);
        engine::Destroy(item);
        engine.Step(kFrame);
    }
}

TEST_F(TriggerStayTest, MeasuresOverlapOnTheExactShapes) {
    enum class Shape { Box, Sphere };
    struct Case {
        const char* what;
        Shape other;
        Vec3 position;
        Vec3 euler;  // of the other box
        float size;  // box edge or sphere radius
        bool overlaps;
    };
    // Against a unit cube trigger at the origin. Each "apart" case lies within the cube's world
    // bounds, so only the exact test tells it from the overlapping case beside it.
    const Case cases[] = {
        {"turned box, face across the corner", Shape::Box, Vec3(0.8f, 0.8f, 0), Vec3(0, 0, 45), 1,
         true},
        {"turned box, face clear of the corner", Shape::Box, Vec3(0.9f, 0.9f, 0), Vec3(0, 0, 45), 1,
         false},
        // Only the axes across the two boxes' edges separate these.
        {"edges crossing", Shape::Box, Vec3(0, 0.9f, 0.99f), Vec3(0, 45, 45), 1, true},
        {"edges passing", Shape::Box, Vec3(0, 1.0f, 1.1f), Vec3(0, 45, 45), 1, false},
        // The cube's centre within the big turned box's bounds, then within the box itself.
        {"big turned box, face across the centre's bounds", Shape::Box, Vec3(-1.2f, -1.2f, 0),
         Vec3(0, 0, 45), 2, true},
        {"big turned box, face clear of the centre", Shape::Box, Vec3(-1.25f, -1.25f, 0),
         Vec3(0, 0, 45), 2, false},
        {"big turned box around the centre", Shape::Box, Vec3(-0.9f, -0.9f, 0), Vec3(0, 0, 45), 2,
         true},
        {"small turned box inside", Shape::Box, Vec3(0.1f), Vec3(30, 20, 10), 0.2f, true},
        {"sphere at the corner", Shape::Sphere, Vec3(0.8f, 0.8f, 0), Vec3(0), 0.5f, true},
        {"sphere off the corner", Shape::Sphere, Vec3(0.9f, 0.9f, 0), Vec3(0), 0.5f, false},
    };
    engine::SceneObject& cube = Logged(MakeBox("cube", Vec3(0), Vec3(1), true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject& other = c.other == Shape::Box
                                         ? MakeBox("other", c.position, Vec3(c.size))
                                         : MakeSphere("other", c.position, c.size);
        other.GetTransform().SetEulerAngles(c.euler);
        other.AddComponent<engine::Body>().SetKinematic(true);
        log.clear();
        RunOneStep();
        EXPECT_EQ(!log.empty(), c.overlaps);
        engine::Destroy(other);
        engine.Step(kFrame);
    }

    // A cube turned 45 degrees about y reaches sqrt(1/2) along x, but only 0.5 along its faces.
    cube.GetTransform().SetEulerAngles(Vec3(0, 45, 0));
    engine::SceneObject& onCorner = MakeSphere("onCorner", Vec3(0.8f, 0, 0), 0.2f);
    engine::SceneObject& offFace = MakeSphere("offFace", Vec3(0.6f, 0, 0.6f), 0.2f);
    // Spheres of radius 0.2, 0.39 and 0.41 away from onCorner.
    Logged(MakeSphere("pearl", Vec3(0.8f, 0.39f, 0), 0.2f, true));
    Logged(MakeSphere("pebble", Vec3(0.8f, -0.41f, 0), 0.2f, true));
    for (engine::SceneObject* object : {&onCorner, &offFace}) {
        object->AddComponent<engine::Body>().SetKinematic(true);
    }
    log.clear();
    RunOneStep();
    EXPECT_EQ(log, (Log{"cube<-onCorner", "pearl<-onCorner"}));
}

// Turns off the first collider it is told about, in the middle of a step.
class DisablesOther : public engine::Behaviour {
protected:
    void OnTriggerStay(engine::Collider& other) override {
        if (!done_) {
            done_ = true;
            other.SetEnabled(false);
        }
    }

private:
    bool done_ = false;
};

TEST_F(TriggerStayTest, PairsFollowCreationOrderAndADisabledColliderDropsOut) {
    engine::SceneObject& a = Logged(MakeBox("a", Vec3(0), Vec3(1), true));
    engine::SceneObject& b = Logged(MakeBox("b", Vec3(0.2f, 0, 0), Vec3(1), true));
    engine::SceneObject& c = Logged(MakeBox("c", Vec3(0.4f, 0, 0), Vec3(1), true));
    for (engine::SceneObject* object : {&a, &b, &c}) {
        object->AddComponent<engine::Body>().SetKinematic(true);
    }
    RunOneStep();
    EXPECT_EQ(log, (Log{"a<-b", "b<-a", "a<-c", "c<-a", "b<-c", "c<-b"}));

    // a, called with b, turns b's collider off: b is not called back, gets no more calls in this
    // step and is passed to no one else; a and c go on.
    a.AddComponent<DisablesOther>();
    log.clear();
    RunOneStep();
    EXPECT_EQ(log, (Log{"a<-b", "a<-c", "c<-a"}));

    log.clear();
    RunOneStep();
    EXPECT_EQ(log, (Log{"a<-c", "c<-a"}));
}

// The pairs are found by place (along x) but called in creation order, wherever the objects lie:
// here the later pair lies further left, and the leftmost of the first pair is a plain solid.
TEST_F(TriggerStayTest, PairsFoundByPlaceAreStillCalledInCreationOrder) {
    Logged(MakeBox("floor", Vec3(0), Vec3(1)));
    Logged(MakeBox("item", Vec3(0.5f, 0, 0), Vec3(1), true))
        .AddComponent<engine::Body>()
        .SetKinematic(true);
    Logged(MakeBox("zone", Vec3(-5, 0, 0), Vec3(1), true));
    Logged(MakeSphere("ball", Vec3(-4.5f, 0, 0))).AddComponent<engine::Body>().SetKinematic(true);
    RunOneStep();
    EXPECT_EQ(log, (Log{"floor<-item", "item<-floor", "zone<-ball", "ball<-zone"}));
}

// Between steps where nothing moves the pairs found last are kept: a change of a shape, a trigger
// flag or a body, with everything else still, must show in the next step.
TEST_F(TriggerStayTest, AChangeWithNothingMovingShowsInTheNextStep) {
    engine::SceneObject& piece = Logged(MakeBox("piece", Vec3(0), Vec3(1), true));
    engine::SceneObject& item = Logged(MakeSphere("item", Vec3(0.9f, 0, 0)));
    auto& body = item.AddComponent<engine::Body>();
    body.SetKinematic(true);
    auto& box = *piece.GetComponent<engine::BoxCollider>();
    RunOneStep();
    RunOneStep();
    ASSERT_FALSE(log.empty());

    struct Change {
        const char* what;
        void (*apply)(engine::BoxCollider& box, engine::Body& body);
        bool called;
    };
    const Change changes[] = {
        {"the piece shrunk away", [](auto& b, auto&) { b.SetSize(Vec3(0.5f)); }, false},
        {"grown back", [](auto& b, auto&) { b.SetSize(Vec3(1)); }, true},
        {"no trigger left", [](auto& b, auto&) { b.SetTrigger(false); }, false},
        {"a trigger again", [](auto& b, auto&) { b.SetTrigger(true); }, true},
        {"the body off", [](auto&, auto& d) { d.SetEnabled(false); }, false},
        {"the body on", [](auto&, auto& d) { d.SetEnabled(true); }, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(box, body);
        log.clear();
        RunOneStep();
        EXPECT_EQ(!log.empty(), change.called);
    }
}

// A call that adds a behaviour, to its own object or to the other one, reaches the new one in the
// same step: a behaviour added is called when its object's turn comes after it was added.
TEST_F(TriggerStayTest, ABehaviourAddedByACallIsCalledWhenItsObjectsTurnComes) {
    struct Adder : engine::Behaviour {
        engine::SceneObject* to = nullptr;
        Log* log = nullptr;
        void OnTriggerStay(engine::Collider&) override {
            if (to != nullptr) {
                to->AddComponent<StayLog>(*log);
                to = nullptr;
            }
        }
    };
    struct Case {
        bool toItself;
        Log firstStep;
    };
    const Case cases[] = {
        {true, {"a<-b", "a<-b", "b<-a"}},
        {false, {"a<-b", "b<-a", "b<-a"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.toItself ? "to itself" : "to the other");
        engine::SceneObject& a = MakeBox("a", Vec3(0), Vec3(1), true);
        a.AddComponent<engine::Body>().SetKinematic(true);
        auto& adder = a.AddComponent<Adder>();
        Logged(a);
        engine::SceneObject& b = Logged(MakeBox("b", Vec3(0.5f, 0, 0)));
        RunOneStep();
        RunOneStep();
        ASSERT_EQ(log, (Log{"a<-b", "b<-a", "a<-b", "b<-a"}));

        adder.to = test.toItself ? &a : &b;
        adder.log = &log;
        log.clear();
        RunOneStep();
        EXPECT_EQ(log, test.firstStep);
        log.clear();
        RunOneStep();
        EXPECT_EQ(log, test.firstStep) << "and in every step after";

        engine::Destroy(a);
        engine::Destroy(b);
        engine.Step(kFrame);
        log.clear();
    }
}

// Many steps a frame over a shuffled scene (children, turned boxes, triggers, bodies), with
// random changes before some steps and none before the others: every step's calls are those of
// trying every pair of counting colliders in creation order on their exact shapes.
TEST(TriggerStayRandomTest, EachStepCallsWhatTryingEveryPairFinds) {
    engine::Engine engine;
    std::mt19937 random(20261224u);
    const auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    const auto chance = [&](float p) { return uniform(0.0f, 1.0f) < p; };
    const auto anyRotation = [&] {
        return glm::normalize(
            engine::Quat(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)));
    };
    const auto anyPlace = [&] { return Vec3(uniform(-3, 3), uniform(-1, 1), uniform(-3, 3)); };

    Log log;
    Log expected;
    std::vector<engine::SceneObject*> objects;
    std::vector<engine::Collider*> colliders;  // creation order
    for (int i = 0; i < 40; ++i) {
        const std::string name = "o" + std::to_string(i);
        const bool trigger = chance(0.5f);
        engine::SceneObject& object =
            i % 3 == 0
                ? MakeSphere(name, anyPlace(), uniform(0.2f, 0.8f), trigger)
                : MakeBox(name, anyPlace(),
                          Vec3(uniform(0.3f, 1.5f), uniform(0.3f, 1.5f), uniform(0.3f, 1.5f)),
                          trigger);
        object.GetTransform().SetRotation(anyRotation());
        if (i >= 30) {
            object.GetTransform().SetParent(
                &objects[static_cast<std::size_t>(i % 7)]->GetTransform());
        }
        if (chance(0.5f)) {
            object.AddComponent<engine::Body>().SetKinematic(true);
        }
        object.AddComponent<StayLog>(log);
        objects.push_back(&object);
        colliders.push_back(object.GetComponent<engine::Collider>());
    }

    // Before some steps: moves, turns, a shape, a trigger flag, a body or an object switched, a
    // second receiver added or switched. Besides, a few objects ride along z for a while, as on a
    // belt, and stop again.
    struct Shuffler : engine::Behaviour {
        std::function<void()> step;
        void FixedUpdate() override { step(); }
    };
    std::vector<bool> riding(objects.size(), false);
    std::vector<StayLog*> seconds(objects.size(), nullptr);  // an object's second receiver
    auto& shuffler = engine.CreateObject("shuffler").AddComponent<Shuffler>();
    shuffler.step = [&] {
        const auto any = [&] {
            return std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(random);
        };
        if (chance(0.15f)) {
            riding[any()] = true;
        }
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (riding[i] && chance(0.05f)) {
                riding[i] = false;
            }
            if (riding[i]) {
                engine::Transform& transform = objects[i]->GetTransform();
                Vec3 at = transform.Position() + Vec3(0.0f, 0.0f, 0.07f);
                at.z = at.z > 3.0f ? at.z - 6.0f : at.z;
                transform.SetPosition(at);
            }
        }
        if (chance(0.5f)) {
            return;  // a step with nothing else changed
        }
        for (int change = 0; change < 3; ++change) {
            const std::size_t which = any();
            engine::SceneObject& object = *objects[which];
            engine::Transform& transform = object.GetTransform();
            switch (std::uniform_int_distribution<int>(0, 6)(random)) {
                case 0:
                    transform.SetPosition(transform.Position() + 0.3f * anyPlace());
                    break;
                case 1:
                    transform.SetRotation(anyRotation());
                    break;
                case 2:
                    if (auto* box = object.GetComponent<engine::BoxCollider>()) {
                        box->SetSize(Vec3(uniform(0.3f, 1.5f)));
                    }
                    break;
                case 3:
                    object.GetComponent<engine::Collider>()->SetTrigger(chance(0.5f));
                    break;
                case 4:
                    if (auto* body = object.GetComponent<engine::Body>()) {
                        body->SetEnabled(!body->Enabled());
                    }
                    break;
                case 5:
                    object.SetActive(!object.ActiveSelf());
                    break;
                default:
                    if (seconds[which] == nullptr) {
                        seconds[which] = &object.AddComponent<StayLog>(log);
                    } else {
                        seconds[which]->SetEnabled(!seconds[which]->Enabled());
                    }
                    break;
            }
        }
    };
    // Last of the fixed updates, so it sees the scene as the step does.
    auto& referee = engine.CreateObject("referee").AddComponent<Shuffler>();
    referee.step = [&] {
        const auto counts = [](const engine::Collider& collider) {
            const auto* body = collider.Object().GetComponent<engine::Body>();
            return body != nullptr && body->IsActiveAndEnabled();
        };
        const auto shape = [](const engine::Collider& collider) {
            const engine::Transform& t = collider.GetTransform();
            return collider.ShapeAt(t.Position(), t.Rotation(), t.LossyScale());
        };
        const auto receivers = [&seconds](std::size_t object) {
            return seconds[object] != nullptr && seconds[object]->IsActiveAndEnabled() ? 2 : 1;
        };
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            for (std::size_t k = i + 1; k < colliders.size(); ++k) {
                const engine::Collider& a = *colliders[i];
                const engine::Collider& b = *colliders[k];
                if (a.IsActiveAndEnabled() && b.IsActiveAndEnabled() &&
                    (a.IsTrigger() || b.IsTrigger()) && (counts(a) || counts(b)) &&
                    shape(a).Overlaps(shape(b))) {
                    for (int call = 0; call < receivers(i); ++call) {
                        expected.push_back(std::string(a.Object().Name()) + "<-" +
                                           std::string(b.Object().Name()));
                    }
                    for (int call = 0; call < receivers(k); ++call) {
                        expected.push_back(std::string(b.Object().Name()) + "<-" +
                                           std::string(a.Object().Name()));
                    }
                }
            }
        }
    };

    engine.Step(kFrame);  // the starts; no step yet
    std::size_t calls = 0;
    for (int frame = 0; frame < 40; ++frame) {
        engine.Step(0.4f);  // 20 steps
        ASSERT_EQ(log, expected) << "frame " << frame;
        calls += log.size();
        log.clear();
        expected.clear();
    }
    EXPECT_GT(calls, 2000u) << "a scene that keeps overlapping";
}

}  // namespace
