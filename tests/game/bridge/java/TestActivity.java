// The Java side of the JNI host's test: an activity with the host's request methods, each
// recording its call with the values Java received, and the bridge's answer methods as natives.
// Answers are sent from Java threads of its own, as a real activity's callbacks would be.
import java.util.ArrayList;
import java.util.List;

public class TestActivity {
  private static final List<String> calls = new ArrayList<>();

  private static synchronized void record(String call) { calls.add(call); }

  // The calls so far as UTF-8 lines (JNI's own string functions use a modified UTF-8).
  public static synchronized byte[] takeCalls() {
    String out = String.join("\n", calls);
    calls.clear();
    return out.getBytes(java.nio.charset.StandardCharsets.UTF_8);
  }

  public void showBanner(boolean isShow) { record("showBanner(" + isShow + ")"); }
  public void showPauseInterstitial(int page) { record("showPauseInterstitial(" + page + ")"); }
  public void showNativeAds(int x, int y, int width, int height) {
    record("showNativeAds(" + x + "," + y + "," + width + "," + height + ")");
  }
  public void showVideo(int type, int reward) { record("showVideo(" + type + "," + reward + ")"); }
  public void umengPay(float money, String item, int number) {
    record("umengPay(" + money + "," + item + "," + number + ")");
  }
  public void umengOnEventValue(String id, String key, String value, int du) {
    record("umengOnEventValue(" + id + "," + key + "," + value + "," + du + ")");
  }
  public void facebookGetUserInfo(String id) {
    record("facebookGetUserInfo(" + id + "," + id.length() + ")");
  }
  public void exitGame() { record("exitGame()"); }

  // The share sheet of a device whose services are gone.
  public void googleShare() { throw new IllegalStateException("share sheet gone"); }

  // A purchase that goes through: answered later, from the billing library's thread.
  public void DoBilling(String productId) throws InterruptedException {
    record("DoBilling(" + productId + ")");
    Thread t = new Thread(() -> OnMessageBillingSuccess(productId));
    t.start();
    t.join();
  }

  // A burst of answers from another thread, in a known order.
  public void sendAnswers(int count) throws InterruptedException {
    Thread t = new Thread(() -> {
      for (int i = 0; i < count; ++i) OnMessageCheckVideo(i % 3 == 0 ? "no" : "true");
      OnMessageGoogleUserName("Zoë \uD83C\uDFC0");
      OnMessageFacebookGetScore(null);
    });
    t.start();
    t.join();
  }

  public native void OnMessageCheckVideo(String msg);
  public native void OnMessageGoogleLogin(String str);
  public native void OnMessageFacebookLogin(String str);
  public native void OnMessageGoogleUserName(String str);
  public native void OnMessageVideoReward(String str);
  public native void OnMessageVideoRelive(String str);
  public native void OnMessageBillingSuccess(String productId);
  public native void OnMessageFacebookGetScore(String str);
  public native void OnMessageFacebookGetUserInfo(String str);
  public native void OnMessageOfferReward(String str);
  public native void OnMessageVideoDoubleUp(String str);
}
