/*
 * Carries requests out to the Java activity and brings its answers back. Going out, Call gets the
 * thread's JNIEnv, finds the Java method by name and by a signature built from the argument types,
 * converts the arguments and makes the call inside one local reference frame; TakeException then
 * clears whatever Java threw. Coming in, RegisterAnswers binds one instance of the Answer template
 * to each answer name, and that instance converts its text and posts it to GameSDKManager. Binding
 * is static and needs no JniHost object, so the two directions do not depend on each other.
 */
#include "game/bridge/jni_host.h"

#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "game/bridge/answer_parser.h"
#include "game/bridge/game_sdk_manager.h"

namespace game {
namespace {

// Java strings are UTF-16; JNI's own "UTF" functions use a modified UTF-8 that differs for NUL
// and for characters outside the BMP, so the conversion is done here, both ways.
std::u16string ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  // Each turn decodes one sequence. A bad lead byte or a missing continuation byte yields U+FFFD
  // and skips one byte, so decoding resumes at the very next one; an overlong, surrogate or
  // out-of-range sequence is complete and is replaced as a whole.
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::uint32_t cp = 0xFFFD;
    std::size_t len = 1;
    auto cont = [&](std::size_t k) { return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; };
    auto at = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0 && cont(1)) {
      cp = ((b & 0x1Fu) << 6) | at(1), len = 2;
      if (cp < 0x80) cp = 0xFFFD;
    } else if ((b & 0xF0) == 0xE0 && cont(1) && cont(2)) {
      cp = ((b & 0x0Fu) << 12) | (at(1) << 6) | at(2), len = 3;
      if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    } else if ((b & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
      cp = ((b & 0x07u) << 18) | (at(1) << 12) | (at(2) << 6) | at(3), len = 4;
      if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
    }
    i += len;
    if (cp >= 0x10000) {
      // Splits the code point into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits 0x3D
      // give 0xD83D and whose low ten bits 0x200 give 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string ToUtf8(const jchar* s, jsize n) {
  std::u32string out;
  out.reserve(static_cast<std::size_t>(n));
  for (jsize i = 0; i < n; ++i) {
    std::uint32_t cp = s[i];
    // Only a high surrogate followed by a low one is joined, and the second unit is then skipped.
    // A lone surrogate, including a high one at the very end, becomes U+FFFD.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    out.push_back(static_cast<char32_t>(cp));
  }
  return engine::ui::EncodeUtf8(out);
}

// The pending Java exception as one log line, cleared. False when there was none.
bool TakeException(JNIEnv* env, std::string_view what) {
  jthrowable error = env->ExceptionOccurred();
  if (!error) return false;
  // The exception must be cleared before the lookups below, because JNI forbids most calls while
  // one is pending; `error` still refers to the object.
  env->ExceptionClear();
  std::string text = "a Java exception";
  if (jclass cls = env->GetObjectClass(error)) {
    if (jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;")) {
      if (auto s = static_cast<jstring>(env->CallObjectMethod(error, toString)); s && !env->ExceptionCheck()) {
        const jchar* chars = env->GetStringChars(s, nullptr);
        text = ToUtf8(chars, env->GetStringLength(s));
        env->ReleaseStringChars(s, chars);
        env->DeleteLocalRef(s);
      }
    }
    // Looking up or running toString can throw as well. That second exception is cleared here, and
    // the log line keeps its default text.
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
  }
  env->DeleteLocalRef(error);
  engine::Log::Line(engine::Str("host: ", what, ": ", text, "; dropped"));
  return true;
}

// One native per answer: the method name is the only thing that differs, so it is the index.
template <std::size_t I>
void JNICALL Answer(JNIEnv* env, jobject, jstring text) {
  const std::string_view method = GameSDKManager::AnswerNames()[I];
  // A null Java string leaves this empty, and the answer is still posted.
  std::string utf8;
  if (text) {
    const jsize n = env->GetStringLength(text);
    // A UTF-16 unit is at least one UTF-8 byte: longer than the cap in units is longer in bytes.
    if (static_cast<std::size_t>(n) > AnswerParser::kMaxJsonBytes) {
      engine::Log::Line(engine::Str("host ", method, ": an answer of ", n, " characters is refused"));
      return;
    }
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
      // No characters means the copy could not be made; the pending error is cleared so that it
      // does not surface in the Java caller, and nothing is posted.
      env->ExceptionClear();
      return;
    }
    utf8 = ToUtf8(chars, n);
    env->ReleaseStringChars(text, chars);
  }
  GameSDKManager::PostAnswer(std::string(method), std::move(utf8));
}

template <std::size_t... I>
constexpr std::array<void*, sizeof...(I)> AnswerFunctions(std::index_sequence<I...>) {
  // Expands to &Answer<0>, &Answer<1> and so on. Entry i has to stay in step with
  // AnswerNames()[i], because each instance looks up its own name by the same index.
  return {reinterpret_cast<void*>(&Answer<I>)...};
}

constexpr std::size_t kAnswerCount = GameSDKManager::kAnswerCount;

}  // namespace

