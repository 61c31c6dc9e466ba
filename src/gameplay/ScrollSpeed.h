#pragma once
// How fast the track scrolls: seconds for one 120-unit step at a stage, ever
// quicker up to stage 10, and twice as long while slowmo runs.

float scrollDurationForStage(int stage);
float slowmoScrollDurationForStage(int stage);
