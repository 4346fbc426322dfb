// The JNI host against a real JVM (the JDK's, started through the Invocation API) and the small
// Java activity in java/TestActivity.java.
#include <jni.h>

#include <thread>

#include "bridge_fixture.h"
#include "engine/input/screen.h"
#include "game/bridge/jni_host.h"
#include "game/common/saves/settings_keys.h"

namespace bridge_test {
namespace {

using game::GameSDKManager;
using game::MoneyType;

// One JVM per process, as the Invocation API allows; it lives until the process ends.
struct Jvm {
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jclass activityClass = nullptr;
  int answersBound = 0;

  // The function's static builds the JVM at the first call, so tests in one process share it.
  static Jvm& Get() {
    static Jvm jvm;
    return jvm;
  }

 private:
  // A failure at any step returns early and leaves activityClass null, which SetUp checks before
  // it uses env.
  Jvm() {
    // The macro is a string literal glued to the option. The text stays in a local variable
    // because the option holds only a pointer, which must be valid during JNI_CreateJavaVM.
    std::string classPath = "-Djava.class.path=" HF_TEST_CLASSES;
    JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
    // JNI_FALSE makes the JVM refuse to start on an option it does not know, instead of ignoring
    // it.
    JavaVMInitArgs args{JNI_VERSION_1_8, static_cast<jint>(std::size(options)), options, JNI_FALSE};
    void* envp = nullptr;
    if (JNI_CreateJavaVM(&vm, &envp, &args) != JNI_OK) return;
    env = static_cast<JNIEnv*>(envp);
    jclass local = env->FindClass("TestActivity");
    if (!local) return;
    // FindClass gives a local reference; the class is used by many tests, so it is kept through a
    // global one.
    activityClass = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    answersBound = game::JniHost::RegisterAnswers(env, activityClass);
  }
};

struct JniHostTest : BridgeTest {
  JNIEnv* env = nullptr;

  // The base fixture comes first because it creates sdk, whose host is then set to the JNI one.
  void SetUp() override {
    BridgeTest::SetUp();
    Jvm& jvm = Jvm::Get();
    ASSERT_NE(jvm.activityClass, nullptr) << "the JVM did not start or TestActivity.class is missing";
    env = jvm.env;
    jobject activity = env->NewObject(jvm.activityClass, env->GetMethodID(jvm.activityClass, "<init>", "()V"));
    ASSERT_NE(activity, nullptr);
    sdk->SetHost(std::make_unique<game::JniHost>(jvm.vm, activity));
    // This local reference goes at once, so the host has to hold its own to the activity.
    env->DeleteLocalRef(activity);
    // The list of calls sits behind a static Java method and can outlast a test, so what was
    // recorded earlier is thrown away here.
    TakeCalls();
  }

