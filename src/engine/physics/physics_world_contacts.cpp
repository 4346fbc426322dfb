// PhysicsWorld, contacts: the step's touching pairs gathered from Bullet's manifolds, sorted
// into a stable order, turned into enter, stay and exit events against the last step's pairs
// and delivered to both objects' components once the step is over.
#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/world_impl.h"

namespace engine {

using namespace physics_detail;

void PhysicsWorld::Impl::Gather() {
  contacts.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    auto* b0 = static_cast<Built*>(m->getBody0()->getUserPointer());
    auto* b1 = static_cast<Built*>(m->getBody1()->getUserPointer());
    if (!b0 || !b1 || b0->object == b1->object) continue;
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      Collider* c0 = b0->ColliderFor(pt.m_index0);
      Collider* c1 = b1->ColliderFor(pt.m_index1);
      if (!Alive(c0) || !Alive(c1)) continue;
      const bool trigger = c0->IsTrigger() || c1->IsTrigger();
      // A trigger is entered on a real touch only; a solid contact also counts when the
      // solver pushed on it (a speculative contact that stopped the body just short).
      const bool touching = pt.getDistance() <= 0 || (!trigger && pt.getAppliedImpulse() > 0);
      if (!touching) continue;
      if (trigger ? !(b0->rigidbody || b1->rigidbody) : !(b0->dynamic || b1->dynamic)) continue;
      const bool swap = c1->serial_ < c0->serial_;
      Contact c;
      c.key = swap ? PairKey{c1->serial_, c0->serial_} : PairKey{c0->serial_, c1->serial_};
      c.trigger = trigger;
      c.a = swap ? c1 : c0;
      c.b = swap ? c0 : c1;
      c.ba = swap ? b1 : b0;
      c.bb = swap ? b0 : b1;
      const btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5);
      c.point.point = FromBt(mid);
      // Bullet's normal points from body 1 towards body 0.
      c.point.normal = FromBt(swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
      c.point.separation = pt.getDistance();
      contacts.push_back(c);
    }
  }
  // Bullet keeps a manifold's points from earlier steps and only re-measures them, so a body
  // that passes straight through a trigger would keep a stale "inside" point until their
  // bounding boxes part. Emptying trigger manifolds makes each step's points the narrow
  // phase's own. A pair that Bullet skipped (both asleep) keeps its points, and its state.
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if ((o0->hasContactResponse() && o1->hasContactResponse()) || (!o0->isActive() && !o1->isActive())) continue;
    m->clearManifold();
  }
  std::stable_sort(contacts.begin(), contacts.end(),
                   [](const Contact& x, const Contact& y) { return x.key < y.key; });
}

void PhysicsWorld::Impl::MakeEvents(std::vector<Event>& events) {
  std::vector<std::pair<PairKey, PairState>>& next = nextPairs;
  next.clear();
  auto old = pairs.begin();
  auto exitOld = [&](const PairKey&, const PairState& s) {
    Collider* a = s.a.Get();
    Collider* b = s.b.Get();
    if (!Alive(a) || !Alive(b)) return;  // left the world: ends silently
    Event ev{s.trigger ? EventType::TriggerExit : EventType::CollisionExit, s.a, s.b, {}, {}};
    events.push_back(std::move(ev));
  };
  for (std::size_t i = 0; i < contacts.size();) {
    std::size_t j = i;
    while (j < contacts.size() && contacts[j].key == contacts[i].key) ++j;
    const Contact& first = contacts[i];
    for (; old != pairs.end() && old->first < first.key; ++old) exitOld(old->first, old->second);
    bool known = old != pairs.end() && old->first == first.key;
    if (known && old->second.trigger != first.trigger) {
      exitOld(old->first, old->second);
      known = false;
    }
    if (old != pairs.end() && old->first == first.key) ++old;
    Event ev;
    ev.a = first.a;
    ev.b = first.b;
    if (first.trigger) {
      ev.type = EventType::TriggerEnter;
    } else {
      ev.type = known ? EventType::CollisionStay : EventType::CollisionEnter;
      ev.relativeVelocity = FromBt(first.ba->velocityBefore - first.bb->velocityBefore);
      for (std::size_t k = i; k < j; ++k) ev.points.push_back(contacts[k].point);
    }
    if (!(first.trigger && known)) events.push_back(std::move(ev));
    next.emplace_back(first.key, PairState{first.a, first.b, first.trigger});
    i = j;
  }
  for (; old != pairs.end(); ++old) exitOld(old->first, old->second);
  pairs.swap(next);
  next.clear();
}

void PhysicsWorld::Impl::Send(Object* to, const Collision& col, EventType type, const Ref<Collider>& a,
                 const Ref<Collider>& b) {
  std::vector<Ref<Component>> comps;
  comps.reserve(to->Components().size());
  for (const auto& c : to->Components()) comps.emplace_back(c.get());
  for (const auto& ref : comps) {
    // A callback may have disabled or destroyed either side: stop at once.
    if (!Alive(a.Get()) || !Alive(b.Get())) return;
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    switch (type) {
      case EventType::CollisionEnter: c->OnCollisionEnter(col); break;
      case EventType::CollisionStay: c->OnCollisionStay(col); break;
      case EventType::CollisionExit: c->OnCollisionExit(col); break;
      case EventType::TriggerEnter: c->OnTriggerEnter(col); break;
      case EventType::TriggerExit: c->OnTriggerExit(col); break;
    }
  }
}

void PhysicsWorld::Impl::Deliver(std::vector<Event>& events) {
  delivering = true;
  for (Event& ev : events) {
    Collider* a = ev.a.Get();
    Collider* b = ev.b.Get();
    if (!Alive(a) || !Alive(b)) continue;
    Collision toA;
    toA.other = b->GetObject();
    toA.otherCollider = b;
    toA.relativeVelocity = ev.relativeVelocity;
    toA.contacts = ev.points;
    Collision toB;
    toB.other = a->GetObject();
    toB.otherCollider = a;
    toB.relativeVelocity = -ev.relativeVelocity;
    toB.contacts = std::move(ev.points);
    for (ContactPoint& p : toB.contacts) p.normal = -p.normal;
    Send(a->GetObject(), toA, ev.type, ev.a, ev.b);
    if (Alive(a) && Alive(b)) Send(b->GetObject(), toB, ev.type, ev.a, ev.b);
  }
  delivering = false;
}

}  // namespace engine
