/*
 * Pins down the play script language: which text becomes which command, and what is reported for
 * text that is refused. Script text goes through parsePlayScriptText and a path through
 * parsePlayScript; both return a variant holding either a Script or a ParseError. Tests of good
 * text mostly use parseOk or parseOne, then check the fields of the resulting commands. Tests of
 * bad lines compare the full message, while those of unreadable paths match part of it.
 * PlayCommand is one struct for many operations, so a field such as seconds or value takes its
 * meaning from op.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/automation/PlayScript.h"
#include "tests/TestFolder.h"

using namespace tt;

namespace {

// A parse error is recorded as a failure without stopping the test, and an empty Script comes
// back. Callers that index into commands therefore assert the size first, or a bad script would
// read past the end.
Script parseOk(const std::string& text) {
    ParseResult r = parsePlayScriptText(text, "t.play");
    if (auto* e = std::get_if<ParseError>(&r)) ADD_FAILURE() << e->describe();
    return std::holds_alternative<Script>(r) ? std::get<Script>(r) : Script{};
}

// For text that should give exactly one command. The size check is an EXPECT because gtest's fatal
// ASSERT macros can't be used in a function that returns a value; the default command keeps an
// empty script from being indexed.
PlayCommand parseOne(const std::string& line) {
    Script s = parseOk(line);
    EXPECT_EQ(s.commands.size(), 1u) << line;
    return s.commands.empty() ? PlayCommand{} : s.commands[0];
}

struct BadLine {
    std::string script;
    std::string message;  // the whole "FILE:LINE: …"
};

TEST(PlayScriptParse, BadLinesNameFileLineAndProblem) {
    // The messages are compared whole, so any change of wording in the parser has to be repeated
    // here. Several cases show checks made in turn: "finger one" fails as a number, while "finger
    // 10" is read as one and then fails the limit of below 10. Likewise 4e7 is accepted as a
    // number of seconds and refused for being above 3600.
    const BadLine cases[] = {
        {"jump 3", "t.play:1: unknown command \"jump\""},
        {"wait 1\n\n# fine\nwait", "t.play:4: expected SECONDS after \"wait\", got end of line"},
        {"wait abc", "t.play:1: expected a number of seconds (0 or more) for SECONDS, got \"abc\""},
        {"wait -1", "t.play:1: expected a number of seconds (0 or more) for SECONDS, got \"-1\""},
        {"until log \"never closed", "t.play:1: expected a closing quote, got end of line"},
        {"until active", "t.play:1: expected OBJ after \"until active\", got end of line"},
        {"until soon x", "t.play:1: expected log, active, scene, pressable or children after \"until\", got \"soon\""},
        {"until children holder", "t.play:1: expected N after \"until children holder\", got end of line"},
        {"chase gun tip to bug until log hit", "t.play:1: expected \"with\", got \"tip\""},
        {"chase gun with tag:tips to bug until log hit", "t.play:1: expected a part of the tool by name, got a tag"},
        {"chase gun with tip to bug", "t.play:1: expected \"until\" after \"chase gun with tip to bug\", got end of line"},
        {"chase gun with tip to bug until active tag:bug",
         "t.play:1: expected the object of the chase's until by name, got a tag"},
        {"chase gun with tip to bug until soon", "t.play:1: expected log, active, scene, pressable or children after "
                                                 "\"until\", got \"soon\""},
        {"until log done 5s", "t.play:1: expected a number of seconds (0 or more) for LIMIT, got \"5s\""},
        {"tap", "t.play:1: expected POINT after \"tap\", got end of line"},
        {"tap knob@1", "t.play:1: expected an offset X,Y after \"@\", got \"1\""},
        {"tap tag:", "t.play:1: expected a tag after \"tag:\", got nothing"},
        {"drag sponge onto plate", "t.play:1: expected \"to\", got \"onto\""},
        {"drag sponge to", "t.play:1: expected POINT after \"drag sponge to\", got end of line"},
        {"drag sponge to plate 0.5 hold now", "t.play:1: expected end of line, got \"now\""},
        {"circle handle left 2", "t.play:1: expected cw or ccw, got \"left\""},
        {"circle handle cw 0", "t.play:1: expected a number above 0 for TURNS, got \"0\""},
        {"key home", "t.play:1: expected the key \"back\", got \"home\""},
        {"expect alpha stain ~ 0", "t.play:1: expected one of < <= > >= = for OP, got \"~\""},
        {"expect alpha stain < x", "t.play:1: expected a number for VALUE, got \"x\""},
        {"expect pos mop 1;2", "t.play:1: expected the position as X,Y, got \"1;2\""},
        {"expect children holder 2.5", "t.play:1: expected a whole number (0 or more) for N, got \"2.5\""},
        {"expect colour x", "t.play:1: expected scene, active, inactive, children, alpha, pos, log, error, timescale, text, "
                            "image, playing, silent, visible or sparkle after \"expect\", got \"colour\""},
        {"expect visible lid 0", "t.play:1: expected a percentage above 0 for PERCENT, got \"0\""},
        {"expect visible lid 100.5", "t.play:1: expected at most 100 for PERCENT, got \"100.5\""},
        {"expect sparkle shelf", "t.play:1: expected \"near\", got \"shelf\""},
        {"expect sparkle near", "t.play:1: expected OBJ after \"expect sparkle near\", got end of line"},
        {"expect sparkle near shelf -1", "t.play:1: expected a distance above 0 for RADIUS, got \"-1\""},
        {"finger", "t.play:1: expected N after \"finger\", got end of line"},
        {"finger one press cup", "t.play:1: expected a whole number (0 or more) for N, got \"one\""},
        {"finger 10 press cup", "t.play:1: expected a finger number below 10, got \"10\""},
        {"finger 1 tap cup", "t.play:1: expected press, move or release after \"finger 1\", got \"tap\""},
        {"finger 1 press", "t.play:1: expected POINT after \"finger 1 press\", got end of line"},
        {"finger 1 release now", "t.play:1: expected end of line, got \"now\""},
        {"expect image music", "t.play:1: expected ID after \"expect image music\", got end of line"},
        {"release now", "t.play:1: expected end of line, got \"now\""},
        {"wait 4e7", "t.play:1: expected at most 3600 seconds for SECONDS, got \"4e7\""},
        {"until log done 1e6", "t.play:1: expected at most 3600 seconds for LIMIT, got \"1e6\""},
        {"circle handle cw 1e9", "t.play:1: expected at most 100 TURNS, got \"1e9\""},
    };
    for (const auto& c : cases) {
        ParseResult r = parsePlayScriptText(c.script, "t.play");
        // Must be fatal, since std::get throws on the wrong alternative. A script that parses by
        // mistake ends the loop here, whereas a wrong message below lets the remaining cases run.
        ASSERT_TRUE(std::holds_alternative<ParseError>(r)) << c.script;
        EXPECT_EQ(std::get<ParseError>(r).describe(), c.message) << c.script;
    }
}

TEST(PlayScriptParse, QuotesGroupAndCommentsStartAtATokenOnly) {
    Script s = parseOk(
        "# a walkthrough\n"
        "  \n"
        "expect text title \"egg beater # 2\"   # the caption\n"
        "tap tap/#0\n"
        "expect text empty \"\"\n");
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[0].object.name, "title");
    EXPECT_EQ(s.commands[0].text, "egg beater # 2");
    // The # is in the middle of a token here, so it belongs to the object's name instead of
    // starting a comment.
    EXPECT_EQ(s.commands[1].point.object.name, "tap/#0");
    EXPECT_EQ(s.commands[1].line, 4);
    EXPECT_EQ(s.commands[2].text, "");
}

TEST(PlayScriptParse, PointForms) {
    // The second "tap" belongs to the object's name. The name ends at the @, the offset follows
    // it, and the number after the space is the duration.
    PlayCommand obj = parseOne("tap tap/#1@0,-0.8 0.3");
    EXPECT_EQ(obj.point.kind, PlayPoint::Kind::Object);
    EXPECT_EQ(obj.point.object.name, "tap/#1");
    // The extra parentheses are needed: the preprocessor would otherwise take the comma inside the
    // braces as separating macro arguments.
    EXPECT_EQ(obj.point.offset, (Vec2{0, -0.8f}));
    EXPECT_FLOAT_EQ(obj.seconds, 0.3f);

    // Two numbers joined by a comma are read as a world position, not as an object's name.
    PlayCommand world = parseOne("press -2.5,3");
    EXPECT_EQ(world.point.kind, PlayPoint::Kind::World);
    EXPECT_EQ(world.point.world, (Vec2{-2.5f, 3}));

    // The duration may be left out before "hold", in which case the drag takes its default of 0.5
    // seconds.
    PlayCommand tag = parseOne("drag tag:waste to slot_ hold");
    EXPECT_TRUE(tag.object.byTag);
    EXPECT_EQ(tag.object.name, "waste");
    EXPECT_EQ(tag.point.kind, PlayPoint::Kind::SlotUnderscore);
    EXPECT_TRUE(tag.keepHolding);
    EXPECT_FLOAT_EQ(tag.seconds, 0.5f);

    // Outside a drag "slot" is just an object's name.
    EXPECT_EQ(parseOne("tap slot").point.kind, PlayPoint::Kind::Object);
}

TEST(PlayScriptParse, DefaultsAndOptionalArguments) {
    Script s = parseOk(
        "until log \"end of conversation\"\n"
        "until pressable tag:waste 5\n"
        "tap bin\n"
        "drag mop to 1,2 1.5\n"
        "rub duster over stain\n"
        "circle handle ccw 1.5\n"
        "circle handle cw 2 1\n"
        "expect pos mop 1,2\n"
        "expect pos mop 1,2 0.2\n"
        "expect alpha stain <= 0.5\n"
        "expect children holder 3\n");
    ASSERT_EQ(s.commands.size(), 11u);
    EXPECT_EQ(s.commands[0].op, PlayOp::UntilLog);
    // For an until command seconds is the time limit, 60 when the script gives none.
    EXPECT_EQ(s.commands[0].seconds, 60);
    EXPECT_EQ(s.commands[1].op, PlayOp::UntilPressable);
    EXPECT_TRUE(s.commands[1].object.byTag);
    EXPECT_EQ(s.commands[1].seconds, 5);
    EXPECT_FLOAT_EQ(s.commands[2].seconds, 0.1f);
    EXPECT_FLOAT_EQ(s.commands[3].seconds, 1.5f);
    EXPECT_FALSE(s.commands[3].keepHolding);
    EXPECT_EQ(s.commands[4].seconds, 3);
    EXPECT_FALSE(s.commands[5].clockwise);
    EXPECT_FLOAT_EQ(s.commands[5].seconds, 3);  // 2 s per turn
    EXPECT_TRUE(s.commands[6].clockwise);
    // A given duration replaces the one worked out from the turns, which would be 2 turns * 2 s =
    // 4 s here.
    EXPECT_EQ(s.commands[6].seconds, 1);
    EXPECT_FLOAT_EQ(s.commands[7].tolerance, 0.05f);
    EXPECT_FLOAT_EQ(s.commands[8].tolerance, 0.2f);
    EXPECT_EQ(s.commands[9].comparison, Comparison::LessOrEqual);
    EXPECT_EQ(s.commands[10].count, 3);
}

TEST(PlayScriptParse, VisibleSparkleAndFingerForms) {
    Script s = parseOk(
        "expect visible lid\n"
        "expect visible tag:stain 25\n"
        "expect sparkle near shelf\n"
        "expect sparkle near shelf 0.4\n"
        "finger 2 press cup@0,1\n"
        "finger 2 move 1,2 0.5\n"
        "finger 0 move plate\n"
        "finger 2 release\n"
        "press cup\n");
    ASSERT_EQ(s.commands.size(), 9u);
    EXPECT_EQ(s.commands[0].op, PlayOp::ExpectVisible);
    // Holds the percentage for a visibility check, with 60 as the default. The sparkle checks
    // below keep their radius in the same field, with a default of 1.5.
    EXPECT_FLOAT_EQ(s.commands[0].value, 60);
    EXPECT_TRUE(s.commands[1].object.byTag);
    EXPECT_FLOAT_EQ(s.commands[1].value, 25);
    EXPECT_EQ(s.commands[2].op, PlayOp::ExpectSparkle);
    EXPECT_EQ(s.commands[2].object.name, "shelf");
    EXPECT_FLOAT_EQ(s.commands[2].value, 1.5f);
    EXPECT_FLOAT_EQ(s.commands[3].value, 0.4f);
    // A numbered finger yields the same op as the plain command; the finger field alone tells them
    // apart.
    EXPECT_EQ(s.commands[4].op, PlayOp::Press);
    EXPECT_EQ(s.commands[4].finger, 2);
    EXPECT_EQ(s.commands[4].point.offset, (Vec2{0, 1}));
    EXPECT_EQ(s.commands[5].op, PlayOp::Move);
    EXPECT_FLOAT_EQ(s.commands[5].seconds, 0.5f);
    EXPECT_EQ(s.commands[6].finger, 0);
    EXPECT_EQ(s.commands[6].seconds, 0);
    EXPECT_EQ(s.commands[7].op, PlayOp::Release);
    EXPECT_EQ(s.commands[7].finger, 2);
    // Must differ from 0, which is a valid finger number, as the command at index 6 shows.
    EXPECT_EQ(s.commands[8].finger, -1);  // the single finger
}

TEST(PlayScriptParse, ChaseCarriesItsUntilLine) {
    Script s = parseOk(
        "chase toiletcleaner with col to tag:germs until children allGerms 4 30\n"
        "chase gun with tip to 1,2 until log \"all caught\"\n"
        "until children holder 2\n");
    ASSERT_EQ(s.commands.size(), 3u);
    const PlayCommand& c = s.commands[0];
    EXPECT_EQ(c.op, PlayOp::Chase);
    EXPECT_EQ(c.object.name, "toiletcleaner");
    EXPECT_EQ(c.part.name, "col");
    EXPECT_TRUE(c.point.object.byTag);
    EXPECT_EQ(c.point.object.name, "germs");
    // The until clause is stored as a command of its own inside the chase, so it doesn't add to
    // the script's commands: three lines still give three.
    ASSERT_EQ(c.condition.size(), 1u);
    EXPECT_EQ(c.condition[0].op, PlayOp::UntilChildren);
    EXPECT_EQ(c.condition[0].object.name, "allGerms");
    EXPECT_EQ(c.condition[0].count, 4);
    // The clause "children allGerms 4 30" is split: the count 4 stays with the nested condition,
    // while the limit 30 goes to the chase itself.
    EXPECT_EQ(c.seconds, 30);
    EXPECT_EQ(s.commands[1].point.kind, PlayPoint::Kind::World);
    EXPECT_EQ(s.commands[1].condition[0].op, PlayOp::UntilLog);
    EXPECT_EQ(s.commands[1].seconds, 60);
    EXPECT_EQ(s.commands[2].op, PlayOp::UntilChildren);
    EXPECT_EQ(s.commands[2].count, 2);
}

TEST(PlayScriptParse, MissingFileIsAnErrorNamingIt) {
    ParseResult r = parsePlayScript("/nonexistent/walk.play");
    ASSERT_TRUE(std::holds_alternative<ParseError>(r));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Whatever follows in the message is left open.
    EXPECT_EQ(std::get<ParseError>(r).describe().rfind("/nonexistent/walk.play: cannot read the script", 0), 0u);
}

TEST(PlayScriptParse, UntilChildrenTakesAnExactCountOrAtLeast) {
    // A bare count asks for exactly that many children, and a leading plus for that many or more.
    // The plus is not part of the number: +4 still gives a count of 4. The last line also shows
    // that a script needs no final line break.
    ParseResult r = parsePlayScriptText("until children holder 4\nuntil children holder +4 5", "t.play");
    ASSERT_TRUE(std::holds_alternative<Script>(r));
    const auto& c = std::get<Script>(r).commands;
    EXPECT_EQ(c[0].comparison, Comparison::Equal);
    EXPECT_EQ(c[1].comparison, Comparison::GreaterOrEqual);
    EXPECT_EQ(c[1].count, 4);
    EXPECT_FLOAT_EQ(c[1].seconds, 5);
}

TEST(PlayScriptParse, AFolderIsNoScript) {
    // The folder has to exist in the source tree, or the error would be about a missing path.
    // TT_SOURCE_DIR must be a string literal for the two parts to join.
    ParseResult r = parsePlayScript(TT_SOURCE_DIR "/tests/play");
    ASSERT_TRUE(std::holds_alternative<ParseError>(r));
    EXPECT_NE(std::get<ParseError>(r).describe().find("it is a folder"), std::string::npos);
}

// `--play /dev/zero` once grew until the machine ran out of memory.
TEST(PlayScriptParse, AnEndlessFileIsRefusedNamingIt) {
    // This device never reports an end of file, so the reader has to stop at a bound of its own.
    // The test needs a system that provides /dev/zero.
    ParseResult r = parsePlayScript("/dev/zero");
    ASSERT_TRUE(std::holds_alternative<ParseError>(r));
    // The expected prefix stops before the size, so the bound can change without touching this
    // test.
    EXPECT_EQ(std::get<ParseError>(r).describe().rfind("/dev/zero: cannot read the script (cannot read /dev/zero: it goes on past", 0), 0u)
        << std::get<ParseError>(r).describe();
}

TEST(PlayScriptParse, ReadsAFileWithWindowsLineEnds) {
    const testing_support::TestFolder dir("play_crlf");
    const auto path = dir / "crlf.play";
    // Binary mode keeps the bytes as written; text mode on Windows would turn each \n into \r\n
    // and leave a doubled \r. The stream is a temporary, so it's flushed and closed at the end of
    // this statement, before the parser opens the file.
    std::ofstream(path, std::ios::binary) << "scene MainMenu\r\nwait 1\r\n";
    ParseResult r = parsePlayScript(path.string());
    ASSERT_TRUE(std::holds_alternative<Script>(r));
    // Fails if the carriage return is left on the last word of the line.
    EXPECT_EQ(std::get<Script>(r).commands[0].text, "MainMenu");
}

}  // namespace
