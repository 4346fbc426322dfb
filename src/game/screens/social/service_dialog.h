#pragma once
// The frame the Google and Facebook dialogs share: the service's title, the status line under it,
// four buttons stacked (the first the call to action) and the close button, each forwarding its
// taps to the dialog.
#include <initializer_list>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/panels/style.h"
#include "game/panels/wire.h"

namespace game {

template <class T>
struct ServiceButton {
  const char* name;
  std::string label;
  void (T::*callback)();
};

/// Fills the frame of `root` (a dialog base) for `dialog`; returns the status line.
template <class T>
engine::ui::Text* BuildServiceFrame(engine::Object* root, T* dialog, const std::string& title,
                                    std::initializer_list<ServiceButton<T>> buttons) {
  namespace ui = engine::ui;
  engine::Object* frame = root->Find("Frame");
  ui::Text* heading = style::MakeTitle(frame, "Title", title, {440, 60});
  ui::RectTransform::Of(heading->GetObject())->Place({0.5f, 1}, {440, 60}, {0, -style::kPad});
  ui::Text* status = style::MakeBody(frame, "Status", "", {440, 80}, style::kSmallSize);
  ui::RectTransform::Of(status->GetObject())->Place({0.5f, 1}, {440, 80}, {0, -96});
  int row = 0;
  for (const ServiceButton<T>& b : buttons) {
    const style::ButtonKind kind = row == 0 ? style::ButtonKind::Primary : style::ButtonKind::Secondary;
    ui::Button* button = Wire(style::MakeButton(frame, b.name, kind, b.label, {360, 80}), dialog, b.callback);
    ui::RectTransform::Of(button->GetObject())->Place({0.5f, 1}, {360, 80}, {0, -190 - 96.0f * static_cast<float>(row++)});
  }
  Wire(style::MakeCloseButton(frame), dialog, &T::CloseBtnCallback);
  return status;
}

}  // namespace game
