// Contact callbacks: what is reported, when, in which order, and when it stops.
#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// Log lines start with a step number, so "12 Ball CollisionStay Floor" comes back as "Ball
// CollisionStay Floor", and sequences can be compared whatever step they fell on. The part is
// matched anywhere in the line; a line without a space is returned whole, since npos + 1 wraps to
// 0.
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& part) {
  std::vector<std::string> out;
  for (const auto& line : log)
    if (line.find(part) != std::string::npos) out.push_back(line.substr(line.find(' ') + 1));
  return out;
}

// Keeps a copy of the first impact only, because later bounces are slower and would overwrite the
// values the test checks.
struct FirstEnter : Component {
  bool seen = false;
  Collision hit;
  void OnCollisionEnter(const Collision& c) override {
    if (seen) return;
    seen = true;
    hit = c;
  }
};

using ContactsTest = PhysicsTest;

}  // namespace

TEST_F(ContactsTest, DroppedBallEntersStaysThenExitsWhenItBouncesOff) {
  Object* ball = nullptr;
  Load([&](Scene& s) {
    // The box is 1 high and centred at -0.5, so its top lies at y = 0.
    MakeBox(s, "Floor", {0, -0.5f, 0}, {30, 1, 30})->AddComponent<Recorder>(&events);
    ball = MakeBall(s, "Ball", {0, 1, 0}, 0.6f);
    ball->AddComponent<Recorder>(&events);
    ball->AddComponent<FirstEnter>();
  });
  Steps(400);

  const auto seen = Only(events, "Ball Collision");
  ASSERT_FALSE(seen.empty());
  // Enter, any number of stays, exit; again for every bounce; at rest it stays every step.
  std::string state = "apart";
  int exits = 0;
  // A small state machine: enter is valid only when apart, stay and exit only when touching, so a
  // doubled enter or a stay after an exit fails at the event that broke the order.
  for (const auto& e : seen) {
    if (e == "Ball CollisionEnter Floor") {
      EXPECT_EQ(state, "apart");
      state = "touching";
    } else if (e == "Ball CollisionStay Floor") {
      EXPECT_EQ(state, "touching");
    } else if (e == "Ball CollisionExit Floor") {
      EXPECT_EQ(state, "touching");
      state = "apart";
      ++exits;
    } else {
      ADD_FAILURE() << e;
    }
  }
  EXPECT_GE(exits, 1) << "the ball bounced, so the contact must have ended at least once";
  EXPECT_EQ(state, "touching");
  // Asleep on the floor, it still stays in contact every step.
  EXPECT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
  // The step number is part of the comparison, so a stay left over from an earlier step would not
  // pass.
  EXPECT_EQ(events.back(), Str(world().StepCount(), " Ball CollisionStay Floor"));
  // The floor hears the same story from its side.
  EXPECT_EQ(Only(events, "Floor Collision").size(), seen.size());
  EXPECT_EQ(Only(events, "Floor CollisionEnter Ball").size(), Only(events, "Ball CollisionEnter Floor").size());

  // The first impact: falling at about sqrt(2 g h), the normal up out of the floor.
  const Collision& hit = ball->GetComponent<FirstEnter>()->hit;
  EXPECT_EQ(hit.other->Tag(), "Floor");
  EXPECT_EQ(hit.otherCollider, hit.other->GetComponent<BoxCollider>());
  // The ball's centre starts at 1, so its lowest point falls 1 minus its radius before it touches.
  const float impact = std::sqrt(2 * 9.81f * (1 - kBallRadius));
  // Negative because the ball moves down relative to the floor; the 5% leaves room for the fall
  // being computed in steps.
  EXPECT_NEAR(hit.relativeVelocity.y, -impact, 0.05f * impact);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
}