JniHost::JniHost(JavaVM* vm, jobject activity) : vm_(vm) {
  // The reference passed in may be a local one that ends with the caller's native frame, hence the
  // global one. If it cannot be made, activity_ stays null and Call logs and drops each request.
  if (JNIEnv* env = Env(); env && activity) activity_ = env->NewGlobalRef(activity);
}

JniHost::~JniHost() {
  // Deleting the reference goes through the VM, so a non-null VM must outlive this object.
  if (JNIEnv* env = Env(); env && activity_) env->DeleteGlobalRef(activity_);
}

JNIEnv* JniHost::Env() {
  if (!vm_) return nullptr;
  void* env = nullptr;
  // A JNIEnv is valid only on its own thread, so it is asked for on each use and not stored.
  // GetEnv succeeds when the thread is already attached.
  if (vm_->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
  // The game's main thread is attached once and stays attached for the run.
  if (vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
  return static_cast<JNIEnv*>(env);
}

// JNI matches signatures exactly, without Java's widening: an int argument finds no method that
// takes a float. The variant's type therefore has to be the Java parameter's type. No arguments
// give "()V".
std::string JniHost::Signature(const std::vector<HostArg>& args) {
  std::string sig = "(";
  for (const HostArg& a : args) {
    std::visit(
        [&sig](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, bool>) sig += 'Z';
          else if constexpr (std::is_same_v<T, int>) sig += 'I';
          else if constexpr (std::is_same_v<T, float>) sig += 'F';
          else sig += "Ljava/lang/String;";
        },
        a);
  }
  return sig + ")V";
}

void JniHost::Call(std::string_view method, const std::vector<HostArg>& args) {
  JNIEnv* env = Env();
  if (!env || !activity_) {
    engine::Log::Line(engine::Str("host: no Java activity; dropped ", Describe(method, args)));
    return;
  }
  // One local frame for the call: every reference made in it goes when it is popped.
  if (env->PushLocalFrame(static_cast<jint>(args.size()) + 8) != JNI_OK) {
    // A failed push leaves no frame to pop, so this exit skips PopLocalFrame; each exit after this
    // point has to pop.
    TakeException(env, method);
    return;
  }
  // JNI needs NUL-terminated names, which a string_view does not promise, so both strings are held
  // here for the lookup.
  const std::string name(method);
  const std::string sig = Signature(args);
  jclass cls = env->GetObjectClass(activity_);
  jmethodID id = cls ? env->GetMethodID(cls, name.c_str(), sig.c_str()) : nullptr;
  if (!id) {
    // TakeException writes its own line when the lookup threw, so the second message appears only
    // when there was no exception.
    if (!TakeException(env, name + sig)) engine::Log::Line(engine::Str("host: no method ", name, sig, "; dropped"));
    env->PopLocalFrame(nullptr);
    return;
  }
  std::vector<jvalue> values(args.size());
  bool ok = true;
  for (std::size_t i = 0; i < args.size() && ok; ++i) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, bool>) values[i].z = v ? JNI_TRUE : JNI_FALSE;
          else if constexpr (std::is_same_v<T, int>) values[i].i = v;
          else if constexpr (std::is_same_v<T, float>) values[i].f = v;
          else {
            const std::u16string u = ToUtf16(v);
            values[i].l = env->NewString(reinterpret_cast<const jchar*>(u.data()), static_cast<jsize>(u.size()));
            // A failed NewString ends the loop and skips the Java call, since its error is still
            // pending; TakeException below reports it.
            ok = values[i].l != nullptr;
          }
        },
        args[i]);
  }
  if (ok) env->CallVoidMethodA(activity_, id, values.data());
  TakeException(env, name);
  env->PopLocalFrame(nullptr);
}

int JniHost::RegisterAnswers(JNIEnv* env, jclass cls) {
  const auto& names = GameSDKManager::AnswerNames();
  static const auto functions = AnswerFunctions(std::make_index_sequence<kAnswerCount>());
  int bound = 0;
  // Methods are bound one at a time so that a missing one costs only itself: a class declaring two
  // of the answers gets those two, and the result is 2.
  for (std::size_t i = 0; i < names.size() && i < functions.size(); ++i) {
    const std::string name(names[i]);
    JNINativeMethod m{const_cast<char*>(name.c_str()), const_cast<char*>("(Ljava/lang/String;)V"), functions[i]};
    // A class that does not declare this answer makes RegisterNatives fail: skip it quietly.
    if (env->RegisterNatives(cls, &m, 1) == JNI_OK) ++bound;
    else env->ExceptionClear();
  }
  return bound;
}

}  // namespace game
