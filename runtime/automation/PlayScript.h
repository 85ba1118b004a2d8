#pragma once
#include <string>
#include <variant>
#include <vector>

#include "runtime/core/Math.h"

namespace tt {

// A scene object named in a script: a name, a path "a/b" ("#N" picks the child at index N),
// or every active object with a tag.
struct ObjectRef {
    std::string name;  // name or path; the tag when byTag
    bool byTag = false;
};

// Where the finger goes.
struct PlayPoint {
    enum class Kind {
        Object,          // the object's collider centre (else its position) plus offset
        World,           // the world point `world`
        Slot,            // the dragged object's name + "a"
        SlotUnderscore,  // the dragged object's name + "_a"
    };
    Kind kind = Kind::World;
    ObjectRef object;
    Vec2 offset;
    Vec2 world;
};

enum class PlayOp {
    Scene,
    Wait,
    UntilLog,
    UntilActive,
    UntilScene,
    UntilPressable,
    UntilChildren,
    Tap,
    Press,
    Move,
    Release,
    Drag,
    Rub,
    Circle,
    Chase,
    KeyBack,
    ExpectScene,
    ExpectActive,
    ExpectInactive,
    ExpectChildren,
    ExpectAlpha,
    ExpectPos,
    ExpectLog,
    ExpectError,
    ExpectTimescale,
    ExpectText,
    ExpectImage,
    ExpectPlaying,
    ExpectSilent,
    ExpectVisible,
    ExpectSparkle,
    Shot,
};

enum class Comparison { Less, LessOrEqual, Greater, GreaterOrEqual, Equal };

// One script line. Only the fields its op uses are set.
struct PlayCommand {
    PlayOp op = PlayOp::Wait;
    int line = 0;
    std::string text;   // scene name, log text, UI text, picture id, screenshot file
    ObjectRef object;   // the object acted on or checked
    PlayPoint point;    // tap / press / move / drag / rub target
    float seconds = 0;  // wait time, until limit, tap hold, gesture length
    float value = 0;    // alpha, time scale, circle turns, visible percent, sparkle radius
    float tolerance = 0.05f;
    Vec2 position;      // expect pos
    int count = 0;      // expect children
    Comparison comparison = Comparison::Equal;
    int finger = -1;           // finger N press / move / release; -1: the single finger
    bool keepHolding = false;  // drag … hold
    bool clockwise = false;    // circle cw
    ObjectRef part;            // chase: the tool's part that follows the target
    std::vector<PlayCommand> condition;  // chase: the until line that ends it (one command)
};

struct Script {
    std::string file;
    std::vector<PlayCommand> commands;
};

struct ParseError {
    std::string file;
    int line = 0;  // 0 when the file itself could not be read
    std::string message;
    std::string describe() const;  // "FILE:LINE: message"
};

using ParseResult = std::variant<Script, ParseError>;

// Reads a whole script; the first bad line is the error.
ParseResult parsePlayScript(const std::string& path);
// The same for text in hand; `file` names it in messages.
ParseResult parsePlayScriptText(const std::string& text, const std::string& file);

const char* comparisonSymbol(Comparison c);

}  // namespace tt
