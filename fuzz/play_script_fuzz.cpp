// libFuzzer target: any bytes as a play script end in a script or one clear error, never in a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "runtime/automation/PlayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tt::ParseResult r = tt::parsePlayScriptText(text, "fuzz.play");
    if (const auto* e = std::get_if<tt::ParseError>(&r); e && e->message.empty()) __builtin_trap();
    return 0;
}
