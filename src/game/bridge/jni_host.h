#pragma once
// JniHost: the Android host. Each request calls the Java activity's instance method of that
// name, with its arguments as Java values (a bool as boolean, an int as int, a float as float, a
// string as String) and a void result. Every local reference a call makes is released, and a
// Java exception (no such method, or one the method threw) is logged and cleared: it never
// reaches the game, and the request is dropped.
//
// The answers come back through native methods the Java side declares, each
// `native void OnMessage...(String text)` (see GameSDKManager::AnswerNames): RegisterAnswers binds
// those a class declares, and each call, from any Java thread, queues its text for the game's
// main thread (GameSDKManager::PostAnswer). Texts longer than the JSON cap are refused there.
//
// Built when the JDK's (or the NDK's) jni.h is found; the JVM itself belongs to the host process.
#include <jni.h>

#include <string>

#include "game/bridge/host_activity.h"

namespace game {

class JniHost : public HostActivity {
 public:
  /// `activity`: the Java activity; a global reference is kept until the host is destroyed.
  JniHost(JavaVM* vm, jobject activity);
  ~JniHost() override;
  JniHost(const JniHost&) = delete;
  JniHost& operator=(const JniHost&) = delete;

  void Call(std::string_view method, const std::vector<HostArg>& args) override;

  /// Binds the answer methods `cls` declares as native; returns how many were bound.
  static int RegisterAnswers(JNIEnv* env, jclass cls);

  /// The JNI signature of a void method taking `args`: "(ZILjava/lang/String;)V".
  static std::string Signature(const std::vector<HostArg>& args);

 private:
  JNIEnv* Env();

  JavaVM* vm_;
  jobject activity_ = nullptr;
};

}  // namespace game
