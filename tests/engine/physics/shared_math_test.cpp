// The program computes with one math on every platform: the functions in third_party/musl_math,
// the ones the browser build's libc has. Each row is an input where the desktop's libm rounds
// otherwise; the expected bits are what the browser build gives for it (the same table compiled
// with emcc and run in node). A program whose sinf is still the system's fails here, and so
// does a Bullet shared library that resolves its btAtan2 to the system's atan2f.
#include <btBulletDynamicsCommon.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// Called through pointers the compiler can't see through, so nothing is folded at build time.
struct FloatRow {
  const char* name;
  float (*volatile fn)(float);
  float x;
  uint32_t bits;
};
struct DoubleRow {
  const char* name;
  double (*volatile fn)(double);
  double x;
  uint64_t bits;
};

const FloatRow kFloatRows[] = {
    {"sinf", ::sinf, -0x1.78fd4cp+1f, 0xbe47c920u}, {"cosf", ::cosf, 0x1.3ccd64p+2f, 0x3e711104u},
    {"tanf", ::tanf, -0x1.09226p-1f, 0xbf11d7b6u},  {"acosf", ::acosf, 0x1.5638e4p-1f, 0x3f56b777u},
    {"asinf", ::asinf, -0x1.c99e8p-1f, 0xbf8d883du}, {"atanf", ::atanf, -0x1.63d8p-3f, 0xbe3029c4u},
};
const DoubleRow kDoubleRows[] = {
    {"sin", ::sin, 0x1.6628e82ce405dp+2, 0xbfe44b2551c94ee2u},
    {"cos", ::cos, 0x1.fe95098d5728ep-3, 0x3fef02bb5465c29eu},
    {"exp", ::exp, 0x1.4fb8700510db8p+2, 0x4067b78b0c8e8446u},
    {"tan", ::tan, -0x1.ecfa7e2968dabp-1, 0xbff6fe2b8c8b6bccu},
    {"acos", ::acos, -0x1.19ac84c4c6e02p-2, 0x3ffd976483d661a6u},
    {"log", ::log, 0x1.94b39862dc784p+2, 0x3ffd821de30ce1eau},
};
constexpr float kAtan2fY = 0x1.6238ep+1f, kAtan2fX = 0x1.a4a0e8p+2f;
constexpr uint32_t kAtan2fBits = 0x3ecc0c48u;
constexpr double kAtan2Y = 0x1.1144a402a623bp+3, kAtan2X = 0x1.c76728p+2;
constexpr uint64_t kAtan2Bits = 0x3fec090e5e3d8a96u;

TEST(SharedMath, GivesTheBrowsersBitsWhereTheSystemLibmRoundsOtherwise) {
  for (const FloatRow& row : kFloatRows) {
    EXPECT_EQ(std::bit_cast<uint32_t>(row.fn(row.x)), row.bits) << row.name << "(" << row.x << ")";
  }
  for (const DoubleRow& row : kDoubleRows) {
    EXPECT_EQ(std::bit_cast<uint64_t>(row.fn(row.x)), row.bits) << row.name << "(" << row.x << ")";
  }
  float (*volatile atan2fFn)(float, float) = ::atan2f;
  double (*volatile atan2Fn)(double, double) = ::atan2;
  EXPECT_EQ(std::bit_cast<uint32_t>(atan2fFn(kAtan2fY, kAtan2fX)), kAtan2fBits);
  EXPECT_EQ(std::bit_cast<uint64_t>(atan2Fn(kAtan2Y, kAtan2X)), kAtan2Bits);
  // sin and cos of one angle may be compiled into one sincosf call.
  void (*volatile sincosfFn)(float, float*, float*) = ::sincosf;
  float s = 0, c = 0;
  sincosfFn(kFloatRows[0].x, &s, &c);
  EXPECT_EQ(std::bit_cast<uint32_t>(s), kFloatRows[0].bits);
  EXPECT_EQ(std::bit_cast<uint32_t>(c), std::bit_cast<uint32_t>(::cosf(kFloatRows[0].x)));

  // And the functions really are the program's own, not the system library's.
  void* libm = dlopen("libm.so.6", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(libm, nullptr);
  for (const char* name : {"sinf", "cosf", "sincosf", "atan2f", "acosf", "powf", "sin", "exp"}) {
    EXPECT_NE(dlsym(RTLD_DEFAULT, name), dlsym(libm, name)) << name << " is the system's";
  }
  dlclose(libm);
}

TEST(SharedMath, BulletsSharedLibraryComputesWithTheProgramsMath) {
  // btHingeConstraint::getHingeAngle is compiled in libBulletDynamics: with both frames the
  // identity it is btAtan2 of two entries of B's basis.
  btSphereShape shape(0.5f);
  btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &shape));
  btHingeConstraint hinge(body, btTransform::getIdentity());
  btTransform b = btTransform::getIdentity();
  b.getBasis().setValue(1, kAtan2fY, 0, 0, kAtan2fX, 0, 0, 0, 1);
  const float angle = hinge.getHingeAngle(btTransform::getIdentity(), b);
  EXPECT_EQ(std::bit_cast<uint32_t>(std::fabs(angle)), kAtan2fBits);
}

}  // namespace
