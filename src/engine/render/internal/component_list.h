#pragma once
// Private: the enabled-components lists behind MeshRenderer::All(), Camera::AllCameras() and the
// like. Components join in OnEnable and leave in OnDisable, so the lists never hold a dead one.
#include <algorithm>
#include <vector>

namespace engine::render::detail {

template <class T>
void Join(std::vector<T*>& list, T* c) {
  if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

template <class T>
void Leave(std::vector<T*>& list, T* c) {
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

}  // namespace engine::render::detail