TEST_F(ContactsTest, FallingBallReportsTheStackedTriggersInOrder) {
  Load([&](Scene& s) {
    BuildCourt(s, false);
    s.Find("trigger1")->AddComponent<Recorder>(&events);
    // Moved below the ring so that the ball has left the first trigger before it enters this one;
    // overlapping triggers would mix the expected order.
    s.Find("trigger2")->SetPosition(kRingCentre + Vector3(0, -0.4f, 0));
    MakeBall(s, "Ball", kRingCentre + Vector3(0, 1, 0))->AddComponent<Recorder>(&events);
  });
  Steps(150);
  const std::vector<std::string> expected = {
      "Ball TriggerEnter trigger1", "Ball TriggerExit trigger1",
      "Ball TriggerEnter trigger2", "Ball TriggerExit trigger2"};
  EXPECT_EQ(Only(events, "Ball Trigger"), expected);
  EXPECT_EQ(Only(events, "trigger1 Trigger"),
            (std::vector<std::string>{"trigger1 TriggerEnter Ball", "trigger1 TriggerExit Ball"}));
  EXPECT_TRUE(Only(events, "Ball CollisionEnter trigger").empty());
  // The first solid thing reported is the floor, so the ball passed the ring without touching it.
  EXPECT_EQ(Only(events, "Ball CollisionEnter").front(), "Ball CollisionEnter Floor");
}

TEST_F(ContactsTest, TriggerEntryNeedsTheShapesToTouchNotTheirBoxes) {
  // The ball crosses the corner of the sphere trigger's bounding box but never the sphere.
  Load([&](Scene& s) {
    Object* zone = s.CreateObject("Zone");
    auto* sphere = zone->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->SetIsTrigger(true);
    // On each axis 0.45 is within the box's 0.5, but the distance from the centre line is
    // sqrt(0.45² + 0.45²), about 0.64, more than both radii together.
    Object* ball = MakeBall(s, "Ball", {0.45f, 2, 0.45f});
    // Without gravity the ball keeps its speed and its straight path past the corner.
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    ball->GetComponent<Rigidbody>()->SetVelocity({0, -3, 0});
    ball->AddComponent<Recorder>(&events);
    // At about 0.28 from the centre line this ball does cross the sphere, which proves that the
    // trigger works and that the silence of the other means something.
    Object* control = MakeBall(s, "Control", {0.2f, 2, 0.2f});
    control->GetComponent<Rigidbody>()->SetUseGravity(false);
    control->GetComponent<Rigidbody>()->SetVelocity({0, -3, 0});
    control->AddComponent<Recorder>(&events);
  });
  Steps(150);
  // The trailing space keeps the match to lines where the ball is the one reporting, as the other
  // object's name ends the line.
  EXPECT_TRUE(Only(events, "Ball ").empty());
  EXPECT_EQ(Only(events, "Control "),
            (std::vector<std::string>{"Control TriggerEnter Zone", "Control TriggerExit Zone"}));
}