  // The calls come as bytes with one call per line, not as a jstring: JNI's modified UTF-8 would
  // spell the ball emoji differently from the literals in the tests.
  std::vector<std::string> TakeCalls() {
    jclass cls = Jvm::Get().activityClass;
    auto bytes = static_cast<jbyteArray>(env->CallStaticObjectMethod(cls, env->GetStaticMethodID(cls, "takeCalls", "()[B")));
    if (env->ExceptionCheck() || !bytes) return {};
    std::string text(static_cast<std::size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<jbyte*>(text.data()));
    env->DeleteLocalRef(bytes);
    std::vector<std::string> out;
    // Splits at line breaks: "a\nb" gives "a" at 0, then "b" at 2, and start becomes 4, past the
    // size of 3. Taking the smaller of npos and the size ends the last piece, and an empty text
    // gives no entries instead of one empty entry.
    for (std::size_t start = 0; !text.empty() && start <= text.size();) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      out.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return out;
  }
};

TEST_F(JniHostTest, EveryAnswerIsBoundAndEachRequestReachesJavaWithItsTypes) {
  EXPECT_EQ(Jvm::Get().answersBound, static_cast<int>(GameSDKManager::kAnswerCount));
  // The expected ad rectangle depends on this size: its width of 864 is 80% of 1080, and its left
  // edge of 108 leaves the same margin on the right.
  engine::Screen::SetSize(1080, 1920);
  sdk->ShowBanner(true);
  sdk->ShowPauseInterstitial(2);
  sdk->ShowNativeAds(0, 300.0f);
  sdk->ShowVideo(2, 5);
  // 1.5 is exact in binary, so its printed form does not depend on float or double.
  sdk->UmengPay(1.5f, "cash_small", 1);
  sdk->UmengOnEventValue("video", "Relive", "Challenge_3", 1);
  sdk->FacebookGetUserInfo("Zoë 🏀");  // 6 UTF-16 units: the ball is a surrogate pair
  sdk->ExitGame();
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{
                             "showBanner(true)", "showPauseInterstitial(2)", "showNativeAds(108,1600,864,720)",
                             "showVideo(2,5)", "umengPay(1.5,cash_small,1)",
                             "umengOnEventValue(video,Relive,Challenge_3,1)", "facebookGetUserInfo(Zoë 🏀,6)",
                             "exitGame()"}));
  EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniHostTest, JavaExceptionsAreLoggedAndCleared) {
  sdk->GoogleShare();  // throws in Java
  sdk->GoogleLike();   // the activity has no such method
  sdk->ShowBanner(false);  // the next call works: nothing was left pending
  EXPECT_TRUE(engine::Log::TailContains("java.lang.IllegalStateException: share sheet gone"));
  EXPECT_TRUE(engine::Log::TailContains("java.lang.NoSuchMethodError: googleLike"));
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"showBanner(false)"});
}

TEST_F(JniHostTest, ManyRequestsLeaveNoLocalReferencesBehind) {
  // The main thread is attached for good, so a reference a call forgot would pile up: the
  // checked JNI (-Xcheck:jni) then warns on the JVM's stdout that the local references exceed
  // their capacity.
  testing::internal::CaptureStdout();
  // The number makes one argument differ in each call. Even one forgotten reference per call would
  // add up to 2000.
  for (int i = 0; i < 2000; ++i) sdk->UmengOnEventValue("score", "Challege", std::to_string(i), 1);
  const std::string jvmOut = testing::internal::GetCapturedStdout();
  EXPECT_EQ(jvmOut.find("local refs"), std::string::npos) << jvmOut.substr(0, 500);
  // Shows that the loop really reached Java; without it, a host that dropped the calls would pass
  // the check above.
  EXPECT_EQ(TakeCalls().size(), 2000u);
}

TEST_F(JniHostTest, AnswersFromJavaThreadsRunOnTheMainThreadInOrder) {
  shop->packs = {{"coin_small", MoneyType::Coin, 500, 0.99f}};
  std::vector<bool> states;
  std::vector<std::thread::id> threads;
  // The lambda captures local vectors by reference and the event is static, so the subscription
  // must end before this test returns; "this" is the owner it is removed by.
  GameSDKManager::EventVideoState.Subscribe(
      [&](bool v) {
        states.push_back(v);
        threads.push_back(std::this_thread::get_id());
      },
      this);
  sdk->DoBilling("coin_small");
  sdk->Host()->Call("sendAnswers", {30});
  EXPECT_TRUE(states.empty()) << "answers wait for the main thread";
  EXPECT_EQ(Money(MoneyType::Coin), 0);
  // The frame is what delivers the waiting answers: before it there are no states and no coins,
  // after it all 30 states and the 500 coins of the pack.
  Frame();
  GameSDKManager::EventVideoState.UnsubscribeAll(this);
  EXPECT_EQ(Money(MoneyType::Coin), 500);
  // An ASSERT, because the loop below indexes 30 entries and would run past a shorter vector.
  ASSERT_EQ(states.size(), 30u);
  // The expected pattern is false, true, true, repeated, so a swap across a multiple of 3 or a
  // lost answer shows up at its index.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(states[i], i % 3 != 0) << i;
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(game::keys::UserName.GetString(), "Zoë 🏀");
  EXPECT_TRUE(sdk->GetFacebookRankList().empty()) << "a null text is an empty answer";
}

}  // namespace
}  // namespace bridge_test
