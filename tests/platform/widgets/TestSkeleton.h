#pragma once
// A tiny skeleton for the tests: a body on the root bone and an arm (with
// a hand bone at its tip) at (10, 20), drawn from a 64 x 64 atlas page in
// which the arm is packed turned a quarter. Its animations key one thing
// each so that poses are easy to predict.

#include <string>

namespace widgets_test {

inline const std::string kTestAtlas = R"(
parts.png
size: 64,64
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 40, 20
  orig: 40, 20
  offset: 0, 0
  index: -1
arm
  rotate: true
  xy: 40, 0
  size: 50, 10
  orig: 50, 10
  offset: 0, 0
  index: -1
)";

inline const std::string kTestSkeleton = R"({
  "skeleton": {"spine": "3.8.99", "width": 60, "height": 30},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "y": 20, "length": 50},
    {"name": "hand", "parent": "arm", "x": 50}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm", "color": "ffffffff"}
  ],
  "skins": {"default": {
    "body": {"body": {"width": 40, "height": 20}},
    "arm": {"arm": {"x": 25, "width": 50, "height": 10}}
  }},
  "animations": {
    "wave": {"bones": {"arm": {
      "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}],
      "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 10, "y": -10}]
    }}},
    "step": {"bones": {"arm": {
      "rotate": [{"time": 0, "angle": 0, "curve": "stepped"}, {"time": 1, "angle": 90}]
    }}},
    "grow": {"bones": {"arm": {
      "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.5, "x": 2, "y": 3}]
    }}},
    "blink": {"slots": {"arm": {
      "attachment": [{"time": 0.5, "name": null}],
      "color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "00000000"}]
    }}}
  }
})";

}  // namespace widgets_test