TEST_F(ContactsTest, WhichPairsReport) {
  // A ball sunk 3 cm into a box, nothing moving: what does each kind of pair report?
  struct Case {
    const char* name;
    bool ballHasBody;
    bool kinematic;
    bool boxIsTrigger;
    const char* expected;  // the ball's first event, or "" for none
  };
  const Case cases[] = {
      {"dynamic on solid", true, false, false, "Ball CollisionEnter Box"},
      {"dynamic in trigger", true, false, true, "Ball TriggerEnter Box"},
      {"kinematic on solid", true, true, false, ""},
      {"kinematic in trigger", true, true, true, "Ball TriggerEnter Box"},
      {"static in trigger", false, false, true, ""},
      {"static on solid", false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log belongs to the fixture and outlives each loaded scene, so an earlier case's events
    // would otherwise be read as this one's.
    events.clear();
    Load([&](Scene& s) {
      MakeBox(s, "Box", {0, 0, 0}, {1, 1, 1}, c.boxIsTrigger);
      Object* ball = s.CreateObject("Ball");
      ball->SetPosition({0, 0.5f + kBallRadius - 0.03f, 0});
      ball->AddComponent<SphereCollider>()->SetRadius(kBallRadius);
      // Without a body the ball is a static collider, which is what the two static rows need.
      if (c.ballHasBody) {
        auto* rb = ball->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetIsKinematic(c.kinematic);
      }
      ball->AddComponent<Recorder>(&events);
    });
    Steps(3);
    const auto seen = Only(events, "Ball ");
    // An empty string begins with its terminator, so this is false for the rows that expect no
    // event.
    if (*c.expected) {
      ASSERT_FALSE(seen.empty());
      EXPECT_EQ(seen.front(), c.expected);
    } else {
      EXPECT_TRUE(seen.empty()) << seen.front();
    }
  }
}

TEST_F(ContactsTest, AnObjectLeavingTheWorldStopsAtOnceAndSilently) {
  enum class How { Destroy, Deactivate, DisableCollider, DisableBody };
  for (How how : {How::Destroy, How::Deactivate, How::DisableCollider, How::DisableBody}) {
    SCOPED_TRACE(static_cast<int>(how));
    events.clear();
    Object* ball = nullptr;
    Load([&](Scene& s) {
      MakeBox(s, "Floor", {0, -0.5f, 0}, {30, 1, 30})->AddComponent<Recorder>(&events);
      ball = MakeBall(s, "Ball", {0, kBallRadius, 0}, 0);
      ball->AddComponent<Recorder>(&events);
    });
    Steps(20);
    // The ball must be in contact up to this step, or the silence checked below would prove
    // nothing.
    ASSERT_EQ(events.back(), Str(world().StepCount(), " Ball CollisionStay Floor"));
    switch (how) {
      case How::Destroy: ball->Destroy(); break;
      case How::Deactivate: ball->SetActive(false); break;
      case How::DisableCollider: ball->GetComponent<SphereCollider>()->SetEnabled(false); break;
      case How::DisableBody: ball->GetComponent<Rigidbody>()->SetEnabled(false); break;
    }
    // Counted after the change and before the next step, so one late stay or exit would raise it.
    const std::size_t before = events.size();
    Steps(5);
    // A ball without its body is a static collider: static against static never reports.
    EXPECT_EQ(events.size(), before) << events.back();
  }
}

TEST_F(ContactsTest, ACallbackThatDeactivatesItsObjectEndsTheStepsCallbacksForIt) {
  struct Switch : Component {
    // This switches off the object in the middle of a callback, while other callbacks of the same
    // step are still due.
    void OnCollisionEnter(const Collision&) override { GetObject()->SetActive(false); }
  };
  Load([&](Scene& s) {
    Object* floor = MakeBox(s, "Floor", {0, -0.5f, 0}, {30, 1, 30});
    floor->AddComponent<Switch>();
    floor->AddComponent<Recorder>(&events);  // after the switch: never called
    // Its top is level with the floor's and both balls start at the same height, so the two
    // landings fall together and this pair is still due when the floor switches itself off.
    Object* other = MakeBox(s, "Other", {5, -0.5f, 0}, {1, 1, 1});
    other->AddComponent<Recorder>(&events);
    MakeBall(s, "Ball", {0, 0.5f, 0})->AddComponent<Recorder>(&events);
    MakeBall(s, "Ball2", {5, 0.5f, 0});
  });
  Steps(100);
  // With the trailing space this finds only what the floor reports, not the lines of others that
  // end in its name.
  EXPECT_TRUE(Only(events, "Floor ").empty());
  // The ball hears nothing more of the floor either: no stay, and no exit to mark the end.
  EXPECT_TRUE(Only(events, "Ball CollisionStay").empty());
  EXPECT_TRUE(Only(events, "Ball CollisionExit").empty());
  // Other pairs of the same step go on.
  EXPECT_FALSE(Only(events, "Other CollisionEnter Ball2").empty());
}
