#pragma once
// The script language of scripted runs: one command a line, '#' starts a
// comment, words are separated by blanks and "double quotes" make one word
// (so "" is the empty word). Coordinates are design coordinates of the
// visible area, y up. A touch belongs to a finger (0 unless the command
// names another), and every finger is a touch of its own. Parsing checks
// every line before anything runs.

#include <string>
#include <variant>
#include <vector>

struct ScriptCommand {
    enum class Kind {
        Frames,         // frames N
        Seconds,        // seconds S (whole frames)
        Tap,            // tap X Y [FINGER]
        Down,           // down X Y [FINGER]
        Move,           // move X Y [FINGER]
        Up,             // up X Y [FINGER]
        Wheel,          // wheel X Y STEPS
        Screenshot,     // screenshot FILE
        DumpScene,      // dump-scene FILE
        DumpStore,      // dump-store FILE
        Journal,        // journal FILE
        UnzipCallback,  // unzip-callback true|false
        ScaleCallback,  // scale-callback R
        ImageCallback,  // image-callback true|false
        AdMob,          // ad admob reward|dismiss|fail
        UnityFinish,    // ad unity finish PLACEMENT completed|skipped
        Ads,            // ads admob|unity|both|none
        Until,          // until TYPE [MAX_FRAMES]
        Background,
        Foreground,
        Quit,
    };

    Kind kind;
    int line = 0;
    int frames = 0;      // frames, seconds (converted), until's limit
    float x = 0, y = 0;  // touches and the wheel; x holds the scale ratio
    int finger = 0;      // touches
    float steps = 0;     // the wheel, positive away from the player
    bool flag = false;   // callbacks' success
    std::string text;    // file, type name, ad event, ads setting, placement
    std::string state;   // unity finish state
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;  // 0: no error
    std::string error;
};

ScriptParseResult parseScript(const std::string& source);

// Whether the command gives the game input of its own (touches, the wheel,
// host callbacks, the video networks' answers and setting), which a replay
// takes from its recording instead.
bool addsInput(const ScriptCommand& command);
