#pragma once
// FacebookUserInfo: one Facebook friend in the bridge's ranking list, as the host's score and
// user-info answers describe them.
#include <string>

namespace game {

struct FacebookUserInfo {
  std::string id;           ///< the friend's Facebook id
  std::string name;
  int score = 0;
  std::string imageSource;  ///< URL of the friend's picture; empty until its user-info answer
};

}  // namespace game
