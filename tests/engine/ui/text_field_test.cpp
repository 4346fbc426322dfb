// The text field: what it keeps of what is typed, and how focus comes and goes.
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// These tests check the text field at two levels. The static edit functions are run on plain
// strings first, with no scene. A live field is then driven through scripted taps and keys, with a
// button beside it to take focus away. Each helper call runs at least a frame, so the expectations
// read the state the field has settled into.
TEST(TextFieldEdits, KeepWholeCharactersWithinTheCapAndTheFilter) {
  const auto digits = [](char32_t c) { return c >= '0' && c <= '9'; };
  struct Case {
    const char* what;
    std::string text, typed;
    std::size_t cap;
    bool digitsOnly;
    std::string kept;
  };
  // A literal is split after some hex escapes because the escape would otherwise take in a
  // following hex digit, as with the "d" after \x7f. The cap counts characters: with a cap of 2,
  // "h\xc3\xa9llo" keeps three bytes.
  const Case cases[] = {
      {"cut at the cap", "", "abc", 2, false, "ab"},
      {"the cap counts what is there", "ab", "cd", 3, false, "abc"},
      {"controls dropped", "", "a\nb\tc\x7f" "d", 10, false, "abcd"},
      {"characters, not bytes", "", "h\xc3\xa9llo", 2, false, "h\xc3\xa9"},
      {"a CJK character is one", "", "\xe6\x97\xa5\xe6\x9c\xac", 1, false, "\xe6\x97\xa5"},
      {"malformed bytes dropped", "", "a\xff" "b\xc3" "c\xe6\x97", 10, false, "abc"},
      {"an overlong form dropped", "", "\xc0\xaf" "x", 10, false, "x"},
      {"the filter", "", "a1b2-3", 10, true, "123"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextField::Append(c.text, c.typed, c.cap, c.digitsOnly ? std::function<bool(char32_t)>(digits) : nullptr), c.kept)
        << c.what;
  EXPECT_EQ(TextField::DropLast("h\xc3\xa9", 1), "h") << "a two-byte character goes whole";
  EXPECT_EQ(TextField::DropLast("\xe6\x97\xa5\xe6\x9c\xac", 1), "\xe6\x97\xa5");
  // Dropping more characters than there are empties the text.
  EXPECT_EQ(TextField::DropLast("ab", 5), "");
}

struct TextFieldTest : ui_test::UiTest {
  TextField* field = nullptr;
  Button* other = nullptr;
  std::vector<std::string> submitted;
  void SetUp() override {
    UiTest::SetUp();
    field = CreateTextField(root(), "Code", "CODE", {300, 60});
    // The field spans 170 to 230 above the middle and the button 160 to 240 below it, so a tap on
    // one cannot land on the other.
    RectTransform::Of(field->GetObject())->Place({0.5f, 0.5f}, {300, 60}, {0, 200});
    field->maxLength = 9;
    other = CreateButton(root(), "Other", "OK", {200, 80});
    RectTransform::Of(other->GetObject())->Place({0.5f, 0.5f}, {200, 80}, {0, -200});
    field->onSubmit.Subscribe([this](const std::string& t) { submitted.push_back(t); });
    Step();
  }
  // Input is only queued until a frame runs, so the step makes the result readable on return.
  void Type(const std::string& t) {
    input.Type(t);
    Step();
  }
  std::string Shown() const { return field->textLabel.Get()->GetText(); }
  bool PlaceholderShown() const { return field->placeholderLabel.Get()->GetObject()->ActiveSelf(); }
};

TEST_F(TextFieldTest, ATappedFieldTakesTypingUntilEnterEscapeOrATapElsewhere) {
  Type("ignored");
  EXPECT_EQ(field->Value(), "") << "no focus, no typing";
  EXPECT_TRUE(PlaceholderShown());

  ASSERT_TRUE(driver.Tap("Canvas/Code")) << driver.LastError();
  EXPECT_TRUE(field->Focused());
  EXPECT_TRUE(Input::TextInputActive());
  Type("AB-9");
  EXPECT_EQ(field->Value(), "AB-9");
  EXPECT_EQ(Shown(), "AB-9|") << "the caret right after typing";
  EXPECT_FALSE(PlaceholderShown());
  // Backspace comes in as a typed character, and so does Escape below, while Enter is sent as a
  // key.
  Type("\b");
  EXPECT_EQ(field->Value(), "AB-");
  input.PressKey(Key::Enter);
  Step();
  EXPECT_EQ(submitted, std::vector<std::string>{"AB-"});
  EXPECT_FALSE(field->Focused());
  EXPECT_FALSE(Input::TextInputActive());
  EXPECT_EQ(Shown(), "AB-");

  // Escape puts back what the field held when it took focus.
  ASSERT_TRUE(driver.Tap("Canvas/Code"));
  Type("XYZ");
  Type("\x1b");
  // The typing followed "AB-", so only "XYZ" is undone.
  EXPECT_EQ(field->Value(), "AB-");
  EXPECT_FALSE(field->Focused());

  // A tap elsewhere lets go and keeps the text; the tap still reaches what it hit.
  int clicks = 0;
  other->onClick.Subscribe([&] { ++clicks; });
  ASSERT_TRUE(driver.Tap("Canvas/Code"));
  Type("Q");
  ASSERT_TRUE(driver.Tap("Canvas/Other"));
  EXPECT_FALSE(field->Focused());
  EXPECT_EQ(field->Value(), "AB-Q");
  EXPECT_EQ(clicks, 1);

  // One field at a time; a hidden field lets go.
  TextField* second = CreateTextField(root(), "Second", "", {300, 60});
  // This fills the gap between the other two, from -30 to 30.
  RectTransform::Of(second->GetObject())->Place({0.5f, 0.5f}, {300, 60}, {0, 0});
  Step();
  ASSERT_TRUE(driver.Tap("Canvas/Code"));
  ASSERT_TRUE(driver.Tap("Canvas/Second"));
  EXPECT_FALSE(field->Focused());
  EXPECT_TRUE(second->Focused());
  second->GetObject()->SetActive(false);
  // No frame is stepped after hiding, so focus must be released within SetActive itself.
  EXPECT_EQ(TextField::Current(), nullptr);
  EXPECT_FALSE(Input::TextInputActive());
}

}  // namespace
